#include "screens/quit_panel.h"

#include "platform/runtime/object.h"
#include "platform/runtime/world.h"
#include "platform/ui/tween.h"
#include "screens/managers.h"

using screens::Cue;

void QuitPanel::BeforeFirstFrame() { Cue(&SoundManager::PlayPopupAppearedSound); }

void QuitPanel::OnYesButtonClicked() {
  Cue(&SoundManager::PlayClickSoundSound);
  world().app().Quit();
}

void QuitPanel::OnNoButtonClicked() {
  // A second No while the panel is already closing is ignored entirely (no tween, no click):
  // a second pop would take the main menu off the stack with it.
  if (isClosing) return;
  isClosing = true;
  screens::ShrinkAway(sceneObject());
  CallLater("PopQuitPanel", kCloseDelay);
  Cue(&SoundManager::PlayClickSoundSound);
}

void QuitPanel::PopQuitPanel() {
  isClosing = false;
  if (auto* game = screens::Game()) game->isQuitPopupActive = false;
  screens::Pop();
  Cue(&SoundManager::PlayPopupAppearedSound);
}

void QuitPanel::OnActivated() { screens::GrowIn(sceneObject()); }

// However the question goes (No, or the back key before or after No), the main menu beneath
// must take its buttons again. A pop still pending belonged to this showing: run later, it
// would pop the screen underneath.
void QuitPanel::OnDeactivated() {
  if (auto* game = screens::Game()) game->isQuitPopupActive = false;
  if (!isClosing) return;
  isClosing = false;
  CancelCalls();
}
