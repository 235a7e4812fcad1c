#include "spa/spa_panel.h"

#include <string>

#include "core/content_tables.h"
#include "platform/runtime/world.h"
#include "platform/ui/tween.h"
#include "platform/ui/widgets.h"
#include "spa/hint_hands.h"
#include "spa/idle_hint.h"
#include "spa/managers.h"
#include "spa/spa_layout.h"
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

// The controller's own end: the treatment completed (the bottle: it has poured).
template <class... Controllers>
bool EndedByItself(eng::Object* tool) {
  return ((tool->FindComponent<Controllers>() && tool->FindComponent<Controllers>()->stopOnTriggerEnter) || ...);
}

constexpr float kPutAwaySeconds = 0.35f;
constexpr float kMaskWashSeconds = 0.5f;

}  // namespace

void SpaPanel::BeforeFirstFrame() {
  if (auto* game = spa::Game()) game->isFirstPassOfShowerDone = false;
  Tint(maskButton, kGray);
  Tint(showerButton, kGray);
  Tint(towelButton, kGray);
  Tint(shampooButton, kGray);

  std::string chosen;
  if (auto* game = spa::Game()) chosen = game->selectedCharacter;
  if (const content::Girl* look = content::FindGirl(chosen)) {
    eng::Object* blink = character ? spa::ChildAt(character.get(), 0) : nullptr;
    ShowPicture(character.get(), look->spa);
    ShowPicture(blink, look->blink);
    ShowPicture(soapBubble.get(), look->soapBubble);
    if (look->placesBlinkAndMask) {
      if (blink) blink->localPosition = spa::layout::kBlinkOnPicture;
      if (mask) mask->localPosition = spa::layout::kMaskOnPicture;
    }
  }
  CallLater("PlaySound", 1);
  Guide(kSoap);
}

void SpaPanel::PlaySound() {
  if (auto* s = spa::Sound()) s->PlayVoiceUseSoapSound();
}

// The bar comes in empty from the left.
void SpaPanel::BringBarIn() {
  if (!progressBar) return;
  eng::Object* bar = progressBar.get();
  bar->localPosition = spa::layout::kBarEntrance;
  bar->localScale = {1, 1, 1};
  // A bar without the fill inside it still slides in.
  if (eng::Object* fill = spa::ChildAt(spa::ChildAt(bar, 0), 0)) fill->localScale = {1, 0, 1};
  bar->SetActivation(true);
  eng::ui::PositionTween::Begin(bar, 0.5f, spa::layout::kBarRest);
}

// ---- Steps and hints -------------------------------------------------------------------------

const eng::Ref<eng::Object>& SpaPanel::ButtonOf(int step) const {
  switch (step) {
    case kSoap: return soapButton;
    case kMask: return maskButton;
    case kTowel: return towelButton;
    case kShampoo: return shampooButton;
    default: return showerButton;
  }
}

const eng::Ref<eng::Object>& SpaPanel::ToolOf(int step) const {
  switch (step) {
    case kSoap: return soapDraggable;
    case kMask: return maskDraggable;
    case kTowel: return towelDraggable;
    case kShampoo: return shampooDraggable;
    default: return showerDraggable;
  }
}

bool SpaPanel::Accepted(int step) const {
  const bool accepted[kSteps] = {isSoapButtonClicked,  isShowerButtonClicked,  isMaskButtonClicked,
                                 isTowelButtonClicked, isShampooButtonClicked, isShowerAgainButtonClicked};
  return accepted[step];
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
  over_[step] = true;
  Tint(ButtonOf(step), kGray);
  for (int next = step + 1; next < kSteps; ++next) {
    if (over_[next]) continue;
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
    handAtX_ = soapButton ? soapButton->localPosition.x : 0;
  }
  const eng::Vec3 shift{button->localPosition.x - handAtX_, 0, 0};
  way->from = handFrom_ + shift;
  way->to = handTo_ + shift;
  hand->localPosition = way->from;
  spa::ShowOnlyHand(hand);
}

void SpaPanel::HideButtonHand() { spa::SetActivation(buttonHand, false); }

// ---- Tool buttons ---------------------------------------------------------------------------

void SpaPanel::OnSoapButtonClicked() {
  if (isSoapButtonClicked) return;
  isSoapButtonClicked = true;
  BringOut(soapDraggable);
  spa::SetActivation(progressBar, true);  // the first bar stands where the scene put it
  if (auto* s = spa::Sound()) s->PlayShowerClickSound();
}

