// "Do you like the game?": Yes and No open the store page (behind the grown-up's gate), Later
// shrinks the panel away.
#pragma once
#include <string>

#include "core/base_menu_vellin.h"

class FeedbackPanel : public BaseMenuVellin {
 public:
  std::string AndroidBundleID;  // the store page to open; empty: none is opened
  std::string IOSBundleID;      // kept with the scene's settings; not used on our stores
  std::string WP8AppID;

  static constexpr float kCloseDelay = 1.0f;
  static constexpr const char* kStorePrefix = "market://details?id=";

  void OnActivated() override;
  void OnDeactivated() override;

  void OnYesButtonClicked();
  void OnNoButtonClicked();
  void OnLaterButtonClicked();
  void PopFeedback();  // delayed step of Later

 private:
  void OpenStorePage();
  bool isClosing = false;  // Later was pressed and its pop has not run yet
};
