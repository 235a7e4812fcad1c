// The tool contact controllers: strokes, completion, cues and timers, on small spa scenes.
#include <gtest/gtest.h>

#include "core/game_manager_vellin.h"
#include "platform/ui/tween.h"
#include "platform/ui/widgets.h"
#include "spa/tool_controllers.h"
#include "tests/spa/spa_fixture.h"

using namespace eng;
using namespace eng::ui;
using spa_test::Count;
using spa_test::ClipsPlayedOnce;

namespace {

// A tool standing away from the zones, inactive like every tool until the screen brings it in.
std::string Tool(const std::string& cls, const std::string& fields, const std::string& extra = "",
                 const std::string& children = "") {
  // The controller is written second, after the BoxShape, and tests here read it as
  // components()[1], so nothing may go in front of it. The extra text lands inside the components
  // array right after the controller and must bring its own leading comma; children are a bare
  // comma-separated list. The tool rests at (0, -450).
  return R"({ "id": "tool", "name": "Tool", "active": false, "position": [0, -450], "components": [
      { "class": "BoxShape", "fields": { "size": [50, 50] } },
      { "class": ")" + cls + R"(", "fields": { )" + fields + R"( } })" + extra + R"( ],
      "children": [ )" + children + " ] }";
}
// Starts with a comma because it is pasted behind the controller's object. The tween is disabled
// in the scene, so finding it enabled later shows that the controller started it, and a scale of
// 0.5 shows that it ran to its end.
const char* kClosing = R"(,
      { "class": "ScaleTween", "enabled": false, "fields": { "from": [1, 1, 1], "to": [0.5, 0.5, 1], "duration": 0.5 } })";
// Takes the place of the scale tween for the drop. It lasts 0.2 s, a little less than the 0.25 s
// after which the drop is switched off, so the fade can finish first.
const char* kFade = R"(,
      { "class": "AlphaTween", "enabled": false, "fields": { "from": 1, "to": 0, "duration": 0.2 } })";
// The @ names are ids of objects in the same scene, so a scene using these fields needs both the
// hand and the bar's fill.
const char* kRefs = R"("handIndicator": "@hand", "pbFill": "@fill")";

// One row per rubbing tool. The tests share one body and branch on these values, so a tool that
// behaves differently needs a new flag here rather than a test of its own.
struct RubCase {
  const char* cls;
  const char* zone;        // path of the tool's own zone
  const char* cue;         // clip of the contact cue ("" for none)
  // Compared with the second value ClipsPlayedOnce gives for the cue, the scale it was played
  // with.
  float cueScale;
  bool cueOnEveryContact;  // before the tag test
  // Whether completion also slides the bar back; of the three rubbing tools only the brush expects
  // it.
  bool reversesBar;
  bool fades;              // the drop fades out and goes; the others close with their scale tween
};

// Runs the same stroke tests on the soap, the brush and the shampoo drop. The controllers are
// reached by class name through the registry, so the tests need no C++ type for each row.
class RubbingTools : public spa_test::SpaWorld, public ::testing::WithParamInterface<RubCase> {
 protected:
  void SetUp() override {
    const RubCase& c = GetParam();
    LoadSpa(spa_test::Bar() + ",\n" + spa_test::Hand() + ",\n" + spa_test::Zones() + ",\n" +
            Tool(c.cls, kRefs, c.fades ? kFade : kClosing));
    tool = Find("Tool");
    // Bringing the tool in plays its appearance cue. The frame lets that happen and ClearAudio
    // then drops it, so the tests count contact sounds only.
    tool->SetActivation(true);
    Frames(1);
    ClearAudio();
  }
  // Reads the completion flag by field name from the live component. The cast is unchecked, so it
  // holds only while the field stays a bool with this name and the controller stays at index 1.
  bool Done() {
    auto* info = Registry::Get().Find(GetParam().cls);
    bool* stop = static_cast<bool*>(info->FindField("stopOnTriggerEnter")->address(*tool->components()[1]));
    return *stop;
  }
  // Same lookup as Done(), for the float that sums the strokes.
  float Counter() {
    auto* info = Registry::Get().Find(GetParam().cls);
    return *static_cast<float*>(info->FindField("counter")->address(*tool->components()[1]));
  }
  Object* tool = nullptr;
};