void SpaPanel::OnShowerButtonClicked() {
  if (auto* s = spa::Sound()) s->PlayShowerClickSound();
  if (isShowerButtonClicked) {
    if (!isShampooButtonClicked || isShowerAgainButtonClicked) return;
    // The second pass needs the first one over: taken earlier, the press would be used up by a
    // shower still on its first pass, and no shower would be left to finish the spa.
    auto* game = spa::Game();
    if (!game || !game->isFirstPassOfShowerDone) return;
    isShowerAgainButtonClicked = true;
    // The shower comes back at full size and rises from below, whatever its closing left; its
    // hand, switched off when the first pass ended, shows the way to her again.
    if (showerDraggable) {
      showerDraggable->localPosition = spa::layout::kShowerBelow;
      showerDraggable->localScale = {1, 1, 1};
      if (auto* shower = showerDraggable->FindComponent<ShowerColliderController>(); shower && shower->handIndicator)
        if (auto* picture = shower->handIndicator->FindComponent<eng::ui::TextureWidget>()) picture->SetEnabled(true);
      eng::ui::PositionTween::Begin(showerDraggable.get(), 0.5f, spa::layout::kShowerRest);
      BringOut(showerDraggable);
    }
    BringBarIn();
    if (auto* s = spa::Sound()) s->PlayClickSoundSound();
    return;
  }
  if (!isSoapButtonClicked) return;
  isShowerButtonClicked = true;
  BringOut(showerDraggable);
  BringBarIn();
}

void SpaPanel::OnMaskButtonClicked() {
  if (isMaskButtonClicked || !isShowerButtonClicked) return;
  isMaskButtonClicked = true;
  BringOut(maskDraggable);
  BringBarIn();
  if (auto* s = spa::Sound()) s->PlayClickSoundSound();
}

void SpaPanel::OnTowelButtonClicked() {
  if (isTowelButtonClicked || !isMaskButtonClicked) return;
  isTowelButtonClicked = true;
  BringOut(towelDraggable);
  BringBarIn();
  if (auto* s = spa::Sound()) s->PlayClickSoundSound();
}

void SpaPanel::OnShampooButtonClicked() {
  if (isShampooButtonClicked || !isTowelButtonClicked) return;
  isShampooButtonClicked = true;
  BringOut(shampooDraggable);
  BringBarIn();
  if (auto* g = spa::Game()) g->PlayRandomVoices();
}

// ---- Treatment ends -------------------------------------------------------------------------

// A step that ends after a later one (the mask painted after the towel's wipe, the soap after
// the shower) whitens no button of a step already over: white is only ever the next step.
void SpaPanel::OnSoapOperationCompleted() {
  StepOver(kSoap);
  if (auto* s = spa::Sound()) s->PlayVoiceShowerSound();
}

void SpaPanel::OnShowerOperationCompleted() {
  PutAwayUnfinished(soapDraggable, kSoap);  // she is washed: the soap's time is over
  StepOver(kShower);
  if (auto* s = spa::Sound()) s->PlayShowerEndSound();
}

void SpaPanel::OnMaskOperationCompleted() {
  StepOver(kMask);
  if (auto* s = spa::Sound()) s->PlayVoiceUseTowelSound();
}

void SpaPanel::OnTowelOperationCompleted() {
  PutAwayUnfinished(maskDraggable, kMask);  // the mask is wiped off: no more painting it
  StepOver(kTowel);
  if (auto* s = spa::Sound()) s->PlayVoiceUseShampooSound();
}

void SpaPanel::OnShampooOperationCompleted() {
  StepOver(kShampoo);
  if (auto* s = spa::Sound()) s->PlayVoiceShowerSound();
}

// ---- Shampoo drop ---------------------------------------------------------------------------

void SpaPanel::OnShampooDropActivated() {
  spa::SetActivation(shampooDropDraggable, true);
  CallLater("DisableShampoo", 1);
}

void SpaPanel::DisableShampoo() {
  if (!shampooDraggable) return;
  if (auto* closing = shampooDraggable->FindComponent<eng::ui::ScaleTween>()) closing->SetEnabled(true);
}

void SpaPanel::ActivateIndicatorToRubDrop(eng::Object* indicator) { spa::ShowOnlyHand(indicator); }

// ---- The end of the spa ----------------------------------------------------------------------

void SpaPanel::PutAwayUnfinished(const eng::Ref<eng::Object>& tool, int step) {
  eng::Object* t = tool.get();
  if (!t || !t->activeInTree() || t->localScale.x == 0) return;
  if (EndedByItself<SoapColliderController, BrushColliderController, TowelColliderController,
                    ShampooColliderController, ShampooDropColliderController>(t))
    return;  // it closes itself and tells the screen
  // Begun from code, the closing tween finishes silently: no completion handler, no voice.
  eng::ui::ScaleTween::Begin(t, kPutAwaySeconds, {0, 0, 1});
  StepOver(step);
}

void SpaPanel::OnSpaFinished() {
  HideButtonHand();
  // Every step is over: what goes back now shows no next step (the hand is on the way on).
  for (bool& over : over_) over = true;
  PutAwayUnfinished(soapDraggable, kSoap);
  PutAwayUnfinished(maskDraggable, kMask);
  PutAwayUnfinished(towelDraggable, kTowel);
  PutAwayUnfinished(shampooDraggable, kShampoo);
  PutAwayUnfinished(shampooDropDraggable, kShampoo);
  // A mask painted after the towel's wipe would stay on her face.
  if (spa::PanelOf(mask)) eng::ui::AlphaTween::Begin(mask.get(), kMaskWashSeconds, 0);
  spa::SetActivation(celebration, true);
  if (auto* s = spa::Sound()) s->PlaySpaDoneSound();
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
