// The road through tests/content/fourth_girl/, a content root that adds a fourth girl made of
// the other girls' pictures: this binary carries that root's content tables and plays the scene
// the generator wrote from it, so she comes from the content alone.
#include <gtest/gtest.h>

#include <string>

#include "core/content_tables.h"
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

  // One treatment: its button, then the tool rubbed over her until its layer says it is done.
  void Treat(const std::string& button, const std::string& tool, Vec2 where, float halfWidth,
             const std::function<bool()>& done, float dy = 40) {
    SCOPED_TRACE(tool);
    TapOn(button);
    Object* o = MustFind(tool);
    ASSERT_NE(o, nullptr);
    Frames(30);
    RubUntil(o, where, halfWidth, done, 80, dy);
    EXPECT_TRUE(done()) << tool << " did not finish on her";
    Seconds(0.8f);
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

  // The spa's steps on her, in the order its buttons ask for them.
  Treat("button_soap", "Soap", At(287, 610), 110, [&] { return PanelAlpha("SudsLayer") >= 1; });
  Treat("button_shower", "Shower", At(287, 500), 130, [&] { return PanelAlpha("WaterLayer") >= 1; }, 120);
  Seconds(3.5f);  // the first pass ends and the shower closes
  EXPECT_TRUE(gm()->isFirstPassOfShowerDone);
  Treat("button_mask", "Brush", At(287, 340), 70, [&] { return PanelAlpha("MaskLayer") >= 1; }, 30);
  Treat("button_towel", "Towel", At(287, 500), 130, [&] { return PanelAlpha("MaskLayer") <= 0.1f; }, 120);
  TapOn("button_shampoo");
  Object* bottle = MustFind("ShampooBottle");
  ASSERT_NE(bottle, nullptr);
  Frames(30);
  Rub(bottle, {At(287, 225)}, 10);
  Seconds(2.5f);
  Object* drop = MustFind("ShampooDrop");
  ASSERT_NE(drop, nullptr) << "the bottle poured a drop on her";
  RubUntil(drop, At(287, 225), 80, [&] { return PanelAlpha("LatherLayer") >= 1; }, 80, 25);
  EXPECT_GE(PanelAlpha("LatherLayer"), 1.0f);
  Seconds(1.5f);
  TapOn("button_shower");
  Object* shower = MustFind("Shower");
  ASSERT_NE(shower, nullptr);
  Seconds(0.8f);
  Rub(shower, {At(287, 500), At(200, 500), At(380, 500)});
  Seconds(6.5f);
  ASSERT_NE(Live("RightArrow"), nullptr) << "the spa is done with her";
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