// Builds the expected sum by the same repeated float addition as the controller, which is why
// exact equality works. Computing i * 0.05f instead could round differently and fail without any
// change in behaviour.
TEST_P(RubbingTools, TwentiethStrokeOfItsZoneCompletesWithFloatSums) {
  const RubCase& c = GetParam();
  float sum = 0;
  for (int i = 1; i <= 19; ++i) {
    Stroke(tool, c.zone);
    sum += 0.05f;
    ASSERT_FALSE(Done()) << "stroke " << i;
    EXPECT_EQ(Counter(), sum);
    EXPECT_EQ(FillHeight(), sum) << "the fill follows the counter";
  }
  // Cuts the zone path at the slash to get its layer: "SoapZoneLayer/SoapZone" gives
  // "SoapZoneLayer". After 19 strokes the layer must still be short of full.
  EXPECT_LT(Alpha(std::string(c.zone).substr(0, std::string(c.zone).find('/'))), 1.0f);
  Stroke(tool, c.zone);
  sum += 0.05f;
  EXPECT_TRUE(Done());
  EXPECT_GT(Counter(), 1.0f) << "twenty float steps of 0.05 land a rounding step above 1";
  EXPECT_EQ(Counter(), sum);
  EXPECT_EQ(FillHeight(), 1.0f) << "completion shows the bar exactly full";
  EXPECT_FALSE(Find("Hand")->FindComponent<TextureWidget>()->enabled());
  EXPECT_TRUE(Find("Hand")->activeFlag()) << "the hand's picture is disabled, the hand itself stays";
  Frames(2);
  EXPECT_EQ(BarSlidBack(), c.reversesBar);
}

// A stroke takes two frames, about 0.033 s, so the clock starts one frame past completion. The
// first wait ends near 0.07 s and the second near 0.12 s, either side of the 0.1 s limit.
TEST_P(RubbingTools, ClosesAfterATenthOfASecondAndCompletesOnlyOnce) {
  const RubCase& c = GetParam();
  Strokes(tool, c.zone, 20);  // the last stroke's entry frame completed, its exit frame ran since
  Object* bar = Find("Bar");
  Seconds(0.05f);
  EXPECT_TRUE(bar->activeFlag());
  Seconds(0.05f);
  EXPECT_FALSE(bar->activeFlag()) << "0.1 s after completion the bar is put away";
  if (c.fades) {
    // The fade began at 0.1 s and is first seen here about 0.02 s old. Another 0.2 s makes it
    // about 0.22 s, still before the drop goes; 0.1 s more passes 0.25 s.
    EXPECT_TRUE(tool->FindComponent<AlphaTween>()->enabled());
    Seconds(0.2f);
    EXPECT_TRUE(tool->activeFlag());
    Seconds(0.1f);
    EXPECT_FALSE(tool->activeFlag()) << "the drop goes 0.25 s after its fade began";
    return;
  }
  EXPECT_TRUE(tool->FindComponent<ScaleTween>()->enabled());
  // Longer than the 0.5 s closing tween, so the scale has settled on its end value.
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(tool->localScale.x, 0.5f);

  // Strokes after completion still count, past 1, and the layer stays clamped at 1.
  bar->SetActivation(true);
  // The expected value adds 0.05f three times from left to right, as three strokes do; adding
  // 0.15f at once could round to another float.
  float before = Counter();
  Strokes(tool, c.zone, 3);
  EXPECT_EQ(Counter(), before + 0.05f + 0.05f + 0.05f);
  EXPECT_EQ(FillHeight(), 1.0f) << "the fill stays inside its bar";
  EXPECT_EQ(Alpha(std::string(c.zone).substr(0, std::string(c.zone).find('/'))), 1.0f);
  // The bar was switched on again by hand. A second completion would put it away after 0.1 s, so
  // its still being there after half a second shows that none ran.
  Seconds(0.5f);
  EXPECT_TRUE(bar->activeFlag()) << "the completion steps never run a second time";
}

