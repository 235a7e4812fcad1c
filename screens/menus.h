// The in-game menu bar: a menu button slides the row (Home, Sound, Replay) out and back in.
// A plain behaviour: the menu manager does not know it.
#pragma once
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/ref.h"

class Menus : public eng::Behaviour {
 public:
  bool flag = false;                     // the row is out
  std::vector<eng::Ref<eng::Object>> buttons;  // the row; element 1 is the sound button
  bool isSoundEnabled = true;            // sound is on (follows the shared listener volume)

  void BeforeFirstFrame() override;
  void EachFrame() override;  // the sound button follows the volume, whoever changed it

  void OnMenuButtonPressed();
  void OnHomeButtonPressed();
  void OnSoundButtonPressed();
  void OnReplayButtonPressed();

  static constexpr const char* kSoundOnSprite = "button_sound";
  static constexpr const char* kSoundOffSprite = "button_sound_off";

 private:
  void ShowSoundSprite(bool on);
  bool shown_ = false;  // the sound button shows isSoundEnabled
};
