#include "spa/spa_panel.h"

#include <string>

#include "core/content_tables.h"
#include "platform/ui/tween.h"
#include "platform/ui/widgets.h"
#include "platform/runtime/world.h"
#include "spa/hint_hands.h"
#include "spa/idle_hint.h"
#include "spa/managers.h"
#include "spa/tool_controllers.h"
#include "spa/tool_helpers.h"
#include "spa/tool_tray.h"

namespace {

constexpr eng::Color kGray{0.5f, 0.5f, 0.5f, 1};
constexpr eng::Color kWhite{1, 1, 1, 1};

void Tint(const eng::Ref<eng::Object>& button, eng::Color c) {
  if (!button) return;
  if (auto* sprite = button->FindComponent<eng::ui::SpriteWidget>()) sprite->SetColor(c);
}

void ShowPicture(eng::Object* o, const std::string& path) {
  if (!o) return;
  if (auto* picture = o->FindComponent<eng::ui::TextureWidget>()) picture->SetTexture(o->world().resources.LoadTexture(path));
}

namespace table = spa::table;

// The controller's own end: the treatment completed (the bottle: it has poured). The shower
// ends its passes by itself and is never put away.
bool EndedByItself(eng::Object* tool) {
  ToolController* c = spa::ControllerOf(tool);
  return c && c->tool().kind != table::Kind::kTwoPasses && c->Ended();
}

constexpr float kPutAwaySeconds = 0.35f;
constexpr float kMaskWashSeconds = 0.5f;

}  // namespace

SpaPanel::SpaPanel()
    : tools_(table::kToolCount), buttons_(table::kButtonCount), accepted_(table::kStepCount), over_(table::kStepCount) {}

void SpaPanel::BeforeFirstFrame() {
  if (auto* game = spa::Game()) game->isFirstPassOfShowerDone = false;
  // The first step's button keeps the colour the scene gave it.
  for (int step = 1; step < int(table::kStepCount); ++step)
    if (table::kSteps[step].button != table::kSteps[0].button) Tint(ButtonOf(step), kGray);

  std::string chosen;
  if (auto* game = spa::Game()) chosen = game->selectedCharacter;
  if (const content::Girl* look = content::FindGirl(chosen)) {
    eng::Object* blink = character ? spa::ChildAt(character.get(), 0) : nullptr;
    ShowPicture(character.get(), look->spa);
    ShowPicture(blink, look->blink);
    ShowPicture(soapBubble.get(), look->soapBubble);
    if (look->placesBlinkAndMask) {
      if (blink) blink->localPosition = table::kBlinkOnPicture;
      if (mask) mask->localPosition = table::kMaskOnPicture;
    }
  }
  CallLater("PlaySound", 1);
  Guide(0);
  // Where the tools outside the tray lie at the start (the drop), for free play.
  for (int tool = 0; tool < int(table::kToolCount); ++tool)
    if (eng::Object* t = ToolField(tool).get(); t && !ToolTray::Of(t)) startPlaces_.emplace_back(t, t->localPosition);
}

void SpaPanel::PlaySound() { spa::Cue(table::kSteps[0].voice); }

// The bar comes in empty from the left.
void SpaPanel::BringBarIn() {
  if (!progressBar) return;
  eng::Object* bar = progressBar.get();
  bar->localPosition = table::kBarEntrance;
  bar->localScale = {1, 1, 1};
  // A bar without the fill inside it still slides in.
  if (eng::Object* fill = spa::ChildAt(spa::ChildAt(bar, 0), 0)) fill->localScale = {1, 0, 1};
  bar->SetActivation(true);
  eng::ui::PositionTween::Begin(bar, 0.5f, table::kBarRest);
}

// ---- Steps and hints -------------------------------------------------------------------------

eng::Ref<eng::Object>& SpaPanel::ToolField(int tool) {
  static eng::Ref<eng::Object> none;
  return tool >= 0 && tool < int(tools_.size()) ? tools_[size_t(tool)] : (none = {});
}

