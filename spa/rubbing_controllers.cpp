// The four rubbing tools: soap, face-mask brush, towel and shampoo drop. Every entry into a
// zone is one stroke; a stroke over the tool's own zone raises the zone layer by one step and
// grows the bar by the same step. The treatment is done when the layer is full (the towel:
// when the face mask has nearly faded out).
//
// Scene data may leave pieces out (a zone without a panel on its parent, a fill that is not
// inside the bar, a tool without its tween, an empty reference); the controllers then skip
// the step that needs the missing piece instead of crashing.
#include "platform/contract/log.h"
#include "platform/ui/tween.h"
#include "platform/ui/widgets.h"
#include "spa/managers.h"
#include "spa/tool_controllers.h"
#include "spa/tool_helpers.h"

namespace {

constexpr float kDrySeconds = 0.5f;

void LogContact(eng::ContactShape& other) { eng::Log::Info("Item is " + other.object()->name); }

// The end of a treatment: mark it, show the bar full, hide the hint hand's picture and close
// the tool a moment later. Only the brush and the towel send the bar back with its tween.
void Complete(eng::Behaviour& tool, bool& stop, const eng::Ref<eng::Object>& fill,
              const eng::Ref<eng::Object>& hand, bool reverseBar) {
  stop = true;
  spa::SetFillHeight(fill, 1);
  if (reverseBar) spa::ReverseBarTween(fill);
  spa::DisableHandPicture(hand);
  tool.CallLater("PlayReverseTween", 0.1f);
}

// Closing of the soap, the brush and the towel.
void CloseTool(eng::Behaviour& tool, const eng::Ref<eng::Object>& fill) {
  spa::PlayClosingTween(tool.object());
  spa::DeactivateBar(fill);
}

void PlayItemAppear() {
  if (auto* s = spa::Sound()) s->PlayAnyItemAppearSound();
}

}  // namespace

// ---- Soap ---------------------------------------------------------------------------------

void SoapColliderController::BeforeFirstFrame() { PlayItemAppear(); }

void SoapColliderController::OnContact(eng::ContactShape& other) {
  LogContact(other);
  if (other.tag() != "soap_collider") return;
  // No panel on the zone's parent: the stroke still counts, but there is no layer to fill
  // and so nothing to complete.
  eng::ui::Panel* layer = spa::ZoneLayer(other);
  spa::AddAlpha(layer, spa::kStrokeStep);
  counter += spa::kStrokeStep;
  spa::SetFillHeight(pbFill, counter);
  if (layer && layer->alpha() >= 1 && !stopOnTriggerEnter) Complete(*this, stopOnTriggerEnter, pbFill, handIndicator, false);
  // The soap is heard only on counted strokes.
  if (auto* s = spa::Sound()) s->PlaySoapRubbingSound();
}

void SoapColliderController::PlayReverseTween() { CloseTool(*this, pbFill); }
void SoapColliderController::HideIndicator() { spa::SetActivation(handIndicator, false); }
void SoapColliderController::ActivateIndicator() { spa::SetActivation(handIndicator, true); }

// ---- Face-mask brush ------------------------------------------------------------------------

void BrushColliderController::BeforeFirstFrame() { PlayItemAppear(); }

void BrushColliderController::OnContact(eng::ContactShape& other) {
  LogContact(other);
  // The brush is heard on every touch, whatever it meets.
  if (auto* s = spa::Sound()) s->PlayFaceMaskSound();
  if (other.tag() != "brush_collider") return;
  eng::ui::Panel* layer = spa::ZoneLayer(other);
  spa::AddAlpha(layer, spa::kStrokeStep);
  counter += spa::kStrokeStep;
  spa::SetFillHeight(pbFill, counter);
  if (layer && layer->alpha() >= 1 && !stopOnTriggerEnter) Complete(*this, stopOnTriggerEnter, pbFill, handIndicator, true);
}

void BrushColliderController::PlayReverseTween() { CloseTool(*this, pbFill); }
void BrushColliderController::HideIndicator() { spa::SetActivation(handIndicator, false); }
void BrushColliderController::ActivateIndicator() { spa::SetActivation(handIndicator, true); }

// ---- Towel ----------------------------------------------------------------------------------

void TowelColliderController::BeforeFirstFrame() { PlayItemAppear(); }

void TowelColliderController::OnContact(eng::ContactShape& other) {
  LogContact(other);
  // The towel is wiped over the zone the shower wet: it dries her (the water layer goes down)
  // and takes the face mask away.
  if (other.tag() != "shower_collider") return;
  eng::ui::Panel* wet = spa::ZoneLayer(other);
  spa::AddAlpha(wet, -VALUE);
  eng::ui::Panel* mask = spa::PanelOf(maskPanel);
  spa::AddAlpha(mask, -VALUE);
  counter += VALUE;
  spa::SetFillHeight(pbFill, counter);
  eng::CallAll(onStroke);
  // Without a mask panel there is nothing to wipe away, so the towel never completes.
  if (mask && mask->alpha() <= 0.1f && !stopOnTriggerEnter) {
    Complete(*this, stopOnTriggerEnter, pbFill, handIndicator, true);
    // Done wiping: what is still wet dries off (all of her, when there was no mask to wipe).
    if (wet) eng::ui::AlphaTween::Begin(wet->object(), kDrySeconds, 0);
  }
}

void TowelColliderController::PlayReverseTween() { CloseTool(*this, pbFill); }
void TowelColliderController::HideIndicator() { spa::SetActivation(handIndicator, false); }
void TowelColliderController::ActivateIndicator() { spa::SetActivation(handIndicator, true); }

// ---- Shampoo drop ---------------------------------------------------------------------------

void ShampooDropColliderController::BeforeFirstFrame() {
  if (auto* g = spa::Game()) g->PlayRandomVoices();
}

void ShampooDropColliderController::OnContact(eng::ContactShape& other) {
  LogContact(other);
  if (auto* s = spa::Sound()) s->PlayShampooRubbingSound();
  if (other.tag() != "shampoo_collider") return;
  eng::ui::Panel* layer = spa::ZoneLayer(other);
  spa::AddAlpha(layer, spa::kStrokeStep);
  counter += spa::kStrokeStep;
  spa::SetFillHeight(pbFill, counter);
  if (layer && layer->alpha() >= 1 && !stopOnTriggerEnter) Complete(*this, stopOnTriggerEnter, pbFill, handIndicator, false);
}

// The drop fades out (its alpha tween's end tells the screen), the bar goes, and the drop
// itself goes a moment later.
void ShampooDropColliderController::PlayReverseTween() {
  if (auto* fade = object()->FindComponent<eng::ui::AlphaTween>()) fade->SetEnabled(true);
  spa::DeactivateBar(pbFill);
  CallLater("DeactivateShampooDrop", 0.25f);
}

void ShampooDropColliderController::DeactivateShampooDrop() { object()->SetActivation(false); }
void ShampooDropColliderController::HideIndicator() { spa::SetActivation(handIndicator, false); }
void ShampooDropColliderController::ActivateIndicator() { spa::SetActivation(handIndicator, true); }
