// A yes/no popup laid over a gameplay panel (shown by the scene): Yes goes back to the character
// selection, No closes the popup and shows the gameplay panel again.
#pragma once
#include "core/base_menu_vellin.h"
#include "platform/runtime/ref.h"

class PopupPanel : public BaseMenuVellin {
 public:
  eng::Ref<eng::Object> gamePlayPanel;  // hidden while the popup is up

  static constexpr float kCloseDelay = 1.5f;

  void OnActivated() override;
  void BeforeFirstFrame() override;

  void OnYesButtonClicked();
  void OnNoButtonClicked();
  void SwitchPanel();     // delayed step of Yes
  void SetActiveFalse();  // delayed step of No

 private:
  bool BeginClosing(const char* step);
  bool isClosing = false;  // Yes or No was pressed and its step has not run yet
};
