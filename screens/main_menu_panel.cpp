#include "screens/main_menu_panel.h"

#include "dressup/album_panel.h"
#include "platform/runtime/object.h"
#include "platform/runtime/world.h"
#include "platform/ui/tween.h"
#include "screens/grown_up_gate.h"
#include "screens/managers.h"

using screens::Cue;

void MainMenuPanel::BeforeFirstFrame() {
  // The consent popup shows once per device: the key is written the moment it is shown, so a
  // child who leaves without pressing OK is not asked again. Only the key's presence counts.
  auto& settings = world().settings();
  if (!settings.HasKey(kConsentKey)) {
    settings.SetInt(kConsentKey, 0);
    if (gdprPopup) gdprPopup->SetActivation(true);
  }
  // Every second start of the main menu in a run asks for a rating.
  if (auto* game = screens::Game()) {
    game->count += 1;
    if (game->count % 2 == 0) OnFeedbackButtonClicked();
  }
  Cue(&SoundManager::PlayBackgroundSound);
}

void MainMenuPanel::EachFrame() {
  RestWhileCovered();
  // The key is ours only with the main menu alone on the stack; while anything lies over it
  // (the question too) the menu manager takes the press and pops.
  if (!world().input.backKeyDown) return;
  if (auto* menu = screens::Menu(); menu && menu->navigationStack->size() > 1) return;
  if (!world().input.TakeBackKey()) return;
  // Where the game cannot quit (a classroom's kiosk), a question whose Yes does nothing would
  // only puzzle a child: the key asks nothing there.
  if (!world().app().CanQuit()) return;
  Cue(&SoundManager::PlayClickSoundSound);
  if (auto* game = screens::Game()) game->isQuitPopupActive = true;
  screens::Push(GameState::Quit);
}

// Every panel that comes over the menu (the consent, the rating, the quit question, the
// grown-ups' gate, the album) hides the Play button under its board: a pulse nobody sees would
// only redraw the board around it, frame after frame. What still moves beneath the panel's dim
// (clouds, stars) is not what anyone looks at: the menu asks for the calm pace meanwhile.
void MainMenuPanel::RestWhileCovered() {
  auto* menu = screens::Menu();
  auto* gate = world().FindFirstOf<GrownUpGate>();
  auto* album = world().FindFirstOf<AlbumPanel>();
  bool covered = (gdprPopup && gdprPopup->activeInTree()) || (menu && menu->navigationStack->size() > 1) ||
                 (gate && gate->isOpen()) || (album && album->isOpen());
  if (covered) world().AskCalmPace();
  auto* pulse = playButton ? playButton->FindComponent<eng::ui::ScaleTween>() : nullptr;
  if (pulse && pulse->enabled() == covered) pulse->SetEnabled(!covered);
}

bool MainMenuPanel::isPopupEnabled() const {
  auto* game = screens::Game();
  return game && game->isQuitPopupActive;
}

void MainMenuPanel::OnPlayButtonClicked() {
  if (isPopupEnabled()) return;
  Cue(&SoundManager::PlayClickSoundSound);
  screens::Push(GameState::CharacterSelectionPanel);
}

void MainMenuPanel::OnFeedbackButtonClicked() {
  if (isPopupEnabled()) return;
  Cue(&SoundManager::PlayPopupAppearedSound);
  screens::Push(GameState::Feedback);
}

void MainMenuPanel::PolicyClicked() {
  // A link out of the game: a grown-up opens it.
  if (!privacyPolicyUrl.empty()) GrownUpGate::Ask(world(), privacyPolicyUrl);
}

void MainMenuPanel::onOkayClicked() {
  world().settings().SetInt(kConsentKey, 1);
  if (gdprPopup) gdprPopup->SetActivation(false);
}