// Separates tools that sound on contact with anything from those that check the tag first. The
// foreign zone must give one cue for the brush and the drop and none for the soap, and must leave
// the counter alone in every case.
TEST_P(RubbingTools, CuesBeforeOrAfterTheTagTest) {
  const RubCase& c = GetParam();
  Stroke(tool, "OtherLayer/Other");
  EXPECT_TRUE(log.Contains("Item is Other"));
  EXPECT_EQ(Counter(), 0.0f) << "another tag is not counted";
  EXPECT_EQ(Count(world, c.cue), c.cueOnEveryContact ? 1 : 0);
  ClearAudio();
  Seconds(1);  // the rub of the first contact has died away (a rub sounds once at a time)
  Stroke(tool, c.zone);
  auto shots = ClipsPlayedOnce(world);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].first, c.cue);
  EXPECT_FLOAT_EQ(shots[0].second, c.cueScale);
}

// The name generator keeps what stands before "Collider", so "ShampooDropColliderController"
// becomes "ShampooDrop". Test names must be unique and free of punctuation, so a new class needs a
// distinct prefix.
INSTANTIATE_TEST_SUITE_P(
    Spa, RubbingTools,
    ::testing::Values(RubCase{"SoapColliderController", "SoapZoneLayer/SoapZone", "soapRubbing", 0.25f, false, false, false},
                      RubCase{"BrushColliderController", "BrushZoneLayer/BrushZone", "faceMask", 0.35f, true, true, false},
                      RubCase{"ShampooDropColliderController", "ShampooZoneLayer/ShampooZone", "shampooRubbing", 0.15f,
                              true, false, true}),
    [](const auto& info) { return std::string(info.param.cls).substr(0, std::string(info.param.cls).find("Collider")); });

// ---- Appearance cues ------------------------------------------------------------------------

class ToolAppearance : public spa_test::SpaWorld, public ::testing::WithParamInterface<const char*> {};

// Loads no zones, so no contact sound can mix with the appearance cue. The praise for the drop may
// be any of four clips, so the test accepts each of them but still demands exactly one sound.
TEST_P(ToolAppearance, SoundsWhenTheToolFirstComesInTheDropWithAPraiseVoice) {
  std::string cls = GetParam();
  LoadSpa(spa_test::Bar() + ",\n" + spa_test::Hand() + ",\n" + Tool(cls, kRefs));
  EXPECT_TRUE(ClipsPlayedOnce(world).empty()) << "an inactive tool is silent";
  Find("Tool")->SetActivation(true);
  Frames(1);
  auto shots = ClipsPlayedOnce(world);
  ASSERT_EQ(shots.size(), 1u);
  if (cls == "ShampooDropColliderController")
    EXPECT_TRUE(shots[0].first == "voiceGreat" || shots[0].first == "voiceNice" || shots[0].first == "voiceWellDone" ||
                shots[0].first == "voiceYouMadeit")
        << shots[0].first;
  else
    EXPECT_EQ(shots[0].first, "itemAppearFromBottom");
  // Switching off and on again gives the cue a second chance to play. The audio is not cleared in
  // between, so the count must stay at the one from the first activation.
  Find("Tool")->SetActivation(false);
  Find("Tool")->SetActivation(true);
  Frames(1);
  EXPECT_EQ(ClipsPlayedOnce(world).size(), 1u) << "only the first activation sounds";
}

INSTANTIATE_TEST_SUITE_P(Spa, ToolAppearance,
                         ::testing::Values("SoapColliderController", "BrushColliderController",
                                           "TowelColliderController", "ShowerColliderController",
                                           "ShampooColliderController", "ShampooDropColliderController"),
                         [](const auto& info) { return std::string(info.param).substr(0, std::string(info.param).find("Collider")); });

// ---- Towel ----------------------------------------------------------------------------------

