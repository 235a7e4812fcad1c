// "Do you want to leave?": Yes ends the app, No shrinks the panel away and pops it 1 s later.
#pragma once
#include "core/base_menu_vellin.h"

class QuitPanel : public BaseMenuVellin {
 public:
  static constexpr float kCloseDelay = 1.0f;

  void BeforeFirstFrame() override;
  void OnActivated() override;
  void OnDeactivated() override;

  void OnYesButtonClicked();
  void OnNoButtonClicked();
  void PopQuitPanel();  // delayed step of No

 private:
  bool isClosing = false;  // No was pressed and its pop has not run yet
};
