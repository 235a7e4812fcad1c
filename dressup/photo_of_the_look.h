// The end screen's camera: a photo of the framed girl. The photo service draws the screen at
// 1920 x 1080 with the buttons and the menu bar left out and keeps it (a PNG in the pictures
// folder on the desktop); the child hears a shutter, sees a white flash and a print of the look
// shrinking into a corner, or, when the photo could not be kept, a picture that says so.
// The look itself (the girl and what she wears) is kept in the child's album.
#pragma once
#include <memory>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/math.h"
#include "platform/runtime/ref.h"
#include "platform/services/resources.h"

class PhotoOfTheLook : public eng::Behaviour {
 public:
  // Objects with a Panel whose alpha is 0 while the photo is drawn (the buttons, the menu bar).
  std::vector<eng::Ref<eng::Object>> leaveOut;
  // What the print shows: each subject is copied, at its place on the screen, under the holder
  // of the same index (holders carry their own Panel depths, so the copies keep their layering).
  std::vector<eng::Ref<eng::Object>> subjects;
  std::vector<eng::Ref<eng::Object>> holders;
  eng::Ref<eng::Object> print;       // inactive; the white card holding the holders
  eng::Ref<eng::Object> flash;       // inactive; a Panel and a full-screen white picture
  eng::Ref<eng::Object> failedSign;  // inactive; the "not saved" picture
  std::shared_ptr<eng::SoundClip> shutterSound;

  eng::Vec3 printCorner{720, 330, 0};
  float printScale = 0.24f;

  static constexpr float kFlashSeconds = 0.45f;
  static constexpr float kShrinkSeconds = 0.55f;
  static constexpr float kShowSeconds = 2.6f;  // then the print (or the sign) goes and a new photo may be taken

  void OnCameraButtonClicked();
  void PutPrintAway();  // delayed step

  bool busy() const { return busy_; }

 private:
  void ShowPrint();
  void KeepLook();
  void ClearHolders();
  bool busy_ = false;
};