class TowelStrokes : public spa_test::SpaWorld {
 protected:
  // Extra fields are appended inside the controller's fields and need a leading comma. The scene
  // names the class TowelColliderController, while the code reaches it as WipingController and can
  // read its fields directly.
  WipingController* LoadTowel(const std::string& extraFields = "") {
    LoadSpa(spa_test::Bar() + ",\n" + spa_test::Hand() + ",\n" + spa_test::Zones(1) + R"(,
      { "id": "maskLayer", "name": "MaskLayer", "components": [ { "class": "Panel", "fields": { "alpha": 1 } } ] },
      )" + Tool("TowelColliderController", std::string(kRefs) + R"(, "maskPanel": "@maskLayer")" + extraFields, kClosing));
    Find("Tool")->SetActivation(true);
    Frames(1);
    ClearAudio();
    return Find("Tool")->FindComponent<WipingController>();
  }
};

// Six strokes of 0.15 take the mask from 1 to about 0.1 and leave the towel unfinished. The
// seventh would take it to about -0.05, which shows as 0. Mask and sum are stepped separately
// because their rounding differs.
TEST_F(TowelStrokes, SeventhStrokeOfPointFifteenWipesTheMaskAway) {
  auto* towel = LoadTowel();
  Object* tool = Find("Tool");
  float mask = 1, sum = 0;
  for (int i = 1; i <= 6; ++i) {
    Stroke(tool, "ShowerZoneLayer/ShowerZone");
    mask -= 0.15f;
    sum += 0.15f;
    ASSERT_FALSE(towel->stopOnTriggerEnter) << "stroke " << i;
  }
  EXPECT_EQ(Alpha("MaskLayer"), mask);
  EXPECT_GT(Alpha("MaskLayer"), 0.1f) << "six float steps leave the mask a rounding step above 0.1";
  EXPECT_EQ(towel->counter, sum);
  EXPECT_EQ(FillHeight(), sum);
  EXPECT_EQ(Alpha("ShowerZoneLayer"), mask) << "she dries as the towel wipes";
  Stroke(tool, "ShowerZoneLayer/ShowerZone");
  EXPECT_TRUE(towel->stopOnTriggerEnter);
  EXPECT_EQ(Alpha("MaskLayer"), 0.0f) << "clamped at empty";
  EXPECT_EQ(FillHeight(), 1.0f);
  Frames(2);
  EXPECT_TRUE(BarSlidBack()) << "the towel sends the bar back";
  EXPECT_TRUE(ClipsPlayedOnce(world).empty()) << "the towel plays nothing on contact";
  // Past the 0.1 s after completion at which the bar is put away and the closing tween starts.
  Seconds(0.15f);
  EXPECT_FALSE(Find("Bar")->activeFlag());
  EXPECT_TRUE(tool->FindComponent<ScaleTween>()->enabled());
  Seconds(0.5f);
  EXPECT_EQ(Alpha("ShowerZoneLayer"), 0.0f) << "the towel leaves her dry";
}

// A mask never painted is wiped at the first stroke: she is dried all the same.
TEST_F(TowelStrokes, DriesHerWhenThereWasNoMaskToWipe) {
  auto* towel = LoadTowel();
  // Completion follows the mask and not the counter: with the mask already at 0, one stroke worth
  // 0.15 is enough to finish.
  Find("MaskLayer")->FindComponent<Panel>()->SetAlpha(0);
  Stroke(Find("Tool"), "ShowerZoneLayer/ShowerZone");
  EXPECT_TRUE(towel->stopOnTriggerEnter);
  Seconds(0.6f);
  EXPECT_EQ(Alpha("ShowerZoneLayer"), 0.0f);
}

// With a step of 0.25, three strokes leave a quarter of the mask and the fourth empties it. The
// soap zone and the untagged-for-towel zone are tried first, to show that neither moves the
// counter nor the mask.
TEST_F(TowelStrokes, StepComesFromTheSceneAndOnlyTheShowerZoneCounts) {
  auto* towel = LoadTowel(R"(, "VALUE": 0.25)");
  Object* tool = Find("Tool");
  Stroke(tool, "SoapZoneLayer/SoapZone");
  Stroke(tool, "OtherLayer/Other");
  EXPECT_EQ(towel->counter, 0.0f);
  EXPECT_EQ(Alpha("MaskLayer"), 1.0f);
  Strokes(tool, "ShowerZoneLayer/ShowerZone", 3);
  EXPECT_FALSE(towel->stopOnTriggerEnter);
  Stroke(tool, "ShowerZoneLayer/ShowerZone");
  EXPECT_TRUE(towel->stopOnTriggerEnter);
}

