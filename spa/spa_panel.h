// The spa screen: dresses the scene for the chosen girl, accepts the tool buttons in the
// order of the treatments (soap, shower, face mask, towel, shampoo, shower again), brings
// each tool and the progress bar in, and recolours the buttons as treatments end.
#pragma once
#include "core/base_menu_vellin.h"
#include "platform/object.h"
#include "platform/ref.h"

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
  // what is left of the face mask washes off, and a short celebration plays.
  void OnSpaFinished();

 private:
  void BringBarIn();
  // A tool still out whose step is over shrinks away with its closing tween, without telling
  // the screen that its treatment ended (it did not); its button goes gray.
  void PutAwayUnfinished(const eng::Ref<eng::Object>& tool, const eng::Ref<eng::Object>& button);
};
