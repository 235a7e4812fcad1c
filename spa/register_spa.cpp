// The spa classes as scene files, bindings and delayed calls name them. The screen's per-step
// fields and handlers and the tools' controller classes are named by the spa's table.
#include <memory>

#include "platform/runtime/registry.h"
#include "spa/idle_hint.h"
#include "spa/tool_tray.h"
#include "spa/managers.h"
#include "spa/say_it_again.h"
#include "spa/spa_panel.h"
#include "spa/tap_to_apply.h"
#include "spa/tool_controllers.h"

namespace {

namespace table = spa::table;

// What every tool controller has (ToolController): its fields and its hint hand's methods.
// Each of the table's controller names makes a controller of its kind bound to its row.
template <class T>
eng::ClassBuilder<T> Tool(const table::Tool& row) {
  // The class is entered under the row's controller name, so several names can share one C++
  // class. The maker keeps a reference to the row and not a copy, so the row must stay in place
  // for as long as controllers can be made from it.
  return eng::Registry::Get()
      .AddMade<T, void>(row.controller, [&row] { return std::make_shared<T>(row); })
      .field(SCENE_FIELD(T, handIndicator))
      .field(SCENE_FIELD(T, pbFill))
      .field(SCENE_FIELD(T, stopOnTriggerEnter))
      .field(SCENE_FIELD(T, counter))
      .method("PlayReverseTween", &T::PlayReverseTween)
      .method("HideIndicator", &T::HideIndicator)
      .method("ActivateIndicator", &T::ActivateIndicator);
}

// Chooses the controller class by the row's kind; Tool enters the shared members and each case
// adds what its class has beyond them. There is no default case, so a new kind registers nothing
// until it gets a case of its own.
void RegisterTool(const table::Tool& row) {
  switch (row.kind) {
    case table::Kind::kRubbing: {
      auto rubbing = Tool<RubbingController>(row);
      // Only a row that fades out gets this name, which is why the builder is held in a variable
      // instead of one chain.
      if (row.fadesOut) rubbing.method("DeactivateShampooDrop", &RubbingController::DeactivateShampooDrop);
      break;
    }
    case table::Kind::kWipe:
      Tool<WipingController>(row)
          .field(SCENE_FIELD(WipingController, maskPanel))
          .field(SCENE_FIELD(WipingController, VALUE))
          .field(SCENE_FIELD(WipingController, onStroke));
      break;
    case table::Kind::kTwoPasses:
      Tool<TwoPassController>(row)
          .field(SCENE_FIELD(TwoPassController, facePanel))
          .field(SCENE_FIELD(TwoPassController, rightArrow))
          .field(SCENE_FIELD(TwoPassController, isSecondTimeShowerDone))
          .field(SCENE_FIELD(TwoPassController, buttonBg))
          .field(SCENE_FIELD(TwoPassController, shampooOnHead))
          .method("FirstPassDone", &TwoPassController::FirstPassDone)
          .method("RemoveShower", &TwoPassController::RemoveShower);
      break;
    // Needs nothing beyond the shared members.
    case table::Kind::kPour: Tool<PouringController>(row); break;
  }
}

}  // namespace

