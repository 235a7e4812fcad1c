// Small scenes for the screens: the three managers (menus shown in Objects mode unless a test
// asks for Prefabs), the screens under test and buttons that tests tap.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "audio/sound_manager.h"
#include "core/content_tables.h"
#include "core/game_manager_vellin.h"
#include "core/menu_manager_vellin.h"
#include "platform/services/audio.h"
#include "screens/grown_up_gate.h"
#include "tests/audio/clip_fields.h"
#include "tests/fixture.h"

// Failure messages name the states.
inline void PrintTo(GameState g, std::ostream* os) { *os << GameStateName(g); }

namespace screens_test {

// The sound manager with every clip it has, each named after its field.
inline std::string SoundManagerJson() {
  return R"({ "id": "sound", "name": "Sound", "components": [ { "class": "SoundSource" },
      { "class": "SoundManager", "fields": { )" + testing_support::SoundClipFieldsJson() + " } } ] }";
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
         std::to_string(y) + R"(], "components": [ { "class": "BoxShape", "fields": { "size": [120, 80] } },
      { "class": "Button", "fields": { "whenTapped": [ )" + binding + " ] } } " + extra + " ] }";
}

// Each girl of the content as a button in a row, named and bound as the shipped choice screen's
// pictures are (her object's name, her method), each followed by a comma.
inline std::string GirlButtonsJson() {
  std::string out;
  float x = -300;
  for (const content::Girl& girl : content::Girls()) {
    out += ButtonJson(girl.object, x, 150, "chars", girl.choose) + ", ";
    x += 200;
  }
  return out;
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

// The grown-up's gate that every link out asks: its board (inactive) holds the nine keys
// "Gate/Board/Key1".."Key9" and "Gate/Board/Close", away from every other button.
inline std::string GateJson() {
  std::string keys, refs;
  for (int d = 1; d <= 9; ++d) {
    const std::string id = "gateKey" + std::to_string(d);
    keys += R"(, { "id": ")" + id + R"(", "name": "Key)" + std::to_string(d) + R"(", "position": [)" +
            std::to_string(-400 + 150 * ((d - 1) % 3)) + ", " + std::to_string(200 - 120 * ((d - 1) / 3)) +
            R"(], "components": [ { "class": "BoxShape", "fields": { "size": [100, 100] } },
        { "class": "Button", "fields": { "whenTapped": [ { "target": "@gate", "method": "OnKeyPressed", "arg": "@)" + id +
            R"(" } ] } } ] })";
    refs += std::string(d > 1 ? ", " : "") + "\"@" + id + "\"";
  }
  return R"({ "id": "gate", "name": "Gate", "components": [ { "class": "GrownUpGate", "fields": {
      "board": "@gateBoard", "keys": [ )" + refs + R"( ] } } ],
    "children": [ { "id": "gateBoard", "name": "Board", "active": false, "children": [ )" +
         ButtonJson("Close", 100, 200, "gate", "OnCloseButtonClicked") + keys + " ] } ] }";
}

// The main menu with its consent popup, the quit and rate-the-game panels, the character
// selection and a stand-in spa screen: the road from the first screen to the first activity.
inline std::string MainMenuSceneJson(const std::string& mode = "Objects", const std::string& bundle = "com.studio.princessspa") {
  // The panels grow in when shown (the tween plays forward as it is enabled) and shrink away
  // when they close.
  const std::string scale = R"(, { "class": "ScaleTween",
      "fields": { "from": [0.2, 0.2, 1], "to": [1, 1, 1], "duration": 0.3 } })";
  // Play pulses as the shipped one does.
  const std::string play = ButtonJson("Play", 0, 300, "main", "OnPlayButtonClicked", "", R"(, { "class": "ScaleTween",
      "fields": { "from": [1, 1, 1], "to": [1.07, 1.07, 1], "duration": 0.8, "style": "BackAndForth" } })");
  const size_t idAt = play.find(R"("id": ")") + 7;
  const std::string playId = play.substr(idAt, play.find('"', idAt) - idAt);
  std::string objects =
      R"({ "id": "main", "name": "Main", "components": [ { "class": "MainMenuPanel", "fields": {
          "state": "MainMenuPanel", "gdprPopup": "@gdpr", "privacyPolicyUrl": "https://studio.example/privacy",
          "playButton": "@)" + playId + R"(" } } ],
        "children": [ )" + play + ", " +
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
          "state": "CharacterSelectionPanel" } }, { "class": "CalmPace" } ], "children": [ )" +
      GirlButtonsJson() +
      ButtonJson("Next", 700, -150, "chars", "OnNextButtonPressed") + ", " +
      ButtonJson("Back", -800, -400, "chars", "OnBackButtonPressed") + R"( ] }, )" + StubMenuJson("spa", "Spa") + ", " +
      GateJson();
  return SceneJson(R"("@main", "@quit", "@feedback", "@chars", "@spa")", objects, "", mode);
}

