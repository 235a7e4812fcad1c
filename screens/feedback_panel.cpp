#include "screens/feedback_panel.h"

#include "platform/runtime/object.h"
#include "platform/runtime/world.h"
#include "platform/ui/tween.h"
#include "screens/grown_up_gate.h"
#include "screens/managers.h"

using screens::Cue;

void FeedbackPanel::OpenStorePage() {
  if (!AndroidBundleID.empty()) GrownUpGate::Ask(world(), kStorePrefix + AndroidBundleID);
}

// Yes and No both lead to the store and leave the panel up.
void FeedbackPanel::OnYesButtonClicked() {
  Cue(&SoundManager::PlayClickSoundSound);
  OpenStorePage();
}

void FeedbackPanel::OnNoButtonClicked() {
  OpenStorePage();
  Cue(&SoundManager::PlayClickSoundSound);
}

void FeedbackPanel::OnLaterButtonClicked() {
  // A second Later while closing is ignored entirely: a second pop would break the stack.
  if (isClosing) return;
  isClosing = true;
  screens::ShrinkAway(sceneObject());
  CallLater("PopFeedback", kCloseDelay);
  Cue(&SoundManager::PlayClickSoundSound);
}

void FeedbackPanel::PopFeedback() {
  isClosing = false;
  screens::Pop();
  Cue(&SoundManager::PlayPopupAppearedSound);
}

// Closed by the back key before Later's pop ran: drop that pop.
void FeedbackPanel::OnActivated() { screens::GrowIn(sceneObject()); }

void FeedbackPanel::OnDeactivated() {
  if (!isClosing) return;
  isClosing = false;
  CancelCalls();
}
