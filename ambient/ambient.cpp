#include "ambient/ambient.h"

#include "platform/ui/tween.h"

using eng::Object;
using eng::ui::TweenPosition;
using eng::ui::TweenRotation;
using eng::ui::TweenScale;

namespace {
constexpr float BLINK_CLOSED = 0.2f;
constexpr float BLINK_OPEN = 2.5f;
constexpr float HAND_INTERVAL = 0.5f;

template <class T>
T* TweenOf(Object* o) {
  return o ? o->GetComponent<T>() : nullptr;
}
}  // namespace

// ---- BlinkAction -----------------------------------------------------------------------------

void BlinkAction::Start() { Invoke("showBlinkImage", blinkTime); }

void BlinkAction::showBlinkImage() {
  if (Object* eye = blinkEye.get()) eye->SetActive(true);
  Invoke("hideBlinkImage", BLINK_CLOSED);
}

void BlinkAction::hideBlinkImage() {
  if (Object* eye = blinkEye.get()) eye->SetActive(false);
  Invoke("showBlinkImage", BLINK_OPEN);
}

// ---- HandIndicator ---------------------------------------------------------------------------

void HandIndicator::Start() { Invoke("PlayReverseTween", HAND_INTERVAL); }

void HandIndicator::Update() {
  if (!object()->activeInHierarchy()) CancelInvoke();
}

// An inactive object gets no per-frame call, so the check is made at the deactivation itself.
// Disabling only this component leaves the chain running.
void HandIndicator::OnDisable() {
  if (!object()->activeInHierarchy()) CancelInvoke();
}

void HandIndicator::PlayReverseTween() {
  if (auto* t = TweenOf<TweenPosition>(handIndicator.get())) t->PlayReverse();
  Invoke("PlayForwardTween", HAND_INTERVAL);
}

void HandIndicator::PlayForwardTween() {
  if (auto* t = TweenOf<TweenPosition>(handIndicator.get())) t->PlayForward();
  Invoke("PlayReverseTween", HAND_INTERVAL);
}

// ---- TweenJumpContinous ----------------------------------------------------------------------

void TweenJumpContinous::Start() { Invoke("PlayReverseTween", INTERVAL); }

void TweenJumpContinous::PlayReverseTween() {
  if (auto* t = TweenOf<TweenPosition>(object())) t->PlayReverse();
  Invoke("PlaForwardTween", INTERVAL);
}

void TweenJumpContinous::PlaForwardTween() {
  if (auto* t = TweenOf<TweenPosition>(object())) t->PlayForward();
  Invoke("PlayReverseTween", INTERVAL);
}

// ---- TweenRotationContinous ------------------------------------------------------------------

void TweenRotationContinous::Start() { Invoke("PlayReverseTween", INTERVAL); }

void TweenRotationContinous::PlayReverseTween() {
  if (auto* t = TweenOf<TweenRotation>(object())) t->PlayReverse();
  Invoke("PlaForwardTween", INTERVAL);
}

void TweenRotationContinous::PlaForwardTween() {
  if (auto* t = TweenOf<TweenRotation>(object())) t->PlayForward();
  Invoke("PlayReverseTween", INTERVAL);
}

// ---- CloudMovementGimic ----------------------------------------------------------------------

void CloudMovementGimic::PlayReverseMovement() {
  for (Object* cloud : {cloud_1.get(), cloud_2.get()}) {
    if (!cloud) continue;
    if (auto* t = TweenOf<TweenPosition>(cloud)) t->PlayReverse();
    cloud->localScale = {-1, 1, 1};
  }
  if (cloud_1 && cloud_2) Invoke("PlayForwardMovement", MOVEMENT_INTERVAL);
}

void CloudMovementGimic::PlayForwardMovement() {
  // The scene sets both clouds before it starts the loop this way.
  for (Object* cloud : {cloud_1.get(), cloud_2.get()}) {
    if (!cloud) continue;
    if (auto* t = TweenOf<TweenPosition>(cloud)) t->PlayForward();
    cloud->localScale = {1, 1, 1};
  }
  Invoke("PlayReverseMovement", MOVEMENT_INTERVAL);
}

// ---- TweenWaves ------------------------------------------------------------------------------

void TweenWaves::StartReverseTween(Object* target) {
  if (auto* t = TweenOf<TweenScale>(target)) t->PlayReverse();
}
