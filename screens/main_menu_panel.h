// The root screen: Play, Feedback, the one-time consent popup and the back key's quit question.
#pragma once
#include <string>

#include "core/base_menu_vellin.h"
#include "platform/runtime/ref.h"

class MainMenuPanel : public BaseMenuVellin {
 public:
  eng::Ref<eng::Object> gdprPopup;  // the consent popup (OK -> onOkayClicked, link -> PolicyClicked)
  std::string privacyPolicyUrl;     // the privacy-policy page; empty: the link does nothing
  eng::Ref<eng::Object> playButton;  // its pulse rests while a panel lies over it

  void BeforeFirstFrame() override;
  void EachFrame() override;

  void OnPlayButtonClicked();
  void OnFeedbackButtonClicked();
  void PolicyClicked();
  void onOkayClicked();
  bool isPopupEnabled() const;

  // Buttons of the layout that do nothing in this game.
  void OnDailyBonusButtonClicked() {}
  void OnStoreButtonClicked() {}
  void OnMoreFunButtonClicked() {}
  void OnPrivacyPolicyButtonClicked() {}

  static constexpr const char* kConsentKey = "GDPRInit";

 private:
  void RestWhileCovered();
};