// The dress-up screen over a stand-in character selection and spa (stack: character selection,
// then the test pushes Spa and Dressup), with `cells` grid cells that start out showing crowns
// and the end-of-game panel waiting inactive.
inline std::string DressupSceneJson(const std::string& who = "character_2", int cells = 8) {
  auto tex = [](const std::string& id, const std::string& name, const std::string& texture, const std::string& more = "",
                const std::string& children = "") {
    return R"({ "id": ")" + id + R"(", "name": ")" + name + R"(", "components": [ { "class": "TextureWidget", "fields": {
        "texture": ")" + texture + R"(" } } )" + more + R"( ], "children": [ )" + children + " ] }";
  };
  const std::string glow = R"({ "name": "Glow", "active": false })";
  std::string layers;
  for (const char* layer : {"Dress", "Crown", "Earing", "Necklace", "Shoes"})
    layers += R"(, { "id": ")" + std::string(layer) + R"(Layer", "name": ")" + layer +
              R"(Layer", "components": [ { "class": "TextureWidget", "enabled": false } ], "children": [ )" + glow + " ] }";
  layers += R"(, { "id": "Earing2Layer", "name": "Earing2Layer", "components": [ { "class": "TextureWidget", "enabled": false } ] })";
  layers += ", " + tex("HairBackLayer", "HairBackLayer", "InGameItemsDressup/Hair/hair_1_1_back") + ", " +
            tex("HairFrontLayer", "HairFrontLayer", "InGameItemsDressup/Hair/hair_1_1_front", "", glow);

  std::string cellsJson;
  for (int k = 1; k <= cells; ++k) {
    const std::string id = "cell" + std::to_string(k);
    cellsJson += std::string(k > 1 ? ", " : "") + R"({ "id": ")" + id + R"(", "name": "Cell)" + std::to_string(k) +
                 R"(", "components": [
        { "class": "TextureWidget", "fields": { "texture": "GridItemsDressup/Crown/crown_)" + std::to_string(k) + R"(_grid" } },
        { "class": "BoxShape", "fields": { "size": [150, 150] } },
        { "class": "Button", "fields": { "whenTapped": [ { "target": "@dress", "method": "OnGridButtonClicked", "arg": "@)" +
                 id + R"(" } ] } } ], "children": [ { "name": "Worn", "active": false } ] })";
  }
  std::string dressup = R"({ "id": "dress", "name": "Dressup", "components": [ { "class": "DressupPanel", "fields": {
        "state": "Dressup", "dressOnCharacter": "@DressLayer", "crownOnCharacter": "@CrownLayer",
        "earingOnCharacter": "@EaringLayer", "earingOnCharacter_2": "@Earing2Layer", "necklaceOnCharacter": "@NecklaceLayer",
        "shoesOnCharacter": "@ShoesLayer", "hairBackOnCharacter": "@HairBackLayer",
        "hairFrontOnCharacter": "@HairFrontLayer",
        "grid": "@grid", "character": "@character", "rightArrow": "@arrow", "endGamePanel": "@endgame",
        "fenwyckBundleID": "com.studio.fenwyck" } } ],
      "children": [ )" +
      tex("character", "Character", "character_1_spa", "",
          tex("blink", "Blink", "character_1_blink") + R"(, { "name": "Base" })") +
      layers + R"(,
        { "id": "grid", "name": "Grid", "position": [0, -300], "components": [
            { "class": "Grid", "fields": { "cellWidth": 160, "cellHeight": 160, "perRow": 4 } },
            { "class": "PositionTween", "enabled": false, "fields": { "from": [0, -800, 0], "to": [0, -300, 0], "duration": 0.3 } } ],
          "children": [ )" + cellsJson + R"( ] },
        { "id": "arrow", "name": "RightArrow", "active": false },
        { "id": "arrows", "name": "NavigationArrows" },
        { "id": "endgame", "name": "EndGame", "active": false, "components": [ { "class": "EndGameDecorationPanel",
            "fields": { "navigationArrows": "@arrows", "frame": "@frame" } } ],
          "children": [ )" +
      tex("frame", "Frame", "character_1_dressup",
          R"(, { "class": "AlphaTween", "enabled": false, "fields": { "from": 0, "to": 1, "duration": 1 } })") + ", " +
      ButtonJson("Eat", 400, 200, "endgame", "OnEatButtonClicked") + R"( ] }, )" +
      ButtonJson("DressButton", -800, 400, "dress", "OnDressButtonClicked") + ", " +
      ButtonJson("CrownButton", -800, 250, "dress", "OnCrownButtonClicked") + ", " +
      ButtonJson("EaringButton", -800, 100, "dress", "OnEaringButtonClicked") + ", " +
      ButtonJson("NecklaceButton", -800, -50, "dress", "OnNecklaceButtonClicked") + ", " +
      ButtonJson("ShoesButton", -800, -200, "dress", "OnShoesButtonClicked") + ", " +
      ButtonJson("HairButton", -800, -350, "dress", "OnHairButtonClicked") + ", " +
      ButtonJson("NextButton", 800, -450, "dress", "OnNextButtonPressed") + ", " +
      ButtonJson("BackButton", -800, -450, "dress", "OnBackButtonPressed") + ", " +
      ButtonJson("ReplayButton", -600, -450, "dress", "OnReplayButtonClicked") + ", " +
      ButtonJson("FenwyckButton", 800, 450, "dress", "OnFenwyckButtonClicked") + " ] }";
  // The frame starts inactive and fully opaque: the panel must fade it in from nothing.
  const std::string frameOff = R"("id": "frame", "name": "Frame", )";
  const auto at = dressup.find(frameOff);
  if (at != std::string::npos) dressup.insert(at + frameOff.size(), R"("active": false, )");
  std::string objects =
      StubMenuJson("chars", "CharacterSelectionPanel") + ", " + StubMenuJson("spa", "Spa") + ", " + dressup + ", " + GateJson();
  return SceneJson(R"("@chars", "@spa", "@dress")", objects,
                   R"("initialState": "CharacterSelectionPanel", "selectedCharacter": ")" + who + "\"");
}

