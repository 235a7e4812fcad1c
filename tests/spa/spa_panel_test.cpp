// The spa screen: set-up per girl, the order in which the tool buttons are accepted, the bar's
// entrance, the completion handlers, navigation, and one whole treatment through the bindings
// that the real scene makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/content_tables.h"
#include "core/game_manager_vellin.h"
#include "core/menu_manager_vellin.h"
#include "platform/runtime/registry.h"
#include "platform/ui/tween.h"
#include "platform/ui/widgets.h"
#include "spa/spa_panel.h"
#include "spa/tool_controllers.h"
#include "tests/spa/spa_fixture.h"

using namespace eng;
using namespace eng::ui;
using spa_test::Count;
using spa_test::ClipsPlayedOnce;

namespace {

// The three colours tell apart who last wrote a button. ToolButton gives each sprite pure red in
// the scene JSON, so a button that still compares equal to kSceneRed has been left alone by the
// screen, while gray and white are the colours the screen sets for a closed and an open step.
const Color kGray{0.5f, 0.5f, 0.5f, 1};
const Color kWhite{1, 1, 1, 1};
const Color kSceneRed{1, 0, 0, 1};

std::string Num(float v) { return std::to_string(v); }

// The screen's handlers and flags by the names the scene uses (the table registers them).
std::function<void(SpaPanel*)> By(const char* method) {
  // The lookup happens when the returned function is called, not when By is called. That lets By
  // appear in the table given to INSTANTIATE_TEST_SUITE_P, which is built before any test runs.
  // The pointer is captured as it is, so pass a string literal or something else that outlives the
  // function.
  return [method](SpaPanel* p) {
    const MethodInfo* m = Registry::Get().Of<SpaPanel>()->FindMethod(method);
    // A fatal assertion inside the lambda leaves the lambda alone: an unknown method name marks
    // the test failed and skips the call, but the test body goes on.
    ASSERT_NE(m, nullptr) << method;
    m->call(*p, nullptr);
  };
}
// Returns a reference into the component itself, so a test can write a flag as well as read it.
// For a name that is not registered, the test fails without stopping and the caller gets a shared
// dummy to read or write instead of a null address.
bool& Flag(SpaPanel* p, const char* name) {
  static bool none = false;
  const FieldInfo* f = Registry::Get().Of<SpaPanel>()->FindField(name);
  EXPECT_TRUE(f && f->kind == FieldKind::Bool) << name;
  return f ? *static_cast<bool*>(f->address(*p)) : none;
}

// A tool button on the button background, calling `handler` on the screen.
std::string ToolButton(const std::string& name, float x, const std::string& handler) {
  // The button's id equals its name, which is what lets the SpaPanel fields refer to it as
  // "@SoapButton" and the like. SpaScreen places the buttons 200 apart and each box is 120 wide,
  // so a tap at one button's centre cannot touch its neighbour.
  return R"({ "id": ")" + name + R"(", "name": ")" + name + R"(", "position": [)" + Num(x) + R"(, 0], "components": [
      { "class": "SpriteWidget", "fields": { "color": [1, 0, 0, 1] } },
      { "class": "BoxShape", "fields": { "size": [120, 80] } },
      { "class": "Button", "fields": { "whenTapped": [ { "target": "@spa", "method": ")" + handler + R"(" } ] } } ] })";
}

// A tool: collider, controller, tweens; the closing tween's end calls `done` on the screen.
std::string ToolObject(const std::string& name, const std::string& cls, const std::string& fields,
                       const std::string& done, const std::string& extra = "", const std::string& children = "") {
  // The closing tween is disabled in the scene and shrinks the tool from full size to nothing in
  // 0.2 s once something enables it. An empty `done` leaves out the binding at its end. The bottle
  // needs that, because the shampoo step is completed by the drop's fade and not by the bottle's
  // closing.
  std::string closing = done.empty() ? R"({ "class": "ScaleTween", "enabled": false, "fields": {
        "from": [1, 1, 1], "to": [0, 0, 1], "duration": 0.2 } })"
                                     : R"({ "class": "ScaleTween", "enabled": false, "fields": {
        "from": [1, 1, 1], "to": [0, 0, 1], "duration": 0.2,
        "whenFinished": [ { "target": "@spa", "method": ")" + done + R"(" } ] } })";
  // `fields` and `extra` are pasted right behind an existing JSON entry, so a non-empty value must
  // begin with a comma; `children` stands alone in its array and must not. The resting place (0,
  // -450) is also where Stroke puts a tool back, well below the zones, which span y 250 to 350.
  return R"({ "id": ")" + name + R"(", "name": ")" + name + R"(", "active": false, "position": [0, -450], "components": [
      { "class": "BoxShape", "fields": { "size": [50, 50] } },
      { "class": ")" + cls + R"(", "fields": { "handIndicator": "@hand", "pbFill": "@fill" )" + fields + R"( } },
      )" + closing + extra + R"( ], "children": [ )" + children + " ] }";
}