// ---- Shower ---------------------------------------------------------------------------------

class ShowerPasses : public spa_test::SpaWorld {
 protected:
  // The order of the children matters: the water must be child 1, behind Head, because the
  // controller switches it by index. The lather's tween and the arrow start switched off, so the
  // second pass can be seen turning them on.
  void SetUp() override {
    LoadSpa(spa_test::Bar() + ",\n" + spa_test::Hand() + ",\n" + spa_test::Zones() + R"(,
      { "id": "face", "name": "FaceLayer", "components": [ { "class": "Panel", "fields": { "alpha": 1 } } ] },
      { "id": "arrow", "name": "RightArrow", "active": false },
      { "id": "buttons", "name": "ButtonBg", "position": [250, -420] },
      { "id": "lather", "name": "ShampooOnHead", "components": [ { "class": "Panel" },
          { "class": "AlphaTween", "enabled": false, "fields": { "from": 1, "to": 0, "duration": 1 } } ] },
      )" + Tool("ShowerColliderController", std::string(kRefs) + R"(, "facePanel": "@face", "rightArrow": "@arrow",
                "buttonBg": "@buttons", "shampooOnHead": "@lather")",
              kClosing, R"({ "name": "Head" }, { "name": "Water" })"));
    tool = Find("Tool");
    shower = tool->FindComponent<TwoPassController>();
    game = GameManagerVellin::Instance();
    tool->SetActivation(true);
    Frames(1);
    ClearAudio();
  }
  // The first pass up to FirstPassDone, with the shower at full size again for the second.
  void FinishFirstPass() {
    // Twenty strokes complete the pass. The closing follows 0.1 s later and FirstPassDone 3 s
    // after that, about 3.1 s in all, which the 3.5 s wait covers.
    Strokes(tool, "ShowerZoneLayer/ShowerZone", 20);
    Seconds(3.5f);
    ASSERT_TRUE(game->isFirstPassOfShowerDone);
    tool->localScale = {1, 1, 1};
    // The closing put the bar away, so it is brought back with an empty fill; the second pass is
    // then measured from zero.
    Find("Bar")->SetActivation(true);
    Find("Bar/Frame/Fill")->localScale = {1, 0, 1};
    ClearAudio();
  }
  Object* tool = nullptr;
  TwoPassController* shower = nullptr;
  GameManagerVellin* game = nullptr;
};

// The face layer loses 0.05 a stroke while the counter gains as much, so 19 strokes leave it near
// 0.05. The fill equals the counter up to the last stroke, and only completion drops it to 0.
TEST_F(ShowerPasses, FirstPassCountsWashesTheFaceAndEmptiesTheBarAtCompletion) {
  float face = 1;
  for (int i = 1; i <= 19; ++i) {
    Stroke(tool, "ShowerZoneLayer/ShowerZone");
    face -= 0.05f;
    ASSERT_FALSE(shower->stopOnTriggerEnter) << "stroke " << i;
  }
  // Mirrors the clamp at zero, should the repeated subtraction ever end below it.
  EXPECT_EQ(Alpha("FaceLayer"), face < 0 ? 0 : face);
  EXPECT_EQ(FillHeight(), shower->counter);
  Stroke(tool, "ShowerZoneLayer/ShowerZone");
  EXPECT_TRUE(shower->stopOnTriggerEnter);
  EXPECT_EQ(FillHeight(), 0.0f) << "the shower empties the bar where the rubbing tools fill it";
  EXPECT_EQ(Alpha("ShowerZoneLayer"), 1.0f);
  EXPECT_FALSE(Find("Hand")->FindComponent<TextureWidget>()->enabled());
  Frames(2);
  EXPECT_TRUE(BarSlidBack());
  // Every contact asks for the water's sound, but one copy plays at a time: 20 strokes in 0.67 s
  // are heard as the 0.62 s sound played twice, not 20 piled up.
  EXPECT_EQ(Count(world, "showerLoop"), 2);
  EXPECT_EQ(Count(world, "showerEnd"), 0);
}

