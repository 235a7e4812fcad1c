#include "spa/idle_hint.h"

#include <cmath>

#include "platform/ui/tween.h"
#include "spa/hint_hands.h"

void IdleHint::OnToolPressed() {
  CancelCalls();
  if (hand) hand->SetActivation(false);
}

void IdleHint::OnToolReleased() {
  CancelCalls();
  CallLater("ShowHand", idleSeconds);
}

void IdleHint::ShowHand() {
  // A tool put away, going away (its closing tween running) or gone shows no way any more.
  if (!object()->activeInTree() || std::fabs(object()->localScale.x) < 0.05f) return;
  if (auto* closing = object()->FindComponent<eng::ui::ScaleTween>(); closing && closing->isRunning()) return;
  Aim();
  spa::ShowOnlyHand(hand.get());
}

// The hand's way starts where it points at the tool and ends where it points at her spot: the
// same way the tool has to go, from wherever the child left it.
void IdleHint::Aim() {
  auto* way = hand ? hand->FindComponent<eng::ui::PositionTween>() : nullptr;
  if (!way || !towards) return;
  if (!onToolKnown_) {
    onTool_ = way->from;
    onToolKnown_ = true;
  }
  // A tool still on its way to its place (the shower rising) is shown from where it will lie.
  eng::Vec2 at = object()->WorldPosition();
  if (auto* fly = object()->FindComponent<eng::ui::PositionTween>(); fly && fly->isRunning() && fly->playingForward())
    at = object()->parent() ? object()->parent()->WorldMatrix().Apply({fly->to.x, fly->to.y}) : eng::Vec2{fly->to.x, fly->to.y};
  const eng::Vec2 go = towards->WorldPosition() - at;
  way->from = onTool_;
  way->to = onTool_ + eng::Vec3{go.x, go.y, 0};
  hand->localPosition = way->from;
}