// The whole spa screen as the real scene wires it (docs/wiring_spa.md).
std::string SpaScreen(const std::string& spaFields = "") {
  // Steps are chained through the JSON bindings: a button calls its handler on "@spa", a tool's
  // closing tween calls the completion handler, and the bottle's rotation brings the drop.
  // `spaFields` follows the last SpaPanel field, so it must begin with a comma. The pictures
  // "ui/cell" and the places (5, 5) and (7, 7) are markers: LookCases expects exactly these where
  // the screen has nothing of its own to set.
  return spa_test::Bar() + ",\n" + spa_test::Hand() + ",\n" + spa_test::Zones() + R"(,
    { "id": "face", "name": "FaceLayer", "components": [ { "class": "Panel", "fields": { "alpha": 1 } } ] },
    { "id": "maskLayer", "name": "MaskLayer", "components": [ { "class": "Panel", "fields": { "alpha": 1 } } ] },
    { "id": "lather", "name": "ShampooOnHead", "components": [ { "class": "Panel" },
        { "class": "AlphaTween", "enabled": false, "fields": { "from": 1, "to": 0, "duration": 1 } } ] },
    { "id": "arrow", "name": "RightArrow", "active": false, "position": [800, -300], "components": [
        { "class": "BoxShape", "fields": { "size": [120, 120] } },
        { "class": "Button", "fields": { "whenTapped": [ { "target": "@spa", "method": "OnNextButtonPressed" } ] } } ] },
    { "id": "rubHint", "name": "RubHint", "active": false },
    { "id": "buttons", "name": "ButtonBg", "position": [0, 450], "children": [
        )" + ToolButton("SoapButton", -400, "OnSoapButtonClicked") + ",\n" +
         ToolButton("ShowerButton", -200, "OnShowerButtonClicked") + ",\n" +
         ToolButton("MaskButton", 0, "OnMaskButtonClicked") + ",\n" +
         ToolButton("TowelButton", 200, "OnTowelButtonClicked") + ",\n" +
         ToolButton("ShampooButton", 400, "OnShampooButtonClicked") + R"( ] },
    { "id": "character", "name": "Character", "components": [ { "class": "TextureWidget", "fields": { "texture": "ui/cell" } } ],
      "children": [ { "name": "Blink", "position": [5, 5], "components": [ { "class": "TextureWidget", "fields": { "texture": "ui/cell" } } ] } ] },
    { "id": "bubble", "name": "SoapBubble", "components": [ { "class": "TextureWidget", "fields": { "texture": "ui/cell" } } ] },
    { "id": "mask", "name": "Mask", "position": [7, 7] },
    )" + ToolObject("Soap", "SoapColliderController", "", "OnSoapOperationCompleted") + ",\n" +
         ToolObject("Shower", "ShowerColliderController",
                    R"(, "facePanel": "@face", "rightArrow": "@arrow", "buttonBg": "@buttons", "shampooOnHead": "@lather")",
                    "OnShowerOperationCompleted", "", R"({ "name": "Head" }, { "name": "Water" })") + ",\n" +
         ToolObject("Brush", "BrushColliderController", "", "OnMaskOperationCompleted") + ",\n" +
         ToolObject("Towel", "TowelColliderController", R"(, "maskPanel": "@maskLayer")", "OnTowelOperationCompleted") + ",\n" +
         ToolObject("Bottle", "ShampooColliderController", "", "", R"(,
      { "class": "PositionTween", "enabled": false },
      { "class": "RotationTween", "enabled": false, "fields": { "from": [0, 0, 0], "to": [0, 0, 120], "duration": 0.5,
          "whenFinished": [ { "target": "@spa", "method": "OnShampooDropActivated" } ] } })",
                    R"({ "name": "Cap", "components": [ { "class": "TextureWidget" } ] })") + R"(,
    { "id": "Drop", "name": "Drop", "active": false, "position": [0, -450], "components": [
      { "class": "BoxShape", "fields": { "size": [50, 50] } },
      { "class": "ShampooDropColliderController", "fields": { "handIndicator": "@hand", "pbFill": "@fill" } },
      { "class": "TextureWidget" },
      { "class": "AlphaTween", "enabled": false, "fields": { "from": 1, "to": 0, "duration": 0.2,
          "whenFinished": [ { "target": "@spa", "method": "OnShampooOperationCompleted" } ] } },
      { "class": "TouchBindings", "fields": { "whenPressed": [ { "target": "@spa", "method": "ActivateIndicatorToRubDrop", "arg": "@rubHint" } ] } } ] },
    { "id": "spa", "name": "Spa", "components": [ { "class": "SpaPanel", "fields": { "state": "Spa",
        "soapDraggable": "@Soap", "showerDraggable": "@Shower", "maskDraggable": "@Brush", "towelDraggable": "@Towel",
        "shampooDraggable": "@Bottle", "shampooDropDraggable": "@Drop",
        "soapButton": "@SoapButton", "maskButton": "@MaskButton", "showerButton": "@ShowerButton",
        "towelButton": "@TowelButton", "shampooButton": "@ShampooButton",
        "progressBar": "@bar", "character": "@character", "soapBubble": "@bubble", "mask": "@mask" )" + spaFields + R"( } } ] })";
}

