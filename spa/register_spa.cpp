// The spa classes as scene files, bindings and delayed calls name them.
#include "platform/runtime/registry.h"
#include "spa/idle_hint.h"
#include "spa/tool_tray.h"
#include "spa/managers.h"
#include "spa/say_it_again.h"
#include "spa/spa_panel.h"
#include "spa/tap_to_apply.h"
#include "spa/tool_controllers.h"

namespace {

// What every tool controller has (ToolController): its fields and its hint hand's methods.
template <class T>
eng::ClassBuilder<T> Tool(const std::string& name) {
  return eng::Registry::Get()
      .Add<T>(name)
      .field(SCENE_FIELD(T, handIndicator))
      .field(SCENE_FIELD(T, pbFill))
      .field(SCENE_FIELD(T, stopOnTriggerEnter))
      .field(SCENE_FIELD(T, counter))
      .method("PlayReverseTween", &T::PlayReverseTween)
      .method("HideIndicator", &T::HideIndicator)
      .method("ActivateIndicator", &T::ActivateIndicator);
}

}  // namespace

void RegisterSpaClasses() {
  auto& r = eng::Registry::Get();
  r.Add<SpaPanel, BaseMenuVellin>("SpaPanel")
      .field(SCENE_FIELD(SpaPanel, isSoapButtonClicked))
      .field(SCENE_FIELD(SpaPanel, isMaskButtonClicked))
      .field(SCENE_FIELD(SpaPanel, isShowerButtonClicked))
      .field(SCENE_FIELD(SpaPanel, isTowelButtonClicked))
      .field(SCENE_FIELD(SpaPanel, isShampooButtonClicked))
      .field(SCENE_FIELD(SpaPanel, isShowerAgainButtonClicked))
      .field(SCENE_FIELD(SpaPanel, soapDraggable))
      .field(SCENE_FIELD(SpaPanel, showerDraggable))
      .field(SCENE_FIELD(SpaPanel, maskDraggable))
      .field(SCENE_FIELD(SpaPanel, towelDraggable))
      .field(SCENE_FIELD(SpaPanel, shampooDraggable))
      .field(SCENE_FIELD(SpaPanel, shampooDropDraggable))
      .field(SCENE_FIELD(SpaPanel, soapButton))
      .field(SCENE_FIELD(SpaPanel, maskButton))
      .field(SCENE_FIELD(SpaPanel, showerButton))
      .field(SCENE_FIELD(SpaPanel, towelButton))
      .field(SCENE_FIELD(SpaPanel, shampooButton))
      .field(SCENE_FIELD(SpaPanel, progressBar))
      .field(SCENE_FIELD(SpaPanel, character))
      .field(SCENE_FIELD(SpaPanel, soapBubble))
      .field(SCENE_FIELD(SpaPanel, mask))
      .field(SCENE_FIELD(SpaPanel, celebration))
      .field(SCENE_FIELD(SpaPanel, buttonHand))
      .method("OnBackButtonPressed", &SpaPanel::OnBackButtonPressed)
      .method("OnNextButtonPressed", &SpaPanel::OnNextButtonPressed)
      .method("OnSoapButtonClicked", &SpaPanel::OnSoapButtonClicked)
      .method("OnShowerButtonClicked", &SpaPanel::OnShowerButtonClicked)
      .method("OnMaskButtonClicked", &SpaPanel::OnMaskButtonClicked)
      .method("OnTowelButtonClicked", &SpaPanel::OnTowelButtonClicked)
      .method("OnShampooButtonClicked", &SpaPanel::OnShampooButtonClicked)
      .method("OnSoapOperationCompleted", &SpaPanel::OnSoapOperationCompleted)
      .method("OnShowerOperationCompleted", &SpaPanel::OnShowerOperationCompleted)
      .method("OnMaskOperationCompleted", &SpaPanel::OnMaskOperationCompleted)
      .method("OnTowelOperationCompleted", &SpaPanel::OnTowelOperationCompleted)
      .method("OnShampooOperationCompleted", &SpaPanel::OnShampooOperationCompleted)
      .method("OnShampooDropActivated", &SpaPanel::OnShampooDropActivated)
      .method("ActivateIndicatorToRubDrop", &SpaPanel::ActivateIndicatorToRubDrop)
      .method("PlaySound", &SpaPanel::PlaySound)
      .method("DisableShampoo", &SpaPanel::DisableShampoo)
      .method("OnSpaFinished", &SpaPanel::OnSpaFinished);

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

  r.Add<IdleHint>("IdleHint")
      .field(SCENE_FIELD(IdleHint, hand))
      .field(SCENE_FIELD(IdleHint, idleSeconds))
      .field(SCENE_FIELD(IdleHint, towards))
      .method("OnToolPressed", &IdleHint::OnToolPressed)
      .method("OnToolReleased", &IdleHint::OnToolReleased)
      .method("ShowHand", &IdleHint::ShowHand);

  r.Add<ToolTray>("ToolTray")
      .field(SCENE_FIELD(ToolTray, tools))
      .field(SCENE_FIELD(ToolTray, flySeconds))
      .method("OnToolReleased", &ToolTray::OnToolReleased);

  Tool<SoapColliderController>("SoapColliderController");
  Tool<BrushColliderController>("BrushColliderController");
  Tool<ShampooDropColliderController>("ShampooDropColliderController")
      .method("DeactivateShampooDrop", &ShampooDropColliderController::DeactivateShampooDrop);
  Tool<ShampooColliderController>("ShampooColliderController");
  Tool<TowelColliderController>("TowelColliderController")
      .field(SCENE_FIELD(TowelColliderController, maskPanel))
      .field(SCENE_FIELD(TowelColliderController, VALUE))
      .field(SCENE_FIELD(TowelColliderController, onStroke));
  Tool<ShowerColliderController>("ShowerColliderController")
      .field(SCENE_FIELD(ShowerColliderController, facePanel))
      .field(SCENE_FIELD(ShowerColliderController, rightArrow))
      .field(SCENE_FIELD(ShowerColliderController, isSecondTimeShowerDone))
      .field(SCENE_FIELD(ShowerColliderController, buttonBg))
      .field(SCENE_FIELD(ShowerColliderController, shampooOnHead))
      .method("FirstPassDone", &ShowerColliderController::FirstPassDone)
      .method("RemoveShower", &ShowerColliderController::RemoveShower);
}