// Checks sit on both sides of each timer: about 0.07 s and 0.12 s after completion for the
// closing, then about 2.95 s and 3.2 s for FirstPassDone, which is due at 3.1 s.
TEST_F(ShowerPasses, FirstPassEndsOnItsTimers) {
  Strokes(tool, "ShowerZoneLayer/ShowerZone", 20);  // completed one frame ago
  Seconds(0.05f);
  EXPECT_TRUE(Find("Tool/Water")->activeFlag());
  EXPECT_EQ(Count(world, "showerEnd"), 0);
  Seconds(0.05f);  // PlayReverseTween, 0.1 s after completion
  EXPECT_FALSE(Find("Tool/Water")->activeFlag());
  EXPECT_FALSE(Find("Bar")->activeFlag());
  EXPECT_TRUE(tool->FindComponent<ScaleTween>()->enabled());
  EXPECT_EQ(Count(world, "showerEnd"), 1);
  EXPECT_EQ(FillHeight(), 0.0f);
  EXPECT_TRUE(Find("Tool/Head")->activeFlag()) << "only child 1 is the water";

  // Strokes in the three seconds before FirstPassDone are still first-pass strokes.
  tool->localScale = {1, 1, 1};
  // The counter is already just above 1 here, so one more stroke raises it further while the fill
  // stops at 1. The second pass must not start, since the game manager's flag is not set yet.
  float counter = shower->counter;
  Stroke(tool, "ShowerZoneLayer/ShowerZone");
  EXPECT_EQ(shower->counter, counter + 0.05f);
  EXPECT_EQ(FillHeight(), 1.0f) << "the fill follows the counter again, up to full";
  EXPECT_FALSE(shower->isSecondTimeShowerDone);
  Seconds(2.8f);  // just under 3 s after PlayReverseTween
  EXPECT_FALSE(game->isFirstPassOfShowerDone);
  Seconds(0.25f);
  EXPECT_TRUE(game->isFirstPassOfShowerDone);
  EXPECT_EQ(Count(world, "showerEnd"), 1);
}

// Once the first pass is marked done, a single touch of the shower zone hands over to timers: the
// bar fills in 5 s, and after 6 s the tool goes, the arrow appears, and the bar and buttons slide
// away.
TEST_F(ShowerPasses, SecondPassStartsOnOneTouchAndRunsOnItsTimers) {
  FinishFirstPass();
  float counter = shower->counter;
  Stroke(tool, "OtherLayer/Other");
  EXPECT_FALSE(shower->isSecondTimeShowerDone) << "another tag does not start it";
  EXPECT_EQ(Count(world, "showerLoop"), 1) << "the shower sounds on every contact";
  Stroke(tool, "ShowerZoneLayer/ShowerZone");  // entry frame starts the pass
  EXPECT_TRUE(shower->isSecondTimeShowerDone);
  EXPECT_EQ(shower->counter, counter) << "the second pass does not count strokes";
  EXPECT_TRUE(Find("Tool/Water")->activeFlag());
  EXPECT_TRUE(Find("ShampooOnHead")->FindComponent<AlphaTween>()->enabled());
  Strokes(tool, "ShowerZoneLayer/ShowerZone", 3);
  EXPECT_EQ(shower->counter, counter) << "further contacts change nothing";

  // A fill that takes 5 s stands at about 0.96 here, hence the bounds of 0.9 and 1. The next 0.25
  // s carries it past the end.
  Seconds(4.7f);  // about 4.9 s into the pass
  EXPECT_LT(FillHeight(), 1.0f);
  EXPECT_GT(FillHeight(), 0.9f);
  Seconds(0.25f);
  EXPECT_EQ(FillHeight(), 1.0f) << "the bar fills by itself in 5 s";
  EXPECT_TRUE(tool->activeFlag());
  EXPECT_FALSE(Find("RightArrow")->activeFlag());
  Seconds(1.0f);  // past 6 s
  EXPECT_FALSE(tool->activeFlag());
  EXPECT_TRUE(Find("RightArrow")->activeFlag());
  // Time for the slides that begin when the shower goes. The buttons keep their x of 250 and only
  // drop from -420 to -1000.
  Seconds(0.6f);
  EXPECT_EQ(Find("Bar")->localPosition, (Vec3{-1313, 0, 0}));
  EXPECT_EQ(Find("ButtonBg")->localPosition, (Vec3{250, -1000, 0}));
}