class ScreenTest : public testing_support::WorldTest {
 protected:
  GameManagerVellin* game() { return GameManagerVellin::Instance(); }
  MenuManagerVellin* menus() { return MenuManagerVellin::Instance(); }
  std::vector<GameState> Stack() { return *menus()->navigationStack; }
  // One-shots heard since the last Clear().
  std::vector<std::string> Cues() { return testing_support::RecordedAudio(world)->ClipsPlayedOnce(); }
  void ClearCues() { testing_support::RecordedAudio(world)->events.clear(); }
  bool Active(const std::string& path) {
    eng::Object* o = Find(path);
    return o && o->activeInTree();
  }
  eng::Vec2 At(const std::string& path) { return Find(path)->WorldPosition(); }
  void TapAt(const std::string& path) { Tap(At(path)); }
  std::vector<std::string> Errors() { return log.Texts(eng::LogLevel::Error); }
  GrownUpGate* Gate() { return world.FindFirstOf<GrownUpGate>(); }
  // Answers the open gate as a grown-up would.
  void PassGate() {
    ASSERT_TRUE(Gate() && Gate()->isOpen());
    for (int digit : std::vector<int>(Gate()->task())) TapAt("Gate/Board/Key" + std::to_string(digit));
  }
};

}  // namespace screens_test
