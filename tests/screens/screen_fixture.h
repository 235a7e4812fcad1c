// Small scenes for the screens: the three managers (menus shown in Objects mode unless a test
// asks for Prefabs), the screens under test and buttons that tests tap.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "audio/sound_manager.h"
#include "core/game_manager_vellin.h"
#include "core/menu_manager_vellin.h"
#include "platform/audio.h"
#include "tests/fixture.h"

// Failure messages name the states.
inline void PrintTo(GameState g, std::ostream* os) { *os << GameStateName(g); }

namespace screens_test {

// Every clip the screens play, each named after its field.
inline std::string SoundManagerJson() {
  std::string fields;
  for (const char* clip : {"clickSound", "popupAppearanceSound", "voiceCharacterSelection", "nextBtnSound",
                           "prevBtnSound", "gridItemClick", "sparkleSound", "voiceEndGame", "voiceGreat",
                           "voiceNice", "voiceWellDone", "voiceYouMadeit", "gameBGSound"})
    fields += std::string(fields.empty() ? "" : ", ") + "\"" + clip + "\": \"" + clip + "\"";
  return R"({ "id": "sound", "name": "Sound", "components": [ { "class": "AudioSource" },
      { "class": "SoundManager", "fields": { )" + fields + " } } ] }";
}

// The managers plus `objects` (comma-separated object JSON); `menus` lists "@id"s of menus.
inline std::string SceneJson(const std::string& menus, const std::string& objects, const std::string& gameFields = "",
                             const std::string& mode = "Objects") {
  return R"({ "objects": [
    { "id": "gm", "name": "GameManager", "tag": "GameManager",
      "components": [ { "class": "GameManagerVellin", "fields": { )" + gameFields + R"( } } ] },
    )" + SoundManagerJson() + R"(,
    { "id": "camera", "name": "Camera", "tag": "Camera" },
    { "id": "mm", "name": "MenuManager", "components": [ { "class": "MenuManagerVellin",
      "fields": { "mode": ")" + mode + R"(", "menus": [ )" + menus + R"( ] } } ] }
    )" + (objects.empty() ? "" : ", " + objects) + " ] }";
}

// A tappable button named `name` at (x, y) calling `method` on the first component of `target`'s object
// (`component` names the class when the object has several), with `arg` for methods that take one.
inline std::string ButtonJson(const std::string& name, float x, float y, const std::string& target,
                              const std::string& method, const std::string& arg = "", const std::string& extra = "") {
  std::string binding = R"({ "target": "@)" + target + R"(", "method": ")" + method + "\"";
  if (!arg.empty()) binding += R"(, "arg": "@)" + arg + "\"";
  binding += " }";
  static int serial = 0;
  const std::string id = "button_" + std::to_string(++serial);
  return R"({ "id": ")" + id + R"(", "name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", " +
         std::to_string(y) + R"(], "components": [ { "class": "BoxCollider2D", "fields": { "size": [120, 80] } },
      { "class": "Button", "fields": { "onClick": [ )" + binding + " ] } } " + extra + " ] }";
}

// A menu that only stands for a state (the screens under test push and pop it).
inline std::string StubMenuJson(const std::string& id, const std::string& state) {
  return R"({ "id": ")" + id + R"(", "name": ")" + id + R"(", "components": [ { "class": "BaseMenuVellin",
      "fields": { "state": ")" + state + R"(" } } ] })";
}

inline const std::vector<std::string>& PraiseVoices() {
  static const std::vector<std::string> v{"voiceGreat", "voiceNice", "voiceWellDone", "voiceYouMadeit"};
  return v;
}
inline bool IsPraise(const std::string& clip) {
  return std::find(PraiseVoices().begin(), PraiseVoices().end(), clip) != PraiseVoices().end();
}