// ---- Shampoo bottle -------------------------------------------------------------------------

class ShampooBottle : public spa_test::SpaWorld {};

TEST_F(ShampooBottle, PoursOnItsFirstShampooContactOnly) {
  // The position tween is given no end points, so the place checked later must come from the
  // controller. The cap is a child with a picture, which the pour hides.
  LoadSpa(spa_test::Bar() + ",\n" + spa_test::Hand() + ",\n" + spa_test::Zones() + ",\n" +
          Tool("ShampooColliderController", kRefs, std::string(kClosing) + R"(,
      { "class": "PositionTween", "enabled": false },
      { "class": "RotationTween", "enabled": false, "fields": { "from": [0, 0, 0], "to": [0, 0, 120], "duration": 0.5 } })",
               R"({ "name": "Cap", "components": [ { "class": "TextureWidget" } ] })"));
  Object* tool = Find("Tool");
  auto* bottle = tool->FindComponent<PouringController>();
  tool->SetActivation(true);
  Frames(1);
  ClearAudio();

  // Contacts with other tags are written to the log but must not use up the one pour.
  Stroke(tool, "OtherLayer/Other");
  Stroke(tool, "SoapZoneLayer/SoapZone");
  EXPECT_FALSE(bottle->stopOnTriggerEnter);
  EXPECT_TRUE(log.Contains("Item is Other"));
  EXPECT_TRUE(log.Contains("Item is SoapZone"));

  // The tool is placed by hand because Stroke would take it back to (0, -450) and disturb the
  // movement into the pouring place.
  tool->localPosition = {300, 300, 0};  // onto the shampoo zone, and stay
  Frames(1);
  EXPECT_TRUE(log.Contains("Item is ShampooZone"));
  EXPECT_TRUE(bottle->stopOnTriggerEnter);
  EXPECT_FALSE(Find("Tool/Cap")->FindComponent<TextureWidget>()->enabled());
  EXPECT_TRUE(tool->FindComponent<RotationTween>()->enabled());
  // The turn lasts 0.5 s and must have switched itself off by now; the move lasts 1 s, so it is
  // checked only after 1.1 s in all.
  Seconds(0.6f);
  EXPECT_FALSE(tool->FindComponent<RotationTween>()->enabled());
  Seconds(0.5f);
  EXPECT_EQ(tool->localPosition, (Vec3{178, 265, 0})) << "moved into the pouring place over 1 s";

  // Another shampoo contact: logged, nothing else.
  Stroke(tool, "ShampooZoneLayer/ShampooZone");
  // After the stroke the bottle is back at its resting place. A second pour would turn the tween
  // on again and pull the bottle away from there.
  EXPECT_FALSE(tool->FindComponent<RotationTween>()->enabled());
  EXPECT_EQ(tool->localPosition, (Vec3{0, -450, 0})) << "no second pour tween";
  EXPECT_EQ(bottle->counter, 0.0f);
  EXPECT_TRUE(ClipsPlayedOnce(world).empty()) << "the bottle plays nothing on contact";
  EXPECT_EQ(FillHeight(), 0.0f);
}

// ---- Scene data with pieces missing ---------------------------------------------------------

class ToolsOnThinScenes : public spa_test::SpaWorld, public ::testing::WithParamInterface<const char*> {};

