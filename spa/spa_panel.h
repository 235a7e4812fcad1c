// The spa screen: dresses the scene for the chosen girl, accepts the tool buttons in the
// order of the treatments (the rows of spa/spa_steps_table.h: soap, shower, face mask, towel,
// shampoo, shower again), brings each tool and the progress bar in, and recolours the buttons
// as treatments end.
#pragma once
#include <deque>
#include <utility>
#include <vector>

#include "core/base_menu_vellin.h"
#include "platform/runtime/object.h"
#include "platform/runtime/ref.h"
#include "spa/spa_steps_table.h"

class SpaPanel : public BaseMenuVellin {
 public:
  SpaPanel();

  // The scene's fields that the table names (spa/register_spa.cpp registers each under its
  // row's name: "soapDraggable", "soapButton", "isSoapButtonClicked", ...).
  // The tools, inactive until their button is accepted, by row of Tools().
  eng::Ref<eng::Object>& ToolField(int tool);
  // The tool buttons (sprite widgets: gray = not now, white = next), by row of Buttons().
  eng::Ref<eng::Object>& ButtonField(int button);
  // Accepted button presses, by row of Steps(); each is set once.
  bool& AcceptedFlag(int step);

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

  // A press of a tool button (each button's handler, "OnSoapButtonClicked", ...): taken by the
  // first of its steps not taken yet, when the steps before it have been.
  void Press(int button);
  // The end of a step's treatment (each step's handler, "OnSoapOperationCompleted", ...).
  void StepDone(int step);

  // The bottle has poured: the drop of the step that leads from one tool to the next comes out.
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
  // The steps in their order are the rows of spa::table::Steps(); the shower's button serves two.
  eng::Ref<eng::Object>& ButtonOf(int step);
  eng::Ref<eng::Object>& ToolOf(int step);
  bool Accepted(int step);
  // The step whose first tool leads to a second (the bottle to its drop), or -1.
  static int PouringStep();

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

  std::vector<eng::Ref<eng::Object>> tools_;
  std::vector<eng::Ref<eng::Object>> buttons_;
  std::deque<bool> accepted_;  // a deque: the registry hands out references to its elements
  std::vector<char> over_;
  bool freePlay_ = false;
  std::vector<std::pair<eng::Ref<eng::Object>, eng::Vec3>> startPlaces_;  // tools outside the tray
  eng::Vec3 handFrom_, handTo_;  // the button hand's way at the soap button, as the scene gave it
  float handAtX_ = 0;            // that button's x
  bool handKnown_ = false;
};