// The main menu with its consent popup, the quit and rate-the-game panels, the character
// selection and a stand-in spa screen: the road from the first screen to the first activity.
inline std::string MainMenuSceneJson(const std::string& mode = "Objects", const std::string& bundle = "com.studio.princessspa") {
  // The panels grow in when shown (the tween plays forward as it is enabled) and shrink away
  // when they close.
  const std::string scale = R"(, { "class": "TweenScale",
      "fields": { "from": [0.2, 0.2, 1], "to": [1, 1, 1], "duration": 0.3 } })";
  std::string objects =
      R"({ "id": "main", "name": "Main", "components": [ { "class": "MainMenuPanel", "fields": {
          "state": "MainMenuPanel", "gdprPopup": "@gdpr", "privacyPolicyUrl": "https://studio.example/privacy" } } ],
        "children": [ )" + ButtonJson("Play", 0, 300, "main", "OnPlayButtonClicked") + ", " +
      ButtonJson("FeedbackButton", -600, 300, "main", "OnFeedbackButtonClicked") + R"(,
          { "id": "gdpr", "name": "Consent", "active": false, "children": [ )" +
      ButtonJson("Ok", 0, -300, "main", "onOkayClicked") + ", " + ButtonJson("Policy", 300, -300, "main", "PolicyClicked") +
      R"( ] } ] },
      { "id": "quit", "name": "Quit", "components": [ { "class": "QuitPanel", "fields": { "state": "Quit", "isPopup": true } } )" +
      scale + R"( ], "children": [ )" + ButtonJson("Yes", -200, -450, "quit", "OnYesButtonClicked") + ", " +
      ButtonJson("No", 200, -450, "quit", "OnNoButtonClicked") + R"( ] },
      { "id": "feedback", "name": "Feedback", "components": [ { "class": "FeedbackPanel", "fields": {
          "state": "Feedback", "isPopup": true, "AndroidBundleID": ")" + bundle + R"(", "IOSBundleID": "id000000" } } )" +
      scale + R"( ], "children": [ )" + ButtonJson("Yes", -500, -150, "feedback", "OnYesButtonClicked") + ", " +
      ButtonJson("No", -300, -150, "feedback", "OnNoButtonClicked") + ", " +
      ButtonJson("Later", -100, -150, "feedback", "OnLaterButtonClicked") + R"( ] },
      { "id": "chars", "name": "Chars", "components": [ { "class": "CharacterSelectionPanel", "fields": {
          "state": "CharacterSelectionPanel" } } ], "children": [ )" +
      ButtonJson("Girl1", 500, 0, "chars", "OnCharacter_1_Clicked") + ", " +
      ButtonJson("Girl2", 700, 0, "chars", "OnCharacter_2_Clicked") + ", " +
      ButtonJson("Girl3", 500, -150, "chars", "OnCharacter_3_Clicked") + ", " +
      ButtonJson("Next", 700, -150, "chars", "OnNextButtonPressed") + ", " +
      ButtonJson("Back", -800, -400, "chars", "OnBackButtonPressed") + R"( ] }, )" + StubMenuJson("spa", "Spa");
  return SceneJson(R"("@main", "@quit", "@feedback", "@chars", "@spa")", objects, "", mode);
}

class ScreenTest : public testing_support::WorldTest {
 protected:
  GameManagerVellin* game() { return GameManagerVellin::Instance(); }
  MenuManagerVellin* menus() { return MenuManagerVellin::Instance(); }
  std::vector<GameState> Stack() { return *menus()->navigationStack; }
  // One-shots heard since the last Clear().
  std::vector<std::string> Cues() { return world.recordingAudio()->OneShots(); }
  void ClearCues() { world.recordingAudio()->events.clear(); }
  bool Active(const std::string& path) {
    eng::Object* o = Find(path);
    return o && o->activeInHierarchy();
  }
  eng::Vec2 At(const std::string& path) { return Find(path)->WorldPosition(); }
  void TapAt(const std::string& path) { Tap(At(path)); }
  std::vector<std::string> Errors() { return log.Texts(eng::LogLevel::Error); }
};

}  // namespace screens_test
