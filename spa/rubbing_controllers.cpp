// What the tools share, and the rubbing tools: soap, face-mask brush, towel and shampoo drop.
// Every entry into a zone is one stroke; a stroke over the tool's own zone raises the zone
// layer by one step and grows the bar by the same step. The treatment is done when the layer
// is full (the towel: when the face mask has nearly faded out).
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

}  // namespace

// ---- Every tool ------------------------------------------------------------------------------

void ToolController::BeforeFirstFrame() { spa::Cue(tool_->appearCue); }
void ToolController::HideIndicator() { spa::SetActivation(handIndicator, false); }
void ToolController::ActivateIndicator() { spa::SetActivation(handIndicator, true); }

void ToolController::LogContact(eng::ContactShape& other) const { eng::Log::Info("Item is " + other.object()->name); }

void ToolController::RubCue(spa::table::CueWhen when) const {
  if (tool_->rubCueWhen == when) spa::Cue(tool_->rubCue);
}

void ToolController::Complete(float fillHeight) {
  stopOnTriggerEnter = true;
  spa::SetFillHeight(pbFill, fillHeight);
  if (tool_->reversesBar) spa::ReverseBarTween(pbFill);
  spa::DisableHandPicture(handIndicator);
  CallLater("PlayReverseTween", 0.1f);
}

ToolController* spa::ControllerOf(eng::Object* tool) { return tool ? tool->FindComponent<ToolController>() : nullptr; }

// ---- Soap, brush, drop ---------------------------------------------------------------------

void RubbingController::OnContact(eng::ContactShape& other) {
  LogContact(other);
  RubCue(spa::table::CueWhen::kEvery);  // the brush and the drop are heard on every touch
  if (other.tag() != tool().zone) return;
  // No panel on the zone's parent: the stroke still counts, but there is no layer to fill
  // and so nothing to complete.
  eng::ui::Panel* layer = spa::ZoneLayer(other);
  spa::AddAlpha(layer, tool().stroke);
  counter += tool().stroke;
  spa::SetFillHeight(pbFill, counter);
  if (layer && layer->alpha() >= 1 && !stopOnTriggerEnter) Complete(1);
  RubCue(spa::table::CueWhen::kCounted);  // the soap is heard only on counted strokes
}

// Closing of the soap and the brush. The drop fades out instead (its alpha tween's end tells
// the screen), the bar goes, and the drop itself goes a moment later.
void RubbingController::PlayReverseTween() {
  if (tool().fadesOut) {
    if (auto* fade = object()->FindComponent<eng::ui::AlphaTween>()) fade->SetEnabled(true);
    spa::DeactivateBar(pbFill);
    CallLater("DeactivateShampooDrop", 0.25f);
    return;
  }
  spa::PlayClosingTween(object());
  spa::DeactivateBar(pbFill);
}

void RubbingController::DeactivateShampooDrop() { object()->SetActivation(false); }

// ---- Towel ----------------------------------------------------------------------------------

void WipingController::OnContact(eng::ContactShape& other) {
  LogContact(other);
  // The towel is wiped over the zone the shower wet: it dries her (the water layer goes down)
  // and takes the face mask away.
  if (other.tag() != tool().zone) return;
  eng::ui::Panel* wet = spa::ZoneLayer(other);
  spa::AddAlpha(wet, -VALUE);
  eng::ui::Panel* mask = spa::PanelOf(maskPanel);
  spa::AddAlpha(mask, -VALUE);
  counter += VALUE;
  spa::SetFillHeight(pbFill, counter);
  // The towel's rub is heard through the scene's binding (the scene writes it from the table).
  eng::CallAll(onStroke);
  // Without a mask panel there is nothing to wipe away, so the towel never completes.
  if (mask && mask->alpha() <= 0.1f && !stopOnTriggerEnter) {
    Complete(1);
    // Done wiping: what is still wet dries off (all of her, when there was no mask to wipe).
    if (wet) eng::ui::AlphaTween::Begin(wet->object(), kDrySeconds, 0);
  }
}

void WipingController::PlayReverseTween() {
  spa::PlayClosingTween(object());
  spa::DeactivateBar(pbFill);
}