// A fill that is a root (no bar above it), a zone whose parent has no panel, a tool without
// tweens, children or a hint hand: strokes count what they can and nothing crashes.
TEST_P(ToolsOnThinScenes, MissingPiecesAreSkipped) {
  std::string cls = GetParam();
  // The soap zones are replaced by one under a bare parent and one with no parent, and the rest of
  // Zones() is kept by cutting its text at BrushZoneLayer. If that text is not found word for
  // word, substr throws, so the fixture's spelling matters here.
  LoadSpa(R"(
      { "id": "fill", "name": "LooseFill" },
      { "name": "Bare", "children": [ { "name": "Zone", "tag": "soap_collider", "position": [-600, 300],
          "components": [ { "class": "BoxShape", "fields": { "isSensor": true, "size": [100, 100] } } ] } ] },
      { "name": "Orphan", "tag": "soap_collider", "position": [-900, 300],
          "components": [ { "class": "BoxShape", "fields": { "isSensor": true, "size": [100, 100] } } ] },
      )" + spa_test::Zones().substr(spa_test::Zones().find("{ \"name\": \"BrushZoneLayer\"")) + ",\n" +
          Tool(cls, R"("pbFill": "@fill")"));
  Object* tool = Find("Tool");
  tool->SetActivation(true);
  Frames(1);
  // One stroke more than the twenty a 0.05 step needs, so completion is reached wherever the scene
  // allows it.
  for (const char* zone : {"Bare/Zone", "Orphan", "BrushZoneLayer/BrushZone", "ShowerZoneLayer/ShowerZone",
                           "ShampooZoneLayer/ShampooZone"})
    Strokes(tool, zone, 21);
  auto* comp = tool->components()[1].get();
  // The timer methods are also called directly, in case completion never scheduled them on this
  // scene. No class needs to have them all: FindMethod gives null for a missing one and it is
  // skipped.
  for (const char* method : {"PlayReverseTween", "HideIndicator", "ActivateIndicator", "FirstPassDone", "RemoveShower",
                             "DeactivateShampooDrop"})
    if (auto* m = comp->classInfo()->FindMethod(method)) m->call(*comp, nullptr);
  // Outlasts the longest timer, the 6 s of the shower's second pass, so late callbacks also run on
  // the thin scene. The front() below is evaluated only when the check fails, when the list cannot
  // be empty.
  Seconds(7);
  EXPECT_TRUE(log.Texts(LogLevel::Error).empty()) << log.Texts(LogLevel::Error).front();
}

INSTANTIATE_TEST_SUITE_P(Spa, ToolsOnThinScenes,
                         ::testing::Values("SoapColliderController", "BrushColliderController",
                                           "TowelColliderController", "ShowerColliderController",
                                           "ShampooColliderController", "ShampooDropColliderController"),
                         [](const auto& info) { return std::string(info.param).substr(0, std::string(info.param).find("Collider")); });

// A plain test on a parameterised fixture: it has no parameter, so it must not call GetParam.
TEST_F(ToolsOnThinScenes, SoapOnAZoneWithoutAPanelCountsButCannotComplete) {
  LoadSpa(spa_test::Bar() + ",\n" + spa_test::Hand() + R"(,
      { "name": "Bare", "children": [ { "name": "Zone", "tag": "soap_collider", "position": [-600, 300],
          "components": [ { "class": "BoxShape", "fields": { "isSensor": true, "size": [100, 100] } } ] } ] },
      )" + Tool("SoapColliderController", kRefs));
  Object* tool = Find("Tool");
  tool->SetActivation(true);
  Frames(1);
  // 25 strokes of 0.05 bring the counter to about 1.25, yet the tool stays unfinished, because
  // completion depends on the layer's alpha and this zone's parent has no panel. The fill follows
  // the counter and stops at 1.
  Strokes(tool, "Bare/Zone", 25);
  auto* soap = tool->FindComponent<RubbingController>();
  EXPECT_FALSE(soap->stopOnTriggerEnter);
  EXPECT_GT(soap->counter, 1.2f);
  EXPECT_EQ(FillHeight(), 1.0f);
  EXPECT_EQ(Count(world, "soapRubbing"), 2) << "25 strokes in 0.83 s: the 0.5 s rub, once at a time";
}

}  // namespace
