/*
 * Reads, checks and changes the grown-ups' settings. Values from the store and from callers pass
 * the same check before they reach a field, and a change is written to the store straight after.
 * Each world holds one loaded copy, filled on first use, and the world-level functions work on
 * that copy and pass calm motion on to the tweens. A new key has to be added to the key list, the
 * check's choices, the getter and the setter chain alike.
 */
#include "core/play_settings.h"

#include <algorithm>

#include "core/language.h"
#include "platform/contract/log.h"
#include "platform/runtime/world.h"
#include "platform/services/settings_store.h"
#include "platform/ui/tween.h"

namespace {
const std::vector<int32_t> kVolumes{0, 25, 50, 75, 100};
const std::vector<int32_t> kSwitch{0, 1};
const std::vector<int32_t> kPaces{1000, 1500, 2000};
const std::vector<int32_t> kLimits{0, 10, 20, 30};

// The flag tells settings not yet read from settings that were read and equal the defaults.
struct Loaded {
  bool read = false;
  PlaySettings settings;
};

bool IsVolume(const std::string& key) {
  return key == PlaySettings::kMusicVolume || key == PlaySettings::kVoicesVolume || key == PlaySettings::kEffectsVolume;
}
}  // namespace

// An unknown key gets an empty list, which also makes Takes refuse each value for it. The language
// list is 0 followed by one value per language, so three languages give 0, 1, 2, 3.
std::vector<int32_t> PlaySettings::Choices(const std::string& key) {
  if (IsVolume(key)) return kVolumes;
  if (key == kTapToApply || key == kOneSwitch || key == kCalmMotion || key == kPhotos) return kSwitch;
  if (key == kSwitchPace) return kPaces;
  if (key == kPlayLimit) return kLimits;
  if (key == kLanguage) {
    std::vector<int32_t> all{0};
    for (size_t i = 0; i < Languages().size(); ++i) all.push_back(static_cast<int32_t>(i + 1));
    return all;
  }
  return {};
}

// Switches come back as 0 or 1. An unknown key also gives 0, so the result alone doesn't show
// whether the key exists.
int32_t PlaySettings::Get(const std::string& key) const {
  if (key == kMusicVolume) return musicVolume;
  if (key == kVoicesVolume) return voicesVolume;
  if (key == kEffectsVolume) return effectsVolume;
  if (key == kTapToApply) return tapToApply;
  if (key == kOneSwitch) return oneSwitch;
  if (key == kSwitchPace) return switchPaceMs;
  if (key == kCalmMotion) return calmMotion;
  if (key == kPlayLimit) return playLimitMinutes;
  if (key == kPlayStarted) return static_cast<int32_t>(playStartedAt);
  if (key == kPhotos) return photos;
  if (key == kLanguage) return language;
  return 0;
}

namespace {
// A volume may be any percent; the corner's steps are only the ones it offers.
bool Takes(const std::string& key, int32_t v) {
  // A stored volume of 60 is kept although the corner steps from 50 to 75; 101 and -1 are refused.
  if (IsVolume(key)) return v >= 0 && v <= 100;
  if (key == PlaySettings::kPlayStarted) return v >= 0;
  auto choices = PlaySettings::Choices(key);
  return std::find(choices.begin(), choices.end(), v) != choices.end();
}

// Expects a value that Takes has accepted and does no check of its own. Storing calm motion also
// marks it as chosen, even when the value is 0, so a stored "off" outranks the device's wish.
void Apply(PlaySettings& s, const std::string& key, int32_t v) {
  if (key == PlaySettings::kMusicVolume) s.musicVolume = v;
  else if (key == PlaySettings::kVoicesVolume) s.voicesVolume = v;
  else if (key == PlaySettings::kEffectsVolume) s.effectsVolume = v;
  else if (key == PlaySettings::kTapToApply) s.tapToApply = v != 0;
  else if (key == PlaySettings::kOneSwitch) s.oneSwitch = v != 0;
  else if (key == PlaySettings::kSwitchPace) s.switchPaceMs = v;
  else if (key == PlaySettings::kCalmMotion) s.calmMotion = v != 0, s.calmMotionSet = true;
  else if (key == PlaySettings::kPlayLimit) s.playLimitMinutes = v;
  else if (key == PlaySettings::kPlayStarted) s.playStartedAt = v;
  else if (key == PlaySettings::kPhotos) s.photos = v != 0;
  else if (key == PlaySettings::kLanguage) s.language = v;
}

constexpr const char* kKeys[] = {PlaySettings::kMusicVolume, PlaySettings::kVoicesVolume, PlaySettings::kEffectsVolume,
                                 PlaySettings::kTapToApply,  PlaySettings::kOneSwitch,    PlaySettings::kSwitchPace,
                                 PlaySettings::kCalmMotion,  PlaySettings::kPlayLimit,    PlaySettings::kPlayStarted,
                                 PlaySettings::kPhotos,      PlaySettings::kLanguage};
}  // namespace

PlaySettings PlaySettings::Read(const eng::SettingsStore& store) {
  PlaySettings s;
  for (const char* key : kKeys) {
    // Skipping a missing key leaves its default in place without a warning, and leaves
    // calmMotionSet false when calm motion was never stored.
    if (!store.HasKey(key)) continue;
    int32_t v = store.GetInt(key);
    if (Takes(key, v)) {
      Apply(s, key, v);
      continue;
    }
    // The refused value was not applied, so Get still returns the default here. The store keeps
    // the bad value, and the warning returns at the next read until the key is set.
    eng::Log::Warning(std::string("Settings: ") + key + "=" + std::to_string(v) + " is not a value it can take; " +
                      std::to_string(s.Get(key)) + " is used");
  }
  return s;
}

bool PlaySettings::Set(eng::SettingsStore& store, const std::string& key, int32_t value) {
  if (!Takes(key, value)) return false;
  Apply(*this, key, value);
  store.SetInt(key, value);
  return true;
}

PlaySettings& PlaySettings::Of(eng::World& world) {
  // The copy belongs to the world's service, and callers get a reference to it, so a change made
  // through one is seen by the others.
  auto& loaded = world.Service<Loaded>();
  if (!loaded.read) {
    loaded.read = true;
    loaded.settings = Read(world.settings());
    eng::ui::SetCalmMotion(world, loaded.settings.calmMotion);
  }
  return loaded.settings;
}

bool PlaySettings::Change(eng::World& world, const std::string& key, int32_t value) {
  PlaySettings& s = Of(world);
  if (!s.Set(world.settings(), key, value)) return false;
  if (key == kCalmMotion) eng::ui::SetCalmMotion(world, s.calmMotion);
  // Both keys are written together: a limit of 20 stores the present time as its start, and a
  // limit of 0 stores 0, which means no start. Setting the same limit again restarts the count.
  if (key == kPlayLimit) s.Set(world.settings(), kPlayStarted, value ? static_cast<int32_t>(world.app().Now()) : 0);
  return true;
}

void PlaySettings::WishCalmMotion(eng::World& world) {
  PlaySettings& s = Of(world);
  if (s.calmMotionSet) return;
  // Only the loaded copy changes. Nothing is stored and calmMotionSet stays false, so the wish has
  // to be made again after a new start and a later choice in the corner replaces it.
  s.calmMotion = true;
  eng::ui::SetCalmMotion(world, true);
  eng::Log::Info("Calm motion: on, as the device asks for reduced motion");
}
