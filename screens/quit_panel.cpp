#include "screens/quit_panel.h"

#include "platform/object.h"
#include "platform/ui/tween.h"
#include "platform/world.h"
#include "screens/managers.h"

using screens::Cue;

void QuitPanel::Start() { Cue(&SoundManager::PlayPopupAppearedSound); }

void QuitPanel::OnYesButtonClicked() {
  Cue(&SoundManager::PlayClickSoundSound);
  world().app().Quit();
}

void QuitPanel::OnNoButtonClicked() {
  // A second No while the panel is already closing is ignored entirely (no tween, no click):
  // a second pop would take the main menu off the stack with it.
  if (isClosing) return;
  isClosing = true;
  screens::ShrinkAway(gameObject());
  Invoke("PopQuitPanel", kCloseDelay);
  Cue(&SoundManager::PlayClickSoundSound);
}

void QuitPanel::PopQuitPanel() {
  isClosing = false;
  if (auto* game = screens::Game()) game->isQuitPopupActive = false;
  screens::Pop();
  Cue(&SoundManager::PlayPopupAppearedSound);
}

// Hidden by something else (the back key) before the pop ran: that pop belonged to this showing,
// and running it now would pop the screen underneath.
void QuitPanel::OnEnable() { screens::GrowIn(gameObject()); }

void QuitPanel::OnDisable() {
  if (!isClosing) return;
  isClosing = false;
  CancelInvoke();
}
