// The shampoo bottle: its first touch of "shampoo_collider" tips it over the head. The scene
// calls the spa screen at the end of the bottle's rotation (the drop appears, the bottle
// closes a second later).
#include "platform/log.h"
#include "platform/ui/tween.h"
#include "platform/ui/widgets.h"
#include "spa/managers.h"
#include "spa/tool_controllers.h"
#include "spa/tool_helpers.h"

void ShampooColliderController::Start() {
  if (auto* s = spa::Sound()) s->PlayAnyItemAppearSound();
}

void ShampooColliderController::OnTriggerEnter2D(eng::Collider2D& other) {
  eng::Debug::Log("Item is " + other.object()->name);
  if (other.tag() != "shampoo_collider" || stopOnTriggerEnter) return;
  stopOnTriggerEnter = true;
  // A bottle without its cap picture, or without a rotation tween, still moves into place.
  if (eng::Object* cap = spa::ChildAt(object(), 0))
    if (auto* picture = cap->GetComponent<eng::ui::TextureWidget>()) picture->SetEnabled(false);
  eng::ui::TweenPosition::Begin(object(), 1, {178, 265, 0});
  if (auto* tilt = object()->GetComponent<eng::ui::TweenRotation>()) tilt->SetEnabled(true);
}

void ShampooColliderController::PlayReverseTween() { spa::PlayClosingTween(object()); }
void ShampooColliderController::HideIndicator() { spa::SetActive(handIndicator, false); }
void ShampooColliderController::ActivateIndicator() { spa::SetActive(handIndicator, true); }