eng::Ref<eng::Object>& SpaPanel::ButtonField(int button) {
  static eng::Ref<eng::Object> none;
  return button >= 0 && button < int(buttons_.size()) ? buttons_[size_t(button)] : (none = {});
}

bool& SpaPanel::AcceptedFlag(int step) { return accepted_[size_t(step)]; }

eng::Ref<eng::Object>& SpaPanel::ButtonOf(int step) { return ButtonField(table::kSteps[step].button); }

eng::Ref<eng::Object>& SpaPanel::ToolOf(int step) { return ToolField(table::kSteps[step].tool); }

bool SpaPanel::Accepted(int step) { return accepted_[size_t(step)]; }

int SpaPanel::PouringStep() {
  for (int step = 0; step < int(table::kStepCount); ++step)
    if (table::kSteps[step].thenTool >= 0) return step;
  return -1;
}

void SpaPanel::BringOut(const eng::Ref<eng::Object>& tool) {
  HideButtonHand();
  eng::Object* t = tool.get();
  if (!t) return;
  t->SetActivation(true);
  if (auto* tray = ToolTray::Of(t)) tray->BroughtOut(t);
  if (auto* hint = t->FindComponent<IdleHint>()) hint->ShowHand();
}

void SpaPanel::StepOver(int step) {
  over_[size_t(step)] = true;
  Tint(ButtonOf(step), kGray);
  for (int next = step + 1; next < int(table::kStepCount); ++next) {
    if (over_[size_t(next)]) continue;
    Tint(ButtonOf(next), kWhite);
    Guide(next);
    return;
  }
}

void SpaPanel::Guide(int step) {
  if (!Accepted(step)) {
    PointAt(ButtonOf(step));
    return;
  }
  eng::Object* tool = ToolOf(step).get();
  if (tool && tool->activeInTree())
    if (auto* hint = tool->FindComponent<IdleHint>()) hint->ShowHand();
}

// The hand keeps the way the scene gave it at the soap button, moved over to the button.
void SpaPanel::PointAt(const eng::Ref<eng::Object>& button) {
  eng::Object* hand = buttonHand.get();
  auto* way = hand ? hand->FindComponent<eng::ui::PositionTween>() : nullptr;
  if (!way || !button) return;
  if (!handKnown_) {
    handKnown_ = true;
    handFrom_ = way->from;
    handTo_ = way->to;
    handAtX_ = ButtonOf(0) ? ButtonOf(0)->localPosition.x : 0;
  }
  const eng::Vec3 shift{button->localPosition.x - handAtX_, 0, 0};
  way->from = handFrom_ + shift;
  way->to = handTo_ + shift;
  hand->localPosition = way->from;
  spa::ShowOnlyHand(hand);
}

void SpaPanel::HideButtonHand() { spa::SetActivation(buttonHand, false); }

// ---- Tool buttons ---------------------------------------------------------------------------

void SpaPanel::Press(int button) {
  if (freePlay_) {
    FreePress(button);
    return;
  }
  int step = -1;
  for (int i = 0; i < int(table::kStepCount); ++i) {
    if (table::kSteps[i].button != button) continue;
    if (step == -1) spa::Cue(table::kSteps[i].pressCue);  // heard on every press of the button
    step = i;
    if (!Accepted(i)) break;
  }
  if (step < 0 || Accepted(step)) return;
  const table::Step& s = table::kSteps[step];
  for (int before : s.after)
    if (before >= 0 && !Accepted(before)) return;
  eng::Ref<eng::Object>& tool = ToolOf(step);
  if (s.secondPass) {
    // The second pass needs the first one over: taken earlier, the press would be used up by a
    // shower still on its first pass, and no shower would be left to finish the spa.
    auto* game = spa::Game();
    if (!game || !game->isFirstPassOfShowerDone) return;
  }
  accepted_[size_t(step)] = true;
  if (s.secondPass && tool) {
    // The tool comes back at full size and rises from below, whatever its closing left; its
    // hand, switched off when the first pass ended, shows the way to her again.
    tool->localPosition = table::kShowerBelow;
    tool->localScale = {1, 1, 1};
    if (auto* c = spa::ControllerOf(tool.get()); c && c->handIndicator)
      if (auto* picture = c->handIndicator->FindComponent<eng::ui::TextureWidget>()) picture->SetEnabled(true);
    eng::ui::PositionTween::Begin(tool.get(), 0.5f, table::kShowerRest);
    BringOut(tool);
  } else if (!s.secondPass) {
    BringOut(tool);
  }
  if (s.barSlidesIn)
    BringBarIn();
  else
    spa::SetActivation(progressBar, true);  // the first bar stands where the scene put it
  spa::Cue(s.acceptCue);
}