// Loads the screen on top of the small spa world and keeps pointers to the panel and the game
// manager. Both are null until LoadScreen has run, so each test calls it first; tests that build a
// different scene call LoadSpa themselves and must not use the pointers.
class SpaScreenTest : public spa_test::SpaWorld {
 protected:
  // With `menus` the screen is one of three menus and the menu manager pushes it.
  void LoadScreen(const std::string& character = "character_1", bool menus = false) {
    // The shower flag is loaded as true, the opposite of what the screen should leave, so that the
    // set-up test can see it being reset. The initial state puts the character selection at the
    // bottom of the menu stack, which is where Back must arrive.
    std::string managers = spa_test::Managers(R"("selectedCharacter": ")" + character +
                                              R"(", "isFirstPassOfShowerDone": true, "initialState": "CharacterSelectionPanel")");
    // The bar's slide-in of LoadSpa is turned off, since here the screen's own handlers must bring
    // the bar in.
    LoadSpa(SpaScreen() + (menus ? kMenus : ""), false, managers);
    spa = Find("Spa")->FindComponent<SpaPanel>();
    game = GameManagerVellin::Instance();
    if (menus) {
      MenuManagerVellin::Instance()->PushMenu(GameState::Spa);
      Frames(1);
    }
  }
  // Appended to SpaScreen's objects, hence the leading comma. "@spa" refers to the object that
  // SpaScreen already declares, so this text is of no use without it.
  static constexpr const char* kMenus = R"(,
      { "id": "select", "name": "Select", "components": [ { "class": "BaseMenuVellin", "fields": { "state": "CharacterSelectionPanel" } } ] },
      { "id": "dressup", "name": "Dressup", "components": [ { "class": "BaseMenuVellin", "fields": { "state": "Dressup" } } ] },
      { "id": "mm", "name": "MenuManager", "components": [ { "class": "MenuManagerVellin",
          "fields": { "mode": "Objects", "menus": [ "@select", "@spa", "@dressup" ] } } ] })";
  Color Colour(const std::string& button) { return Find("ButtonBg/" + button)->FindComponent<SpriteWidget>()->color; }
  std::string Picture(const std::string& path) {
    // An unset picture reads as an empty name, so a comparison fails with a readable message
    // instead of following a null picture.
    auto& t = Find(path)->FindComponent<TextureWidget>()->picture();
    return t ? t->name : "";
  }
  std::vector<std::string> Clips() {
    // Keeps the order of playing and drops the volumes, so a test can compare the whole list: an
    // extra cue or a swapped pair fails just as a missing one does.
    std::vector<std::string> out;
    for (auto& [clip, scale] : ClipsPlayedOnce(world)) out.push_back(clip);
    return out;
  }
  SpaPanel* spa = nullptr;
  GameManagerVellin* game = nullptr;
};

// The screen picks one of these voices at random, so the order test folds them all into the word
// "praise" before comparing.
bool IsPraise(const std::string& clip) {
  return clip == "voiceGreat" || clip == "voiceNice" || clip == "voiceWellDone" || clip == "voiceYouMadeit";
}

// ---- Set-up ---------------------------------------------------------------------------------

struct LookCase {
  // `character` is the selected key, the next three are the names of the pictures expected on the
  // character, the blink and the bubble, and the two vectors are expected local positions.
  const char* character;
  const char* spa;
  const char* blink;
  const char* bubble;
  Vec3 blinkAt;
  Vec3 maskAt;
};

