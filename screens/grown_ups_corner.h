// The grown-ups' corner: a screen behind the grown-up's gate, reached from the main menu and
// from the in-game menu bar, where a grown-up sets the volumes, tap instead of drag, one-switch
// play and its pace, calm motion, the play-time limit and photos, reads what classroom mode does
// and opens the privacy page. Every change is stored at once. A plain behaviour on an
// always-active object; its board is shown over any screen.
#pragma once
#include <string>

#include "platform/runtime/component.h"
#include "platform/runtime/ref.h"
#include "platform/services/texts.h"

// On each of the corner's value buttons: the settings key it steps through. Its child "Value"
// (a Label) shows the value.
class CornerSetting : public eng::Behaviour {
 public:
  std::string key;
};

class GrownUpsCorner : public eng::Behaviour {
 public:
  eng::Ref<eng::Object> board;  // the whole screen, inactive until the gate is passed
  std::string privacyUrl;

  // Asks the grown-up's gate, and opens the corner when it is passed.
  void AskToOpen();
  void Open();
  void OnSettingPressed(eng::Object* button);
  void OnPrivacyPressed();
  void OnCloseButtonClicked();
  void EachFrame() override;  // the back key closes it

  bool isOpen() const;
  // How a value is written on its button.
  static std::string ValueText(const std::string& key, int value);
  // How full the child's album is, in the language played: "Album: 12 of 60 looks; ...".
  static std::string AlbumCountText(const eng::Texts& texts, size_t kept, size_t capacity);

 private:
  void ShowValues();
  // A second tap of a double tap opens no second page.
  static constexpr double kPrivacyRepeatSeconds = 1.0;
  double privacyOpenedAt_ = -kPrivacyRepeatSeconds;
};
