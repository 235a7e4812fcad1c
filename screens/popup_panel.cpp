#include "screens/popup_panel.h"

#include "platform/runtime/object.h"
#include "platform/runtime/world.h"
#include "platform/ui/tween.h"
#include "screens/managers.h"

using screens::Cue;

// Shown again by the scene after a close: a fresh question.
void PopupPanel::OnActivated() {
  isClosing = false;
  screens::GrowIn(sceneObject());
}

void PopupPanel::BeforeFirstFrame() {
  if (gamePlayPanel) gamePlayPanel->SetActivation(false);
  Cue(&SoundManager::PlayPopupAppearedSound);
}

// Shared by Yes and No. A press while the popup is already closing is ignored entirely, so one
// answer runs one step.
bool PopupPanel::BeginClosing(const char* step) {
  if (isClosing) return false;
  isClosing = true;
  if (auto* game = screens::Game()) game->isPopupActive = false;
  screens::ShrinkAway(sceneObject());
  CallLater(step, kCloseDelay);
  Cue(&SoundManager::PlayClickSoundSound);
  return true;
}

void PopupPanel::OnYesButtonClicked() { BeginClosing("SwitchPanel"); }
void PopupPanel::OnNoButtonClicked() { BeginClosing("SetActiveFalse"); }

void PopupPanel::SwitchPanel() {
  isClosing = false;
  screens::PopTo(GameState::CharacterSelectionPanel);
}

// Only the popup and the panel beneath change; the navigation stack is left as it is.
void PopupPanel::SetActiveFalse() {
  isClosing = false;
  sceneObject().SetActivation(false);
  if (gamePlayPanel) gamePlayPanel->SetActivation(true);
}
