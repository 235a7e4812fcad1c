/*
 * Counts real time without a pointer going down, starts the pulse and the hint hand once
 * idleSeconds is reached, and stops both at a touch or when `until` becomes active.
 */
#include "dressup/attention_call.h"

#include "ambient/ambient.h"
#include "platform/runtime/world.h"
#include "platform/ui/tween.h"

// The pulse is the object's own scale tween (a ping-pong in the scene, off at the start).
void AttentionCall::Calm() {
  idle_ = 0;
  if (!calling_) return;
  calling_ = false;
  if (hand) hand->SetActivation(false);
  if (auto* pulse = object()->FindComponent<eng::ui::ScaleTween>()) {
    pulse->SetEnabled(false);
    // A tween stopped midway would leave the button at an in-between size, so the starting scale
    // is put back.
    object()->localScale = pulse->from;
  }
}

void AttentionCall::EachFrame() {
  bool touched = false;
  for (const auto& e : world().input.pointerEvents) touched = touched || e.type == eng::PointerEvent::Type::Down;
  if (touched || (until && until->activeInTree())) {
    Calm();
    return;
  }
  idle_ += world().realFrameDelta();
  if (calling_ || idle_ < idleSeconds) return;
  calling_ = true;
  if (auto* pulse = object()->FindComponent<eng::ui::ScaleTween>()) pulse->RunForward();
  if (hand && !hand->activeFlag()) {
    hand->SetActivation(true);
    if (auto* loop = hand->FindComponent<HandIndicator>()) loop->Restart();
  }
}
