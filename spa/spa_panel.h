// The spa screen: dresses the scene for the chosen girl, accepts the tool buttons in the
// order of the treatments (soap, shower, face mask, towel, shampoo, shower again), brings
// each tool and the progress bar in, and recolours the buttons as treatments end.
#pragma once
#include <utility>
#include <vector>

#include "core/base_menu_vellin.h"
#include "platform/runtime/object.h"
#include "platform/runtime/ref.h"
#include "spa/spa_steps_table.h"

class SpaPanel : public BaseMenuVellin {
 public:
  // Accepted button presses; each is set once.
  bool isSoapButtonClicked = false;
  bool isMaskButtonClicked = false;
  bool isShowerButtonClicked = false;
  bool isTowelButtonClicked = false;
  bool isShampooButtonClicked = false;
  bool isShowerAgainButtonClicked = false;

  // The tools, inactive until their button is accepted.
  eng::Ref<eng::Object> soapDraggable;
  eng::Ref<eng::Object> showerDraggable;
  eng::Ref<eng::Object> maskDraggable;
  eng::Ref<eng::Object> towelDraggable;
  eng::Ref<eng::Object> shampooDraggable;  // the bottle
  eng::Ref<eng::Object> shampooDropDraggable;

  // The tool buttons (sprite widgets: gray = not now, white = next).
  eng::Ref<eng::Object> soapButton;
  eng::Ref<eng::Object> maskButton;
  eng::Ref<eng::Object> showerButton;
  eng::Ref<eng::Object> towelButton;
  eng::Ref<eng::Object> shampooButton;

  eng::Ref<eng::Object> progressBar;  // child 0 of child 0 is the fill
  eng::Ref<eng::Object> character;    // spa picture; child 0 is the blink picture
  eng::Ref<eng::Object> soapBubble;
  eng::Ref<eng::Object> mask;
  eng::Ref<eng::Object> celebration;  // shown when the spa is done (may be left out)
  // A hint hand among the tool buttons: it points at the button of the next step until that
  // button is pressed (may be left out).
  eng::Ref<eng::Object> buttonHand;

  void BeforeFirstFrame() override;

  void OnBackButtonPressed();
  void OnNextButtonPressed();

  void OnSoapButtonClicked();
  void OnShowerButtonClicked();
  void OnMaskButtonClicked();
  void OnTowelButtonClicked();
  void OnShampooButtonClicked();

  void OnSoapOperationCompleted();
  void OnShowerOperationCompleted();
  void OnMaskOperationCompleted();
  void OnTowelOperationCompleted();
  void OnShampooOperationCompleted();

  void OnShampooDropActivated();
  void ActivateIndicatorToRubDrop(eng::Object* indicator);
  void PlaySound();
  void DisableShampoo();
  // The end of the spa (bound to the right arrow's appearance): every tool still out goes back,
  // what is left of the face mask washes off, and a short celebration plays. Then the tools
  // stay on their buttons for free play until the arrow is tapped.
  void OnSpaFinished();
  bool inFreePlay() const { return freePlay_; }

 private:
  // The steps in their order are the rows of spa::table::kSteps; the shower's button serves two.
  // Their buttons, tools and flags are this screen's fields that the table names.
  eng::Ref<eng::Object>& ButtonOf(int step);
  eng::Ref<eng::Object>& ToolOf(int step);
  eng::Ref<eng::Object>& ToolField(int tool);
  bool* FlagOf(int step);
  bool Accepted(int step);

  // A press of the button: taken by the first of its steps not taken yet, when the steps
  // before it have been.
  void Press(int button);
  // The end of a step's treatment.
  void StepDone(int step);

  void BringBarIn();
  // A tool comes out (or back) on top at its place, and its hand shows the way to her.
  void BringOut(const eng::Ref<eng::Object>& tool);
  // A step is over (its treatment ended, or its tool was put away unused): its button goes
  // gray, and the next step not yet over goes white and is shown.
  void StepOver(int step);
  // Shows the way to a step: the hand on its button, or, with its tool already out and unused,
  // the tool's hand.
  void Guide(int step);
  void PointAt(const eng::Ref<eng::Object>& button);
  void HideButtonHand();
  // A tool still out whose step is over shrinks away with its closing tween, without telling
  // the screen that its treatment ended (it did not); its step is over.
  void PutAwayUnfinished(const eng::Ref<eng::Object>& tool, int step);

  // Free play (spa/spa_free_play.cpp): any tool again, any order, as often as she likes.
  void BeginFreePlay();
  void FreePress(int button);
  // A tool made as it was before its first use: full size at its place, its tweens at their
  // start, its controller counting again.
  void Renew(eng::Object* tool, bool keepsWorking);

  bool over_[spa::table::kStepCount] = {};
  bool freePlay_ = false;
  std::vector<std::pair<eng::Ref<eng::Object>, eng::Vec3>> startPlaces_;  // tools outside the tray
  eng::Vec3 handFrom_, handTo_;  // the button hand's way at the soap button, as the scene gave it
  float handAtX_ = 0;            // that button's x
  bool handKnown_ = false;
};
