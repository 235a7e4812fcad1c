#include "spa/idle_hint.h"

#include "ambient/ambient.h"

void IdleHint::OnToolPressed() {
  CancelCalls();
  if (hand) hand->SetActivation(false);
}

void IdleHint::OnToolReleased() {
  CancelCalls();
  CallLater("ShowHand", idleSeconds);
}

void IdleHint::ShowHand() {
  if (!hand || hand->activeFlag()) return;  // already showing: its loop is still running
  hand->SetActivation(true);
  // The hand's back-and-forth stopped when it was hidden; start it again.
  if (auto* loop = hand->FindComponent<HandIndicator>()) loop->PlayReverseTween();
}
