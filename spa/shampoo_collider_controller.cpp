// The shampoo bottle: its first touch of "shampoo_collider" tips it over the head. The scene
// calls the spa screen at the end of the bottle's rotation (the drop appears, the bottle
// closes a second later).
#include "platform/ui/tween.h"
#include "platform/ui/widgets.h"
#include "spa/tool_controllers.h"
#include "spa/tool_helpers.h"

void PouringController::OnContact(eng::ContactShape& other) {
  LogContact(other);
  if (other.tag() != tool().zone || stopOnTriggerEnter) return;
  stopOnTriggerEnter = true;
  // Its part is done once it pours: its hand shows nothing from now on (the drop's takes over).
  spa::DisableHandPicture(handIndicator);
  // A bottle without its cap picture, or without a rotation tween, still moves into place.
  if (eng::Object* cap = spa::ChildAt(object(), 0))
    if (auto* picture = cap->FindComponent<eng::ui::TextureWidget>()) picture->SetEnabled(false);
  eng::ui::PositionTween::Begin(object(), 1, spa::table::kPourAt);
  if (auto* tilt = object()->FindComponent<eng::ui::RotationTween>()) tilt->SetEnabled(true);
}

void PouringController::PlayReverseTween() { spa::PlayClosingTween(object()); }