class SpaSetUp : public SpaScreenTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(SpaSetUp, DressesTheGirlGraysTheLaterButtonsAndAsksForSoapAfterASecond) {
  const LookCase& c = GetParam();
  LoadScreen(c.character);
  // LoadScreen stored true in the manager, so false here can only come from the screen's start.
  EXPECT_FALSE(game->isFirstPassOfShowerDone) << "the shower's pass flag starts over";
  EXPECT_EQ(Picture("Character"), c.spa);
  EXPECT_EQ(Picture("Character/Blink"), c.blink);
  EXPECT_EQ(Picture("SoapBubble"), c.bubble);
  EXPECT_EQ(Find("Character/Blink")->localPosition, c.blinkAt);
  EXPECT_EQ(Find("Mask")->localPosition, c.maskAt);
  for (const char* b : {"MaskButton", "ShowerButton", "TowelButton", "ShampooButton"}) EXPECT_EQ(Colour(b), kGray) << b;
  EXPECT_EQ(Colour("SoapButton"), kSceneRed) << "the soap button keeps the scene's colour";
  // The two waits bracket the one-second delay: nothing after 0.9 s, and exactly one voice after
  // 1.05 s. The margin on each side is larger than a frame, so keep both numbers close to 1
  // without touching it.
  Seconds(0.9f);
  EXPECT_EQ(Count(world, "voiceUseSoap"), 0);
  Seconds(0.15f);
  EXPECT_EQ(Count(world, "voiceUseSoap"), 1);
}

// Every girl of the content: her own pictures, and the blink and the mask put at their places on
// her when her row says so (the fixture's scene has them elsewhere); a key that is no girl's
// leaves the scene's pictures.
std::vector<LookCase> LookCases() {
  // For a girl whose row places them, the blink is expected at (-13, 157) and the mask at (61,
  // 165); for the others both stay at the fixture's (5, 5) and (7, 7). The added key "character_9"
  // must find no girl, so a new girl with that key would break this case.
  std::vector<LookCase> out;
  for (const content::Girl& g : content::Girls())
    out.push_back({g.key, g.spa, g.blink, g.soapBubble, g.placesBlinkAndMask ? Vec3{-13, 157, 0} : Vec3{5, 5, 0},
                   g.placesBlinkAndMask ? Vec3{61, 165, 0} : Vec3{7, 7, 0}});
  out.push_back({"character_9", "cell", "cell", "cell", {5, 5, 0}, {7, 7, 0}});
  return out;
}

// The key becomes the test's name. GoogleTest accepts letters, digits and underscores there and
// needs each name to be unique, which also holds the content's keys to that form.
INSTANTIATE_TEST_SUITE_P(Spa, SpaSetUp, ::testing::ValuesIn(LookCases()),
                         [](const auto& info) { return std::string(info.param.character); });

// ---- The order of the buttons ---------------------------------------------------------------

TEST_F(SpaScreenTest, ButtonsAreAcceptedInTheTreatmentOrderAndColoursWaitForCompletion) {
  LoadScreen();
  // The soap voice is due one second after the start; waiting well beyond it keeps it out of the
  // first rows' cues.
  Seconds(2.5f);  // past the soap voice
  struct Row {
    const char* button;
    std::function<void(SpaPanel*)> press;
    const char* tool;                 // brought in ("" when refused)
    std::vector<std::string> cues;    // "praise" for a random praise voice
  };
  const std::vector<std::string> none, click{"showerClick"};
  // The rows share one screen and build on each other, so they cannot be reordered or dropped
  // singly: "mask" is accepted because "shower" was, four rows earlier. A refused shower press
  // still gives its click, while the other buttons refuse in silence. The second shower adds
  // "clickSound" after "showerClick", which is how an accepted second pass differs from a refused
  // one in sound.
  const std::vector<Row> rows{
      {"mask first", By("OnMaskButtonClicked"), "", none},
      {"towel first", By("OnTowelButtonClicked"), "", none},
      {"shampoo first", By("OnShampooButtonClicked"), "", none},
      {"shower first", By("OnShowerButtonClicked"), "", click},
      {"soap", By("OnSoapButtonClicked"), "Soap", click},
      {"soap again", By("OnSoapButtonClicked"), "", none},
      {"mask before shower", By("OnMaskButtonClicked"), "", none},
      {"shower", By("OnShowerButtonClicked"), "Shower", click},
      {"shower before shampoo", By("OnShowerButtonClicked"), "", click},
      {"towel before mask", By("OnTowelButtonClicked"), "", none},
      {"mask", By("OnMaskButtonClicked"), "Brush", {"clickSound"}},
      {"shampoo before towel", By("OnShampooButtonClicked"), "", none},
      {"towel", By("OnTowelButtonClicked"), "Towel", {"clickSound"}},
      {"towel again", By("OnTowelButtonClicked"), "", none},
      {"shampoo", By("OnShampooButtonClicked"), "Bottle", {"praise"}},
      {"shampoo again", By("OnShampooButtonClicked"), "", none},
      // Taken now, the press would be used up by the shower still on its first pass.
      {"shower again before its first pass is over", By("OnShowerButtonClicked"), "", click},
      {"(the first pass ends)", [](SpaPanel*) { GameManagerVellin::Instance()->isFirstPassOfShowerDone = true; }, "", none},
      {"shower again", By("OnShowerButtonClicked"), "Shower", {"showerClick", "clickSound"}},
      {"shower a third time", By("OnShowerButtonClicked"), "", click},
  };
  const char* tools[] = {"Soap", "Shower", "Brush", "Towel", "Bottle", "Drop"};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.button);
    ClearAudio();
    // Tools of accepted rows are put away again so that every activation shows.
    for (const char* t : tools) Find(t)->SetActivation(false);
    row.press(spa);
    auto clips = Clips();
    std::replace_if(clips.begin(), clips.end(), IsPraise, std::string("praise"));
    EXPECT_EQ(clips, row.cues);
    for (const char* t : tools) EXPECT_EQ(Find(t)->activeFlag(), std::string(t) == row.tool) << t;
    // No completion handler runs in this test, so accepting a press must not change any colour;
    // turning the next button white is left to the end of a step.
    for (const char* b : {"MaskButton", "ShowerButton", "TowelButton", "ShampooButton"}) EXPECT_EQ(Colour(b), kGray) << b;
    EXPECT_EQ(Colour("SoapButton"), kSceneRed);
    Seconds(2);  // every cue has died away: the next row's are all heard
  }
  // After the last row each step has been accepted once, the second shower included, and it has a
  // flag of its own.
  EXPECT_TRUE(Flag(spa, "isSoapButtonClicked") && Flag(spa, "isShowerButtonClicked") && Flag(spa, "isMaskButtonClicked") &&
              Flag(spa, "isTowelButtonClicked") && Flag(spa, "isShampooButtonClicked") && Flag(spa, "isShowerAgainButtonClicked"));
}