// Enters the spa screen first, partly from the table and partly by hand, then its helper
// behaviours, then a controller for each tool row.
void RegisterSpaClasses() {
  auto& r = eng::Registry::Get();
  auto panel = r.Add<SpaPanel, BaseMenuVellin>("SpaPanel");
  // The table's names: each step's flag and the handler its treatment's end calls, each tool's
  // and each button's field, each button's handler.
  for (int step = 0; step < int(table::kStepCount); ++step) {
    const table::Step& s = table::kSteps[step];
    // The flags are reached by index and not as named members, so an accessor stands in for
    // SCENE_FIELD. It captures step by value, because it runs after the loop has ended, and spells
    // out bool& because a lambda would otherwise return a copy and a scene's value would be lost.
    panel.fieldAt<bool>(s.flag, [step](SpaPanel& p) -> bool& { return p.AcceptedFlag(step); });
    // The first character is tested: a step with an empty done name gets no handler. The pointer
    // itself must not be null, as it is read here.
    if (*s.done) panel.methodCalling(s.done, [step](SpaPanel& p) { p.StepDone(step); });
  }
  // Again the reference in the return type matters: the scene's object has to be stored in the
  // panel's own slot.
  for (int tool = 0; tool < int(table::kToolCount); ++tool)
    panel.fieldAt<eng::Ref<eng::Object>>(table::kTools[tool].field,
                                         [tool](SpaPanel& p) -> eng::Ref<eng::Object>& { return p.ToolField(tool); });
  // Each button gives two entries, a field that holds its object and a handler that leads to Press
  // with the button's index. The index ties the two together, so a row's place in the table is
  // what ToolField, ButtonField and Press go by.
  for (int button = 0; button < int(table::kButtonCount); ++button) {
    const table::Button& b = table::kButtons[button];
    panel.fieldAt<eng::Ref<eng::Object>>(b.field,
                                         [button](SpaPanel& p) -> eng::Ref<eng::Object>& { return p.ButtonField(button); });
    panel.methodCalling(b.handler, [button](SpaPanel& p) { p.Press(button); });
  }
  // These members have C++ names of their own and are not in the table, so they are listed by hand
  // on the same builder.
  panel.field(SCENE_FIELD(SpaPanel, progressBar))
      .field(SCENE_FIELD(SpaPanel, character))
      .field(SCENE_FIELD(SpaPanel, soapBubble))
      .field(SCENE_FIELD(SpaPanel, mask))
      .field(SCENE_FIELD(SpaPanel, celebration))
      .field(SCENE_FIELD(SpaPanel, buttonHand))
      .method("OnBackButtonPressed", &SpaPanel::OnBackButtonPressed)
      .method("OnNextButtonPressed", &SpaPanel::OnNextButtonPressed)
      .method("OnShampooDropActivated", &SpaPanel::OnShampooDropActivated)
      .method("ActivateIndicatorToRubDrop", &SpaPanel::ActivateIndicatorToRubDrop)
      .method("PlaySound", &SpaPanel::PlaySound)
      .method("DisableShampoo", &SpaPanel::DisableShampoo)
      .method("OnSpaFinished", &SpaPanel::OnSpaFinished);

  // No methods are named, since Apply, CanApply and LetGo are called directly by code such as
  // SwitchScan and TurnMe.
  r.Add<TapToApply>("TapToApply")
      .field(SCENE_FIELD(TapToApply, tools))
      .field(SCENE_FIELD(TapToApply, character))
      .field(SCENE_FIELD(TapToApply, reach))
      .field(SCENE_FIELD(TapToApply, liftScale))
      .field(SCENE_FIELD(TapToApply, speed))
      .field(SCENE_FIELD(TapToApply, maxSeconds));

  r.Add<SayItAgain>("SayItAgain")
      .field(SCENE_FIELD(SayItAgain, character))
      .field(SCENE_FIELD(SayItAgain, faceCentre))
      .field(SCENE_FIELD(SayItAgain, faceHalf))
      .field(SCENE_FIELD(SayItAgain, hands))
      .field(SCENE_FIELD(SayItAgain, handHalf));

  // ShowHand has to be listed although the class calls it itself: OnToolReleased passes it to
  // CallLater as text.
  r.Add<IdleHint>("IdleHint")
      .field(SCENE_FIELD(IdleHint, hand))
      .field(SCENE_FIELD(IdleHint, idleSeconds))
      .field(SCENE_FIELD(IdleHint, towards))
      .method("OnToolPressed", &IdleHint::OnToolPressed)
      .method("OnToolReleased", &IdleHint::OnToolReleased)
      .method("ShowHand", &IdleHint::ShowHand);

  // Shares the method name OnToolReleased with IdleHint; each is entered under its own class, so
  // the two do not clash.
  r.Add<ToolTray>("ToolTray")
      .field(SCENE_FIELD(ToolTray, tools))
      .field(SCENE_FIELD(ToolTray, flySeconds))
      .method("OnToolReleased", &ToolTray::OnToolReleased);

  // The loop variable must be a reference, as the makers keep the address of the row; a copy would
  // be gone after its turn of the loop.
  for (const table::Tool& row : table::Tools()) RegisterTool(row);
}