// A step that ends after a later one (the mask painted after the towel's wipe, the soap after
// the shower) whitens no button of a step already over: white is only ever the next step.
void SpaPanel::StepDone(int step) {
  if (freePlay_) return;  // a tool played with asks for nothing next
  const table::Step& s = table::kSteps[step];
  // She is washed: the soap's time is over; the mask is wiped off: no more painting it.
  if (s.putsAway >= 0) PutAwayUnfinished(ToolOf(s.putsAway), s.putsAway);
  StepOver(step);
  spa::Cue(s.doneCue);
}

// ---- Shampoo drop ---------------------------------------------------------------------------

void SpaPanel::OnShampooDropActivated() {
  const int step = PouringStep();
  if (step < 0) return;
  eng::Ref<eng::Object>& drop = ToolField(table::kSteps[step].thenTool);
  if (freePlay_) Renew(drop.get(), false);  // a new drop, every pour
  spa::SetActivation(drop, true);
  CallLater("DisableShampoo", 1);
}

void SpaPanel::DisableShampoo() {
  const int step = PouringStep();
  eng::Object* bottle = step < 0 ? nullptr : ToolOf(step).get();
  if (!bottle) return;
  if (auto* closing = bottle->FindComponent<eng::ui::ScaleTween>()) closing->SetEnabled(true);
}

void SpaPanel::ActivateIndicatorToRubDrop(eng::Object* indicator) { spa::ShowOnlyHand(indicator); }

// ---- The end of the spa ----------------------------------------------------------------------

void SpaPanel::PutAwayUnfinished(const eng::Ref<eng::Object>& tool, int step) {
  eng::Object* t = tool.get();
  if (!t || !t->activeInTree() || t->localScale.x == 0) return;
  if (EndedByItself(t)) return;  // it closes itself and tells the screen
  // Begun from code, the closing tween finishes silently: no completion handler, no voice.
  eng::ui::ScaleTween::Begin(t, kPutAwaySeconds, {0, 0, 1});
  StepOver(step);
}

void SpaPanel::OnSpaFinished() {
  HideButtonHand();
  // Every step is over: what goes back now shows no next step (the hand is on the way on).
  for (char& over : over_) over = true;
  for (int step = 0; step < int(table::kStepCount); ++step) {
    const table::Step& s = table::kSteps[step];
    if (s.secondPass) continue;  // its tool has gone by itself
    PutAwayUnfinished(ToolOf(step), step);
    if (s.thenTool >= 0) PutAwayUnfinished(ToolField(s.thenTool), step);
  }
  // A mask painted after the towel's wipe would stay on her face.
  if (spa::PanelOf(mask)) eng::ui::AlphaTween::Begin(mask.get(), kMaskWashSeconds, 0);
  spa::SetActivation(celebration, true);
  if (auto* s = spa::Sound()) s->PlaySpaDoneSound();
  BeginFreePlay();
}

// ---- Navigation -----------------------------------------------------------------------------

void SpaPanel::OnBackButtonPressed() {
  if (auto* menus = MenuManagerVellin::Instance()) menus->PopMenuToState(GameState::CharacterSelectionPanel);
  if (auto* s = spa::Sound()) s->PlayPrevBtnSound();
}

void SpaPanel::OnNextButtonPressed() {
  if (auto* menus = MenuManagerVellin::Instance()) menus->PushMenu(GameState::Dressup);
  if (auto* s = spa::Sound()) s->PlayNextBtnSound();
}