TEST_F(SpaScreenTest, ShowerIsAcceptedWhileTheSoapIsStillUnfinished) {
  LoadScreen();
  By("OnSoapButtonClicked")(spa);
  Frames(1);
  // Three strokes are far from the 20 that finish the soap in the whole treatment below. The
  // shower still comes, because the order depends on which buttons were pressed and not on which
  // steps were completed. Its button stays gray for the same reason: the soap's completion has not
  // run.
  Strokes(Find("Soap"), "SoapZoneLayer/SoapZone", 3);
  By("OnShowerButtonClicked")(spa);
  EXPECT_TRUE(Find("Shower")->activeFlag());
  EXPECT_EQ(Colour("ShowerButton"), kGray);
}

// ---- The bar's entrance ---------------------------------------------------------------------

TEST_F(SpaScreenTest, SoapShowsTheBarAsItStandsLaterButtonsSlideItInEmpty) {
  LoadScreen();
  Object* bar = Find("Bar");
  Object* fill = Find("Bar/Frame/Fill");
  // Puts the bar and its fill into a state that no handler produces: hidden, displaced, double
  // size and 0.7 full. Whatever the screen resets then shows, and so does whatever it leaves
  // alone.
  auto scramble = [&] {
    bar->SetActivation(false);
    bar->localPosition = {500, 500, 0};
    bar->localScale = {2, 2, 1};
    fill->localScale = {1, 0.7f, 1};
  };
  scramble();
  By("OnSoapButtonClicked")(spa);
  EXPECT_TRUE(bar->activeFlag());
  EXPECT_EQ(bar->localPosition, (Vec3{500, 500, 0})) << "no entrance for the soap";
  // The soap press only makes the bar visible; the fill keeps its 0.7, where each later button
  // must empty it.
  EXPECT_EQ(fill->localScale.y, 0.7f);

  Flag(spa, "isShampooButtonClicked") = false;
  GameManagerVellin::Instance()->isFirstPassOfShowerDone = true;  // for the shower's second pass
  // The list follows the treatment order because a press out of turn would be refused and bring no
  // bar. The shower stands in it twice: the last entry is the second pass, accepted after the
  // shampoo.
  const std::vector<std::pair<const char*, std::function<void(SpaPanel*)>>> entrances{
      {"shower", By("OnShowerButtonClicked")}, {"mask", By("OnMaskButtonClicked")},
      {"towel", By("OnTowelButtonClicked")}, {"shampoo", By("OnShampooButtonClicked")},
      {"shower again", By("OnShowerButtonClicked")}};
  for (auto& [name, press] : entrances) {
    SCOPED_TRACE(name);
    scramble();
    press(spa);
    EXPECT_TRUE(bar->activeFlag());
    EXPECT_EQ(bar->localPosition, (Vec3{-1003, 0, 0}));
    EXPECT_EQ(bar->localScale, (Vec3{1, 1, 1}));
    EXPECT_EQ(fill->localScale, (Vec3{1, 0, 1}));
    // The slide covers 690 units, from -1003 to -313. At 0.25 s the bar must be strictly between
    // the two, whatever the easing; at 0.55 s it must have stopped exactly at its place. A bar set
    // there at once would fail the first check.
    Seconds(0.25f);
    EXPECT_GT(bar->localPosition.x, -1003);
    EXPECT_LT(bar->localPosition.x, -313);
    Seconds(0.3f);
    EXPECT_EQ(bar->localPosition, (Vec3{-313, 0, 0}));
  }
}

