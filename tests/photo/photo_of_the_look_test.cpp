// The end screen's camera in a small scene: the photo leaves the buttons out, then the child sees
// the flash and a print of the look (or the "not saved" sign); one photo at a time.
#include <algorithm>

#include "dressup/photo_of_the_look.h"
#include "platform/services/audio.h"
#include "tests/support/recording_photos.h"
#include "platform/ui/widgets.h"
#include "tests/screens/screen_fixture.h"

namespace {

using namespace screens_test;

// Builds a scene as JSON text and taps its camera button with a recording photo service in place
// of the real one. The recorder lists the names of what each photo showed and gives back the
// answer set beforehand, kept or not kept, which decides whether the print or the sign must
// follow. The tests therefore compare two things after a tap: the recorded names, and which
// objects are active on the screen.
std::string Scene() {
  // The text in "more" goes in front of the TextureWidget, so it must be empty or end with a
  // comma; "children" goes between the brackets as it is.
  auto picture = [](const std::string& id, const std::string& name, const std::string& texture, const std::string& more = "",
                    bool active = true, const std::string& children = "") {
    return R"({ "id": ")" + id + R"(", "name": ")" + name + R"(", )" + (active ? "" : R"("active": false, )") +
           R"("components": [ )" + more + R"({ "class": "TextureWidget", "fields": { "texture": ")" + texture +
           R"(", "fitToPicture": true } } ], "children": [ )" + children + " ] }";
  };
  // Ends with a comma and a space so that it can be passed as "more". Where the panel is the only
  // component, the last two characters are cut off, or the JSON would have a trailing comma.
  const std::string panel = R"({ "class": "Panel", "fields": { "depth": 50 } }, )";
  // The print, the flash, the sign and the blink picture all start inactive, so finding one active
  // later shows that the running scene switched it on.
  std::string end = R"({ "id": "end", "name": "End", "components": [ { "class": "PhotoOfTheLook", "fields": {
      "leaveOut": ["@buttons"], "subjects": ["@girl"], "holders": ["@holder"], "print": "@print",
      "flash": "@flash", "failedSign": "@sign", "shutterSound": "cameraShutter" } } ], "children": [ )" +
                    picture("girl", "Girl", "character_1_dressup",
                            R"({ "class": "BlinkAction", "fields": { "blinkEye": "@blink", "blinkTime": 0.5 } }, )", true,
                            picture("blink", "Blink", "character_1_blink", "", false)) +
                    R"(, { "id": "buttons", "name": "Buttons",
      "components": [ )" + panel.substr(0, panel.size() - 2) + R"( ], "children": [ )" +
                    picture("cameraPicture", "CameraPicture", "ui/button_camera") + ", " +
                    ButtonJson("Camera", 700, -300, "end", "OnCameraButtonClicked") + R"( ] },
      { "id": "print", "name": "Print", "active": false, "children": [
          { "id": "holder", "name": "Holder", "components": [ { "class": "Panel", "fields": { "depth": 81 } } ] } ] }, )" +
                    picture("flash", "Flash", "ui/white", panel, false) + ", " +
                    picture("sign", "Sign", "ui/photo_failed", "", false) + " ] }";
  return SceneJson("", end);
}

struct Outcome {
  const char* name;
  eng::PhotoOutcome answer;
  const char* logLine;
};
// GoogleTest finds this by argument lookup, so it must stay in the namespace of Outcome; without
// it a failure would print the parameter as raw bytes.
void PrintTo(const Outcome& o, std::ostream* os) { *os << o.name; }

class Photo : public ScreenTest, public testing::WithParamInterface<Outcome> {
 protected:
  // The answer has to be set before a tap asks for it. The two frames let the loaded scene run
  // before the first touch.
  void SetUp() override {
    photos_ = testing_support::UseRecordingPhotos(world);
    photos_->next = GetParam().answer;
    Load(Scene());
    Frames(2);
  }
  eng::RecordingPhotoService* photos() { return photos_; }
  // Borrowed: the fixture never deletes it.
  eng::RecordingPhotoService* photos_ = nullptr;
  // One while a print is shown and none after, so a copy left behind from an earlier photo would
  // show up here.
  size_t Copies() { return Find("End/Print/Holder")->children().size(); }
};

