// The shower works twice. First pass: strokes over "shower_collider" wash the soap off (the
// zone layer rises while the face layer fades) until the zone layer is full; the shower then
// closes and, 3 s later, is ready for its second pass. Second pass (after the shampoo): one
// touch of the zone starts it; the bar fills by itself over 5 s and after 6 s the shower,
// the bar and the tool buttons leave and the right arrow shows.
//
// Missing scene pieces (zone panel, face panel, fill, child 1, tweens, references) make the
// step that needs them do nothing.
#include "platform/contract/log.h"
#include "platform/ui/tween.h"
#include "spa/managers.h"
#include "spa/tool_controllers.h"
#include "spa/tool_helpers.h"

namespace {
constexpr float kSecondPassSeconds = 5;  // the bar fills by itself while the water runs
// The second pass's step of the table: from its start to the shower's going.
float RemoveAfter() {
  for (const auto& s : spa::table::Steps())
    if (s.secondPass) return s.seconds;
  return 6;
}
}  // namespace

void TwoPassController::OnContact(eng::ContactShape& other) {
  LogContact(other);
  RubCue(spa::table::CueWhen::kEvery);
  auto* game = spa::Game();
  if (!game || other.tag() != tool().zone) return;

  if (!game->isFirstPassOfShowerDone) {
    // Strokes keep counting after completion until FirstPassDone; nothing completes twice.
    eng::ui::Panel* layer = spa::ZoneLayer(other);
    spa::AddAlpha(layer, tool().stroke);
    spa::AddAlpha(spa::PanelOf(facePanel), -tool().stroke);
    if (rinsesShampoo) spa::AddAlpha(spa::PanelOf(shampooOnHead), -tool().stroke);
    counter += tool().stroke;
    spa::SetFillHeight(pbFill, counter);
    if (layer && layer->alpha() >= 1 && !stopOnTriggerEnter) Complete(0);  // the shower leaves the bar empty
  } else if (!isSecondTimeShowerDone) {
    isSecondTimeShowerDone = true;
    if (eng::Object* water = spa::ChildAt(object(), 1)) water->SetActivation(true);
    if (pbFill) eng::ui::ScaleTween::Begin(pbFill.get(), kSecondPassSeconds, {1, 1, 1});
    CallLater("RemoveShower", RemoveAfter());
    if (shampooOnHead)
      if (auto* fade = shampooOnHead->FindComponent<eng::ui::AlphaTween>()) fade->SetEnabled(true);
    // The last rinse also takes what the first left behind (soap rubbed on after it).
    if (spa::PanelOf(facePanel)) eng::ui::AlphaTween::Begin(facePanel.get(), kSecondPassSeconds, 0);
  }
}

// End of the first pass.
void TwoPassController::PlayReverseTween() {
  spa::SetFillHeight(pbFill, 0);
  spa::PlayClosingTween(object());
  if (eng::Object* water = spa::ChildAt(object(), 1)) water->SetActivation(false);
  spa::DeactivateBar(pbFill);
  CallLater("FirstPassDone", 3);
  if (auto* s = spa::Sound()) s->PlayShowerEndSound();
}

void TwoPassController::FirstPassDone() {
  if (auto* game = spa::Game()) game->isFirstPassOfShowerDone = true;
}

// End of the second pass, and of the spa.
void TwoPassController::RemoveShower() {
  if (eng::Object* bar = spa::ProgressBarOf(pbFill)) eng::ui::PositionTween::Begin(bar, 0.5f, spa::table::kBarExit);
  object()->SetActivation(false);
  if (buttonBg) eng::ui::PositionTween::Begin(buttonBg.get(), 0.5f, {buttonBg->localPosition.x, -1000, 0});
  spa::SetActivation(rightArrow, true);
}