TEST_F(SpaScreenTest, SecondShowerRisesFromBelowAtFullSizeWhateverItsClosingLeft) {
  LoadScreen();
  // These five presses are needed only to unlock the second shower; no strokes are made.
  By("OnSoapButtonClicked")(spa);
  By("OnShowerButtonClicked")(spa);
  By("OnMaskButtonClicked")(spa);
  By("OnTowelButtonClicked")(spa);
  By("OnShampooButtonClicked")(spa);
  Object* shower = Find("Shower");
  shower->SetActivation(false);
  // This is the scale at which the closing tween ends. If the screen did not restore it, the
  // second shower would be active but invisible. The odd position likewise proves that the
  // entrance sets its own start, (394, -656), and does not go on from where the tool was left.
  shower->localScale = {0, 0, 1};
  shower->localPosition = {12, 34, 0};
  GameManagerVellin::Instance()->isFirstPassOfShowerDone = true;
  By("OnShowerButtonClicked")(spa);
  EXPECT_TRUE(shower->activeFlag());
  EXPECT_EQ(shower->localPosition, (Vec3{394, -656, 0}));
  EXPECT_EQ(shower->localScale, (Vec3{1, 1, 1}));
  Seconds(0.6f);
  EXPECT_EQ(shower->localPosition, (Vec3{394, 0, 0}));
}

// ---- Completion handlers --------------------------------------------------------------------

struct DoneCase {
  const char* name;
  // `gray` and `white` name the two buttons that change, and `cue` is the single clip expected;
  // all other buttons must stay as they were.
  std::function<void(SpaPanel*)> handler;
  const char* gray;
  const char* white;
  const char* cue;
};

class SpaCompletion : public SpaScreenTest, public ::testing::WithParamInterface<DoneCase> {};

TEST_P(SpaCompletion, GraysTheFinishedButtonWhitensTheNextAndSpeaks) {
  const DoneCase& c = GetParam();
  LoadScreen();
  Seconds(2.5f);  // past the soap voice
  // Start from every button in a third colour so that each change shows.
  const Color blue{0, 0, 1, 1};
  // Blue is neither the scene's colour nor one the handlers set. For the soap case the result must
  // be SoapButton gray, ShowerButton white and the other three still blue, so a handler that
  // repaints a button it should leave alone is caught.
  for (const char* b : {"SoapButton", "ShowerButton", "MaskButton", "TowelButton", "ShampooButton"})
    Find(std::string("ButtonBg/") + b)->FindComponent<SpriteWidget>()->SetColor(blue);
  ClearAudio();
  // The handler is called without any button having been pressed: completion does not look at the
  // order of presses.
  c.handler(spa);
  for (const char* b : {"SoapButton", "ShowerButton", "MaskButton", "TowelButton", "ShampooButton"})
    EXPECT_EQ(Colour(b), std::string(b) == c.gray ? kGray : std::string(b) == c.white ? kWhite : blue) << b;
  EXPECT_EQ(Clips(), std::vector<std::string>{c.cue});
}

