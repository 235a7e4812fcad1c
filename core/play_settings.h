// What a grown-up sets in the grown-ups' corner, kept in the settings file (one integer a key,
// docs/settings.md). Read once when the game starts; a key that holds a value it cannot take is
// ignored with one warning naming it, and every other key is kept. The corner changes a setting
// through Set, which stores it at once.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {
class World;
class SettingsStore;
}  // namespace eng

struct PlaySettings {
  // Percent, 0..100.
  int32_t musicVolume = 100;
  int32_t voicesVolume = 100;
  int32_t effectsVolume = 100;
  bool tapToApply = false;      // a tap picks a tool up, a tap on her applies it
  bool oneSwitch = false;       // one key chooses what a moving highlight shows
  int32_t switchPaceMs = 1500;  // how long the highlight rests on each choice: 1000, 1500, 2000
  bool calmMotion = false;      // decorations still, panels without their grow-in
  bool calmMotionSet = false;   // a grown-up chose it (else the front end's wish counts)
  int32_t playLimitMinutes = 0;  // 0 (off), 10, 20, 30
  int64_t playStartedAt = 0;     // seconds since 1970 of the limit's start; 0: none
  bool photos = true;            // the camera button on the last screen
  int32_t language = 0;          // 0: as the system says; else 1 + an index of Languages() (core/language.h)

  static constexpr const char* kMusicVolume = "music_volume";
  static constexpr const char* kVoicesVolume = "voices_volume";
  static constexpr const char* kEffectsVolume = "effects_volume";
  static constexpr const char* kTapToApply = "tap_to_apply";
  static constexpr const char* kOneSwitch = "one_switch";
  static constexpr const char* kSwitchPace = "switch_pace_ms";
  static constexpr const char* kCalmMotion = "calm_motion";
  static constexpr const char* kPlayLimit = "play_limit_minutes";
  static constexpr const char* kPlayStarted = "play_started_at";
  static constexpr const char* kPhotos = "photos";
  static constexpr const char* kLanguage = "language";

  // The values a key may hold, in the order the corner steps through them.
  static std::vector<int32_t> Choices(const std::string& key);

  // Reads every key from the store: a missing key keeps its default, a bad one too (with one
  // warning: "Settings: <key>=<value> is not a value it can take; <default> is used").
  static PlaySettings Read(const eng::SettingsStore& store);
  int32_t Get(const std::string& key) const;
  // Changes one key here and in the store; false (nothing changes) for a value it cannot take.
  bool Set(eng::SettingsStore& store, const std::string& key, int32_t value);

  // Set, with what goes with it in this world: calm motion reaches the tweens at once, and a
  // play-time limit set counts from now.
  static bool Change(eng::World& world, const std::string& key, int32_t value);

  // The front end asks for reduced motion: calm motion goes on, unless a grown-up set it.
  static void WishCalmMotion(eng::World& world);

  // The settings of this world: read from its store the first time they are asked for (the game
  // session asks at start, so that a bad value is reported then).
  static PlaySettings& Of(eng::World& world);
  // The volume as a gain, 0..1.
  static float Gain(int32_t percent) { return percent <= 0 ? 0.0f : percent >= 100 ? 1.0f : percent / 100.0f; }
};
