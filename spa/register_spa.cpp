// The spa classes as scene files, bindings and delayed calls name them.
#include "platform/registry.h"
#include "spa/managers.h"
#include "spa/spa_panel.h"
#include "spa/tool_controllers.h"

namespace {

template <class T>
eng::ClassBuilder<T> IndicatorMethods(eng::ClassBuilder<T> b) {
  return b.method("PlayReverseTween", &T::PlayReverseTween)
      .method("HideIndicator", &T::HideIndicator)
      .method("ActivateIndicator", &T::ActivateIndicator);
}

template <class T>
eng::ClassBuilder<T> Rubbing(const std::string& name) {
  return IndicatorMethods(eng::Registry::Get()
                              .Add<T>(name)
                              .field("handIndicator", &T::handIndicator)
                              .field("pbFill", &T::pbFill)
                              .field("stopOnTriggerEnter", &T::stopOnTriggerEnter)
                              .field("counter", &T::counter));
}

}  // namespace

void RegisterSpaClasses() {
  auto& r = eng::Registry::Get();
  r.Add<SpaPanel, BaseMenuVellin>("SpaPanel")
      .field("isSoapButtonClicked", &SpaPanel::isSoapButtonClicked)
      .field("isMaskButtonClicked", &SpaPanel::isMaskButtonClicked)
      .field("isShowerButtonClicked", &SpaPanel::isShowerButtonClicked)
      .field("isTowelButtonClicked", &SpaPanel::isTowelButtonClicked)
      .field("isShampooButtonClicked", &SpaPanel::isShampooButtonClicked)
      .field("isShowerAgainButtonClicked", &SpaPanel::isShowerAgainButtonClicked)
      .field("soapDraggable", &SpaPanel::soapDraggable)
      .field("showerDraggable", &SpaPanel::showerDraggable)
      .field("maskDraggable", &SpaPanel::maskDraggable)
      .field("towelDraggable", &SpaPanel::towelDraggable)
      .field("shampooDraggable", &SpaPanel::shampooDraggable)
      .field("shampooDropDraggable", &SpaPanel::shampooDropDraggable)
      .field("soapButton", &SpaPanel::soapButton)
      .field("maskButton", &SpaPanel::maskButton)
      .field("showerButton", &SpaPanel::showerButton)
      .field("towelButton", &SpaPanel::towelButton)
      .field("shampooButton", &SpaPanel::shampooButton)
      .field("progressBar", &SpaPanel::progressBar)
      .field("character", &SpaPanel::character)
      .field("soapBubble", &SpaPanel::soapBubble)
      .field("mask", &SpaPanel::mask)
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
      .method("DisableShampoo", &SpaPanel::DisableShampoo);

  Rubbing<SoapColliderController>("SoapColliderController");
  Rubbing<BrushColliderController>("BrushColliderController");
  Rubbing<ShampooDropColliderController>("ShampooDropColliderController")
      .method("DeactivateShampooDrop", &ShampooDropColliderController::DeactivateShampooDrop);
  Rubbing<ShampooColliderController>("ShampooColliderController");

  IndicatorMethods(r.Add<TowelColliderController>("TowelColliderController")
                       .field("handIndicator", &TowelColliderController::handIndicator)
                       .field("pbFill", &TowelColliderController::pbFill)
                       .field("maskPanel", &TowelColliderController::maskPanel)
                       .field("stopOnTriggerEnter", &TowelColliderController::stopOnTriggerEnter)
                       .field("counter", &TowelColliderController::counter)
                       .field("VALUE", &TowelColliderController::VALUE));

  IndicatorMethods(r.Add<ShowerColliderController>("ShowerColliderController")
                       .field("handIndicator", &ShowerColliderController::handIndicator)
                       .field("pbFill", &ShowerColliderController::pbFill)
                       .field("facePanel", &ShowerColliderController::facePanel)
                       .field("rightArrow", &ShowerColliderController::rightArrow)
                       .field("stopOnTriggerEnter", &ShowerColliderController::stopOnTriggerEnter)
                       .field("isSecondTimeShowerDone", &ShowerColliderController::isSecondTimeShowerDone)
                       .field("counter", &ShowerColliderController::counter)
                       .field("buttonBg", &ShowerColliderController::buttonBg)
                       .field("shampooOnHead", &ShowerColliderController::shampooOnHead))
      .method("FirstPassDone", &ShowerColliderController::FirstPassDone)
      .method("RemoveShower", &ShowerColliderController::RemoveShower);
}