// Each row's white button is the gray one of the next row, except at the end: the shampoo hands
// over to ShowerButton again, for the second pass.
INSTANTIATE_TEST_SUITE_P(
    Spa, SpaCompletion,
    ::testing::Values(DoneCase{"Soap", By("OnSoapOperationCompleted"), "SoapButton", "ShowerButton", "voiceUseShower"},
                      DoneCase{"Shower", By("OnShowerOperationCompleted"), "ShowerButton", "MaskButton", "showerEnd"},
                      DoneCase{"Mask", By("OnMaskOperationCompleted"), "MaskButton", "TowelButton", "voiceUseTowel"},
                      DoneCase{"Towel", By("OnTowelOperationCompleted"), "TowelButton", "ShampooButton",
                               "voiceUseShampoo"},
                      DoneCase{"Shampoo", By("OnShampooOperationCompleted"), "ShampooButton", "ShowerButton",
                               "voiceUseShower"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Shampoo drop ---------------------------------------------------------------------------

TEST_F(SpaScreenTest, DropComesWhenTheBottleHasPouredAndTheBottleClosesASecondLater) {
  LoadScreen();
  // This is the method the bottle's rotation tween calls when it ends, called directly here so
  // that the delay is measured from a known moment.
  spa->OnShampooDropActivated();
  EXPECT_TRUE(Find("Drop")->activeFlag());
  auto* closing = Find("Bottle")->FindComponent<ScaleTween>();
  // Checked at 0.9 s and 1.05 s to bracket the delay of one second. The tween is disabled in the
  // scene, so its being enabled shows that the closing has started.
  Seconds(0.9f);
  EXPECT_FALSE(closing->enabled());
  Seconds(0.15f);
  EXPECT_TRUE(closing->enabled()) << "DisableShampoo starts the bottle's closing";
}

TEST_F(SpaScreenTest, PressingTheDropShowsTheRubHint) {
  LoadScreen();
  spa->OnShampooDropActivated();
  Frames(1);
  // The tap goes through the drop's TouchBindings, so this also checks that the "@rubHint"
  // argument of the binding reaches the method as the object to show.
  Find("Drop")->localPosition = {0, 0, 0};
  Tap({0, 0});
  EXPECT_TRUE(Find("RubHint")->activeFlag());
}

// ---- Navigation -----------------------------------------------------------------------------

TEST_F(SpaScreenTest, BackAndNextWorkAtAnyStep) {
  LoadScreen("character_2", true);
  auto* menus = MenuManagerVellin::Instance();
  ASSERT_TRUE(Find("Spa")->activeFlag());
  ClearAudio();
  // The stack is character selection, then spa. Next puts the dress-up on top, PopMenu takes it
  // off again, and Back then removes the spa, leaving the selection. The soap is pressed in
  // between so that Back is tried with a treatment under way.
  spa->OnNextButtonPressed();
  EXPECT_EQ(menus->NavigationStackPeek(), GameState::Dressup);
  EXPECT_EQ(Clips(), std::vector<std::string>{"nextBtnSound"});
  menus->PopMenu();
  By("OnSoapButtonClicked")(spa);
  ClearAudio();
  spa->OnBackButtonPressed();
  EXPECT_EQ(menus->NavigationStackPeek(), GameState::CharacterSelectionPanel);
  EXPECT_FALSE(Find("Spa")->activeFlag());
  EXPECT_EQ(Clips(), std::vector<std::string>{"prevBtnSound"});
}

// ---- One whole spa, through the scene's bindings --------------------------------------------

TEST_F(SpaScreenTest, WholeTreatmentThroughTheSceneBindings) {
  // The menus are needed here because the final tap on the arrow has to lead to the dress-up.
  LoadScreen("character_1", true);
  Seconds(1.1f);
  auto tap = [&](const char* button) {
    // Taken from the world position, since the buttons hang under ButtonBg at (0, 450):
    // SoapButton, at -400 in its parent, is tapped at (-400, 450).
    Vec2 at = Find(std::string("ButtonBg/") + button)->WorldPosition();
    Tap(at);
  };
  // Soap.
  tap("SoapButton");
  ASSERT_TRUE(Find("Soap")->activeFlag());
  Frames(1);
  Strokes(Find("Soap"), "SoapZoneLayer/SoapZone", 20);
  // Long enough for the closing tween of 0.2 s, whose end calls the completion handler. Without
  // this wait the colours below would not have changed yet.
  Seconds(0.4f);
  EXPECT_EQ(Colour("SoapButton"), kGray);
  EXPECT_EQ(Colour("ShowerButton"), kWhite);
  EXPECT_EQ(Count(world, "voiceUseShower"), 1);
  // Shower, first pass.
  tap("ShowerButton");
  ASSERT_TRUE(Find("Shower")->activeFlag());
  // Lets the half-second entrance finish before the strokes start; a tool still being moved by its
  // tween would not stay where Stroke puts it.
  Seconds(0.6f);
  Strokes(Find("Shower"), "ShowerZoneLayer/ShowerZone", 20);
  Seconds(0.4f);
  EXPECT_EQ(Colour("MaskButton"), kWhite);
  EXPECT_EQ(Count(world, "showerEnd"), 2) << "the shower's own end cue and the screen's";
  // The pass flag is set some time after the last stroke, and the second shower is refused until
  // then.
  Seconds(3);
  EXPECT_TRUE(game->isFirstPassOfShowerDone);
  // Face mask.
  tap("MaskButton");
  Seconds(0.6f);
  Strokes(Find("Brush"), "BrushZoneLayer/BrushZone", 20);
  Seconds(0.4f);
  EXPECT_EQ(Colour("TowelButton"), kWhite);
  // Towel.
  tap("TowelButton");
  Seconds(0.6f);
  // The towel is counted in the shower's zone and needs seven strokes, not 20; by the last one the
  // mask layer has gone from alpha 1 to exactly 0.
  Strokes(Find("Towel"), "ShowerZoneLayer/ShowerZone", 7);
  Seconds(0.4f);
  EXPECT_EQ(Alpha("MaskLayer"), 0.0f);
  EXPECT_EQ(Colour("ShampooButton"), kWhite);
  // Shampoo: the bottle pours, the drop comes, the bottle closes.
  tap("ShampooButton");
  Seconds(0.6f);
  Object* bottle = Find("Bottle");
  // The centre of the shampoo zone. One frame of contact starts the pouring, and the 0.6 s that
  // follow cover the rotation of 0.5 s, whose end brings the drop.
  bottle->localPosition = {300, 300, 0};
  Frames(1);
  Seconds(0.6f);
  ASSERT_TRUE(Find("Drop")->activeFlag()) << "the rotation's end brought the drop";
  // The bottle closes one second after the drop came and shrinks for 0.2 s, so it is gone about
  // 1.7 s after pouring began; the waits add up to 1.9 s.
  Seconds(1.3f);
  EXPECT_EQ(bottle->localScale.x, 0.0f);
  Strokes(Find("Drop"), "ShampooZoneLayer/ShampooZone", 20);
  // Covers the drop's fade of 0.2 s, whose end reports the shampoo as completed.
  Seconds(0.5f);
  EXPECT_FALSE(Find("Drop")->activeFlag());
  EXPECT_EQ(Colour("ShampooButton"), kGray);
  EXPECT_EQ(Colour("ShowerButton"), kWhite);
  // Shower, second pass: one touch, then it runs by itself.
  tap("ShowerButton");
  Seconds(0.6f);
  EXPECT_EQ(Find("Shower")->localPosition, (Vec3{394, 0, 0}));
  Stroke(Find("Shower"), "ShowerZoneLayer/ShowerZone");
  // No further strokes are made: after the one touch the shower fills the bar and closes on its
  // own within this time. The next wait lets the button background move from y 450 to -1000 and
  // the arrow appear.
  Seconds(6.2f);
  EXPECT_FALSE(Find("Shower")->activeFlag());
  EXPECT_EQ(FillHeight(), 1.0f);
  Seconds(0.6f);
  EXPECT_EQ(Find("ButtonBg")->localPosition, (Vec3{0, -1000, 0}));
  ASSERT_TRUE(Find("RightArrow")->activeFlag());
  ClearAudio();
  Tap({800, -300});
  EXPECT_EQ(Clips(), std::vector<std::string>{"nextBtnSound"});
  EXPECT_EQ(MenuManagerVellin::Instance()->NavigationStackPeek(), GameState::Dressup);
  // Turns each error logged during the whole run into a failure of its own, so a problem that
  // changes none of the states checked above still shows.
  for (auto& e : log.Texts(LogLevel::Error)) ADD_FAILURE() << e;
}

// ---- Scene data with pieces missing ---------------------------------------------------------

TEST_F(SpaScreenTest, AScreenWithoutReferencesDoesNothingAndDoesNotCrash) {
  // Two degrees of emptiness: "Spa" has no references at all, while "Spa2" has a bar, but one with
  // neither a fill nor a slide tween of its own.
  LoadSpa(R"({ "id": "spa", "name": "Spa", "components": [ { "class": "SpaPanel", "fields": { "state": "Spa" } } ] },
      { "id": "bar", "name": "Bar" },
      { "id": "spa2", "name": "Spa2", "components": [ { "class": "SpaPanel", "fields": { "progressBar": "@bar" } } ] })",
          false, spa_test::Managers(R"("selectedCharacter": "character_1")"));
  // Must come after the load, because the screens reset this flag when they start; the second
  // shower press in the list depends on it.
  GameManagerVellin::Instance()->isFirstPassOfShowerDone = true;
  for (const char* name : {"Spa", "Spa2"}) {
    auto* panel = Find(name)->FindComponent<SpaPanel>();
    // The handlers run in treatment order, so the first round takes the accepted path of each
    // button; the second round repeats them with the flags already set and takes the refusing one.
    for (int round = 0; round < 2; ++round)
      for (auto press : {By("OnSoapButtonClicked"), By("OnShowerButtonClicked"), By("OnMaskButtonClicked"),
                         By("OnTowelButtonClicked"), By("OnShampooButtonClicked"),
                         By("OnShowerButtonClicked"), By("OnSoapOperationCompleted"),
                         By("OnShowerOperationCompleted"), By("OnMaskOperationCompleted"),
                         By("OnTowelOperationCompleted"), By("OnShampooOperationCompleted"),
                         By("OnShampooDropActivated"), By("DisableShampoo"), By("OnSpaFinished")})
        press(panel);
    panel->ActivateIndicatorToRubDrop(nullptr);
  }
  // Gives delayed actions, such as the soap voice and the bottle's closing, time to run against
  // the missing references too.
  Seconds(2);
  EXPECT_TRUE(Flag(Find("Spa")->FindComponent<SpaPanel>(), "isShowerAgainButtonClicked"));
  EXPECT_EQ(Find("Bar")->localPosition, (Vec3{-313, 0, 0})) << "a bar without a fill still slides in";
  EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

}  // namespace
