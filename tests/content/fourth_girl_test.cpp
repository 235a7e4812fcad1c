// The road through tests/content/fourth_girl/, a content root that adds a fourth girl made of
// the other girls' pictures and a seventh spa step made of existing pictures and sounds: this
// binary carries that root's content tables and spa table and plays the scene the generator
// wrote from it, so she and the step come from the content alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/content_tables.h"
#include "spa/spa_steps_table.h"
#include "spa/tool_controllers.h"
#include "tests/game/game_fixture.h"

using namespace eng;
using testing_support::GameTest;

namespace {

class FourthGirl : public GameTest {
 protected:
  FourthGirl() { world.SetSceneFolder(FOURTH_GIRL_SCENES); }

  std::string Shows(Object* o) {
    auto* widget = o ? o->FindComponent<ui::TextureWidget>() : nullptr;
    return widget && widget->picture() ? widget->picture()->name : "";
  }

  void ExpectOnlyInfoLines() {
    for (auto& l : log.lines)
      if (l.level != LogLevel::Info) ADD_FAILURE() << l.text;
  }
};

TEST_F(FourthGirl, IsChosenBathedInTheSpaAndDressed) {
  ASSERT_EQ(content::Girls().size(), 4u) << "this binary carries the fixture's tables";
  ASSERT_NO_FATAL_FAILURE(ToSpa("Girl4"));
  EXPECT_EQ(gm()->selectedCharacter, "character_4");
  Seconds(1.5f);
  EXPECT_EQ(Shows(MustFind("Character")), "character_3_spa");
  EXPECT_EQ(Shows(MustFind("Character")->ChildAt(0)), "character_2_blink");
  EXPECT_EQ(Shows(MustFind("SoapBubble")), "girl_1_soap_bubble");

  // The spa's steps on her, in the order its buttons ask for them: the content's seven, the
  // nail polish (the brush's picture, the mask's sounds) before the shower's second pass.
  ASSERT_EQ(spa::table::Steps().size(), 7u) << "this binary carries the fixture's spa";
  const std::map<std::string, std::function<bool()>> layerDone{
      {"soap", [&] { return PanelAlpha("SudsLayer") >= 1; }},
      {"shower", [&] { return PanelAlpha("WaterLayer") >= 1; }},
      {"mask", [&] { return PanelAlpha("MaskLayer") >= 1; }},
      {"towel", [&] { return PanelAlpha("MaskLayer") <= 0.1f; }},
      {"shampoo", [&] { return PanelAlpha("LatherLayer") >= 1; }},
      {"polish", [&] { return PanelAlpha("NailsLayer") >= 1; }},
      {"shower_again", [&] { return Live("RightArrow") != nullptr; }}};
  std::vector<std::string> played;
  ASSERT_NO_FATAL_FAILURE(PlaySpaSteps([&](const spa::table::Step& step) {
    played.push_back(step.id);
    ASSERT_TRUE(layerDone.count(step.id)) << step.id;
    EXPECT_TRUE(layerDone.at(step.id)()) << step.id << " did not finish on her";
    if (played.back() != "polish") return;
    // It counted a stroke for every entry into her nails' zones and ended no sooner than the
    // table's count (the rest of the swipe that ended it still counts), and its end handed over
    // to the shower's second pass.
    auto* polish = MustFind("NailPolish")->FindComponent<ToolController>();
    EXPECT_EQ(polish->tool().strokes, 20);
    EXPECT_GE(polish->counter + 1e-4f, float(polish->tool().strokes) * polish->tool().stroke);
    EXPECT_TRUE(polish->Ended());
    EXPECT_EQ(SpriteColor("button_mask"), (eng::Color{0.5f, 0.5f, 0.5f, 1})) << "both mask-pictured buttons are over";
    EXPECT_EQ(SpriteColor("button_shower"), (eng::Color{1, 1, 1, 1})) << "the shower is next";
    auto heard = testing_support::RecordedAudio(world)->Heard();
    EXPECT_NE(std::find(heard.begin(), heard.end(), "faceMask"), heard.end()) << "the brush's rub was heard";
  }));
  EXPECT_EQ(played, (std::vector<std::string>{"soap", "shower", "mask", "towel", "shampoo", "polish", "shower_again"}));
  TapOn("RightArrow");
  ASSERT_EQ(Top(), GameState::Dressup);
  Seconds(1);

  // The dress-up shows her pictures, her everyday clothes and her own hair, and dresses her.
  Object* her = MustFind("Character");
  ASSERT_NE(her, nullptr);
  EXPECT_EQ(Shows(her), "character_2_dressup");
  EXPECT_EQ(Shows(her->ChildAt(1)), "base_outfit_1");
  EXPECT_EQ(Shows(MustFind("HairFrontLayer")), "hair_4_5_front");
  TapOn("Cat_dress");
  Seconds(1.5f);
  TapOn("Cell3");
  Seconds(0.5f);
  EXPECT_EQ(Shows(MustFind("DressLayer")), "dress_3");
  EXPECT_FALSE(her->ChildAt(1)->activeFlag()) << "the dress hides her everyday clothes";
  TapOn("Cat_hair");
  Seconds(1.5f);
  TapOn("Cell1");
  Seconds(0.5f);
  EXPECT_EQ(Shows(MustFind("HairFrontLayer")), "hair_1_5_front") << "a style keeps her colour";
  TapOn("RightArrow");
  Seconds(1.5f);
  EXPECT_NE(Live("EndGamePanel"), nullptr);
  ExpectOnlyInfoLines();
}

// The other girls are still where the content puts them, each choosing herself.
TEST_F(FourthGirl, EveryGirlOfTheContentIsChosenByHerPicture) {
  ASSERT_NO_FATAL_FAILURE(StartGame());
  TapOn("OkButton");
  TapOn("PlayButton");
  for (const content::Girl& girl : content::Girls()) {
    SCOPED_TRACE(girl.key);
    ASSERT_EQ(Top(), GameState::CharacterSelectionPanel);
    TapOn(girl.object);
    ASSERT_EQ(Top(), GameState::Spa);
    EXPECT_EQ(gm()->selectedCharacter, girl.key);
    EXPECT_EQ(Shows(MustFind("Character")), girl.spa);
    TapOn("MenuButton");
    Seconds(0.5f);
    TapOn("spaReplay");
  }
  ExpectOnlyInfoLines();
}

}  // namespace
