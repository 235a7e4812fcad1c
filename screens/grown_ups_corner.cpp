/*
 * Runs the settings screen for grown-ups, with the board's active flag as its only open or closed
 * state. AskToOpen goes through the gate, whose callback calls Open; Open fills in the labels and
 * claims the back key, which closing gives up again. A press on a setting stores the new value
 * first and then redraws the labels from the stored settings, so the buttons show what was kept.
 */
#include "screens/grown_ups_corner.h"

#include <algorithm>

#include "core/content_tables.h"
#include "core/language.h"
#include "core/play_settings.h"
#include "platform/contract/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/world.h"
#include "platform/services/album_file.h"
#include "platform/ui/widgets.h"
#include "screens/grown_up_gate.h"
#include "screens/managers.h"

std::string GrownUpsCorner::ValueText(const std::string& key, int value) {
  if (key == PlaySettings::kMusicVolume || key == PlaySettings::kVoicesVolume || key == PlaySettings::kEffectsVolume)
    return value == 0 ? content::kWordOff : std::to_string(value) + " %";
  if (key == PlaySettings::kSwitchPace) return value == 1000 ? "1 s" : value == 1500 ? "1.5 s" : "2 s";
  if (key == PlaySettings::kPlayLimit) return value == 0 ? content::kWordOff : std::to_string(value) + " min";
  if (key == PlaySettings::kLanguage) {
    // A language is named in its own words, so that a grown-up who reads only that one finds it.
    const auto& all = Languages();
    // Languages are stored counting from 1: value 1 names all[0]. Zero, or a number past the end
    // of the list, reads as the device's language.
    if (value >= 1 && value <= static_cast<int>(all.size())) return all[static_cast<size_t>(value - 1)].name;
    return content::kWordAsTheDevice;
  }
  return value ? content::kWordOn : content::kWordOff;
}

bool GrownUpsCorner::isOpen() const { return board && board->activeFlag(); }

void GrownUpsCorner::AskToOpen() {
  if (isOpen()) return;
  // The gate runs the callback later, so the corner is reached through a Ref and nothing opens if
  // it is gone by then.
  eng::Ref<GrownUpsCorner> self(this);
  GrownUpGate::AskThen(world(), [self] {
    if (auto* corner = self.get()) corner->Open();
  });
}

void GrownUpsCorner::Open() {
  if (!board || isOpen()) return;
  board->SetActivation(true);
  ShowValues();
  world().input.KeepBackKey(weak_from_this());
  eng::Log::Info("Grown-ups' corner opened");
}

std::string GrownUpsCorner::AlbumCountText(const eng::Texts& texts, size_t kept, size_t capacity) {
  std::string text = texts.Get(content::kWordAlbumCount);
  // Each mark is replaced once wherever it stands, so a translation may reorder or omit them: "%1
  // of %2" with 12 and 60 gives "12 of 60".
  for (auto [mark, value] : {std::pair{"%1", kept}, std::pair{"%2", capacity}})
    if (size_t at = text.find(mark); at != std::string::npos) text.replace(at, 2, std::to_string(value));
  return text;
}

void GrownUpsCorner::ShowValues() {
  if (!board) return;
  if (auto* count = board->FindInSubtree("AlbumCount", false)) {
    eng::AlbumFile& album = eng::Album(world());
    album.Reload();  // another copy of the game may have kept looks since
    if (auto* label = count->FindComponent<eng::ui::Label>())
      label->text = AlbumCountText(world().texts, album.looks().size(), album.capacity());
  }
  const PlaySettings& settings = PlaySettings::Of(world());
  // Walks the whole board with its own stack instead of recursion. Visiting order does not matter,
  // since each button is filled from its own key; objects lacking a CornerSetting, a "Value" child
  // or its Label are passed over.
  std::vector<eng::Object*> stack{board.get()};
  while (!stack.empty()) {
    eng::Object* o = stack.back();
    stack.pop_back();
    for (auto& child : o->children()) stack.push_back(child.get());
    auto* setting = o->FindComponent<CornerSetting>();
    eng::Object* value = setting ? o->FindInSubtree("Value", false) : nullptr;
    if (auto* label = value ? value->FindComponent<eng::ui::Label>() : nullptr)
      label->text = ValueText(setting->key, settings.Get(setting->key));
  }
}

void GrownUpsCorner::OnSettingPressed(eng::Object* button) {
  auto* setting = button ? button->FindComponent<CornerSetting>() : nullptr;
  if (!isOpen() || !setting) return;
  PlaySettings& settings = PlaySettings::Of(world());
  std::vector<int32_t> choices = PlaySettings::Choices(setting->key);
  if (choices.empty()) return;
  // The next of the choices after the value now (a value between the steps goes to the next one up).
  const int32_t now = settings.Get(setting->key);
  // upper_bound needs the choices in ascending order. With 0, 50 and 100, a value of 50 goes to
  // 100, 30 goes to 50, and 100 finds nothing higher and wraps to 0.
  auto next = std::upper_bound(choices.begin(), choices.end(), now);
  const int32_t value = next == choices.end() ? choices.front() : *next;
  PlaySettings::Change(world(), setting->key, value);
  screens::Cue(&SoundManager::PlayClickSoundSound);
  eng::Log::Info("Grown-ups' corner: " + setting->key + "=" + std::to_string(value));
  ShowValues();
}

void GrownUpsCorner::OnPrivacyPressed() {
  if (!isOpen() || privacyUrl.empty()) return;
  const double now = world().realClock();
  // After a page opened at 5.0 s, a tap at 5.3 is dropped and one at 6.0 opens it again. Dropped
  // taps do not move the stored time, so steady tapping cannot block the page for good.
  if (now < privacyOpenedAt_ + kPrivacyRepeatSeconds) return;
  privacyOpenedAt_ = now;
  screens::Cue(&SoundManager::PlayClickSoundSound);
  world().app().OpenURL(privacyUrl);
}

void GrownUpsCorner::OnCloseButtonClicked() {
  if (!isOpen()) return;
  screens::Cue(&SoundManager::PlayClickSoundSound);
  // From here isOpen() is false, so a repeated close does nothing and the key is released once per
  // opening.
  board->SetActivation(false);
  world().input.LetBackKeyGo(weak_from_this());
  eng::Log::Info("Grown-ups' corner closed");
}

void GrownUpsCorner::EachFrame() {
  // isOpen() is tested first so that a closed corner never takes a back press meant for another
  // screen.
  if (isOpen() && world().input.TakeBackKey(weak_from_this())) OnCloseButtonClicked();
}
