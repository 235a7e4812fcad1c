#include "ambient/ambient.h"

#include "platform/runtime/world.h"
#include "platform/ui/tween.h"

using eng::Object;
using eng::ui::PositionTween;
using eng::ui::RotationTween;
using eng::ui::ScaleTween;

namespace {
constexpr float BLINK_CLOSED = 0.2f;
constexpr float BLINK_OPEN = 2.5f;

// Gives null both for a missing object and for an object without that tween, so callers need a
// single check.
template <class T>
T* TweenOf(Object* o) {
  return o ? o->FindComponent<T>() : nullptr;
}
}  // namespace

// ---- BlinkAction -----------------------------------------------------------------------------

void BlinkAction::BeforeFirstFrame() { CallLater("showBlinkImage", blinkTime); }

// A screen at rest keeps the eyes open (the chain goes on, so the blinks come back with a touch).
void BlinkAction::showBlinkImage() {
  if (Object* eye = blinkEye.get(); eye && !eng::ui::Resting(world())) eye->SetActivation(true);
  CallLater("hideBlinkImage", BLINK_CLOSED);
}

void BlinkAction::hideBlinkImage() {
  if (Object* eye = blinkEye.get()) eye->SetActivation(false);
  CallLater("showBlinkImage", BLINK_OPEN);
}

// ---- HandIndicator ---------------------------------------------------------------------------

void HandIndicator::BeforeFirstFrame() {
  if (!HasPendingCalls()) CallLater("PlayReverseTween", interval);
}

void HandIndicator::Restart() {
  CancelCalls();
  PlayForwardTween();
}

void HandIndicator::EachFrame() {
  if (!object()->activeInTree()) CancelCalls();
}

// An inactive object gets no per-frame call, so the check is made at the deactivation itself.
// Disabling only this component leaves the chain running.
void HandIndicator::OnDeactivated() {
  if (!object()->activeInTree()) CancelCalls();
}

void HandIndicator::PlayReverseTween() {
  if (auto* t = TweenOf<PositionTween>(handIndicator.get())) t->RunBackward();
  CallLater("PlayForwardTween", interval);
}

void HandIndicator::PlayForwardTween() {
  if (auto* t = TweenOf<PositionTween>(handIndicator.get())) t->RunForward();
  CallLater("PlayReverseTween", interval);
}

// ---- TweenJumpContinous ----------------------------------------------------------------------

void TweenJumpContinous::BeforeFirstFrame() { CallLater("PlayReverseTween", INTERVAL); }

// Under calm motion, and on a screen at rest, the chain goes on, so that the decoration moves
// again when it is switched off or the screen wakes, but moves nothing meanwhile.
void TweenJumpContinous::PlayReverseTween() {
  if (auto* t = TweenOf<PositionTween>(object()); t && !eng::ui::DecorationsStill(world())) t->RunBackward();
  CallLater("PlaForwardTween", INTERVAL);
}

void TweenJumpContinous::PlaForwardTween() {
  if (auto* t = TweenOf<PositionTween>(object()); t && !eng::ui::DecorationsStill(world())) t->RunForward();
  CallLater("PlayReverseTween", INTERVAL);
}

// ---- TweenRotationContinous ------------------------------------------------------------------

void TweenRotationContinous::BeforeFirstFrame() { CallLater("PlayReverseTween", INTERVAL); }

void TweenRotationContinous::PlayReverseTween() {
  if (auto* t = TweenOf<RotationTween>(object()); t && !eng::ui::DecorationsStill(world())) t->RunBackward();
  CallLater("PlaForwardTween", INTERVAL);
}

void TweenRotationContinous::PlaForwardTween() {
  if (auto* t = TweenOf<RotationTween>(object()); t && !eng::ui::DecorationsStill(world())) t->RunForward();
  CallLater("PlayReverseTween", INTERVAL);
}

// ---- CloudMovementGimic ----------------------------------------------------------------------

void CloudMovementGimic::PlayReverseMovement() {
  for (Object* cloud : {cloud_1.get(), cloud_2.get()}) {
    if (!cloud) continue;
    if (eng::ui::DecorationsStill(world())) continue;
    if (auto* t = TweenOf<PositionTween>(cloud)) t->RunBackward();
    cloud->localScale = {-1, 1, 1};
  }
  if (cloud_1 && cloud_2) CallLater("PlayForwardMovement", MOVEMENT_INTERVAL);
}

void CloudMovementGimic::PlayForwardMovement() {
  // The scene sets both clouds before it starts the loop this way.
  for (Object* cloud : {cloud_1.get(), cloud_2.get()}) {
    if (!cloud) continue;
    if (eng::ui::DecorationsStill(world())) continue;
    if (auto* t = TweenOf<PositionTween>(cloud)) t->RunForward();
    cloud->localScale = {1, 1, 1};
  }
  CallLater("PlayReverseMovement", MOVEMENT_INTERVAL);
}

// ---- TweenWaves ------------------------------------------------------------------------------

void TweenWaves::StartReverseTween(Object* target) {
  if (auto* t = TweenOf<ScaleTween>(target)) t->RunBackward();
}

void CalmPace::EachFrame() { world().AskCalmPace(); }