TEST_P(Photo, LeavesTheButtonsOutThenShowsWhatBecameOfIt) {
  const bool kept = GetParam().answer.kept;
  TapAt("End/Buttons/Camera");
  ASSERT_EQ(photos()->shots.size(), 1u);
  const auto& seen = photos()->shots[0];
  EXPECT_NE(std::find(seen.begin(), seen.end(), "Girl"), seen.end());
  EXPECT_EQ(std::find(seen.begin(), seen.end(), "CameraPicture"), seen.end()) << "the buttons are not in the photo";
  EXPECT_FLOAT_EQ(Find("End/Buttons")->FindComponent<eng::ui::Panel>()->alpha(), 1) << "and are back on the screen";
  EXPECT_TRUE(log.Contains(GetParam().logLine));
  const auto cues = Cues();
  EXPECT_NE(std::find(cues.begin(), cues.end(), "cameraShutter"), cues.end());

  EXPECT_TRUE(Active("End/Flash"));
  EXPECT_EQ(Active("End/Print"), kept);
  EXPECT_EQ(Copies(), kept ? 1u : 0u);
  EXPECT_EQ(Active("End/Sign"), !kept);
  // Long enough for the flash to fade and the print to shrink, yet short enough that the print is
  // still up for the tap below.
  Seconds(1);
  EXPECT_LT(Find("End/Flash")->FindComponent<eng::ui::Panel>()->alpha(), 0.01f);
  if (kept) {
    EXPECT_LT(Find("End/Print")->localScale.x, 0.3f) << "the print has shrunk into its corner";
  }

  TapAt("End/Buttons/Camera");  // while the print is still up: nothing
  EXPECT_EQ(photos()->shots.size(), 1u);
  // With the second already spent above, more than kShowSeconds has passed since the photo, so the
  // print or sign must be gone and the camera free again.
  Seconds(PhotoOfTheLook::kShowSeconds);
  EXPECT_FALSE(Active("End/Print"));
  EXPECT_FALSE(Active("End/Sign"));
  EXPECT_EQ(Copies(), 0u);
  TapAt("End/Buttons/Camera");
  EXPECT_EQ(photos()->shots.size(), 2u) << "and then another photo";
}

// Taken on a frame of her blink, the photo and the print show her eyes open; on the screen the
// blink goes on and ends by itself.
TEST_P(Photo, ShowsHerEyesOpenWhenTakenMidBlink) {
  // Steps one frame at a time to stop on the first frame of the blink. The bound of 60 keeps a
  // scene that never blinks from hanging the test; the assertion after it then fails.
  for (int i = 0; i < 60 && !Active("End/Girl/Blink"); ++i) Frames(1);
  ASSERT_TRUE(Active("End/Girl/Blink"));
  // Pressed and released directly, asking for no frames in between, to stay inside the short
  // blink. The check that follows proves it, as a photo taken after the blink would show open eyes
  // anyway.
  Press(At("End/Buttons/Camera"));
  Release(At("End/Buttons/Camera"));
  ASSERT_TRUE(Active("End/Girl/Blink")) << "the photo is taken within the blink";
  ASSERT_EQ(photos()->shots.size(), 1u);
  const auto& seen = photos()->shots[0];
  EXPECT_NE(std::find(seen.begin(), seen.end(), "Girl"), seen.end());
  // The blink picture is active on the screen at this moment, so its absence here means it was
  // hidden for the photo alone.
  EXPECT_EQ(std::find(seen.begin(), seen.end(), "Blink"), seen.end()) << "her eyes are closed in the photo";
  if (GetParam().answer.kept) {
    // The print holds a copy of the girl with a blink child of its own, so it is checked apart
    // from the photo. If no copy was made, at() throws instead of reading past the end.
    eng::Object* copy = Find("End/Print/Holder")->children().at(0).get();
    EXPECT_FALSE(copy->FindInSubtree("Blink", true)) << "her eyes are closed in the print";
  }
  Seconds(0.3f);
  EXPECT_FALSE(Active("End/Girl/Blink"));
}

// Every test above runs once for each outcome. The name function gives the test its suffix, which
// GoogleTest wants unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Photo, Photo,
                         testing::Values(Outcome{"Saved", {true, "/pics/look.png", ""}, "Photo saved: /pics/look.png"},
                                         Outcome{"NotSaved", {false, "", "disk full"}, "Photo not saved: disk full"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
