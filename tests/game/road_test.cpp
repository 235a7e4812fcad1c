// The whole road of one game on the shipped scene, touched where things are drawn.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/game_fixture.h"

using namespace eng;
using testing_support::GameTest;

namespace {
// Two tests play the "main" scene by tapping live objects by name, both starting from
// ConsentAndPlay. One goes through a whole game and into a second one, the other through the menu
// bar, the rating panel and the quit question. Each tap needs the screen that the tap before it
// left, so the steps cannot be reordered. Results are read from the navigation stack, layer
// alphas, button colours, settings and recorded audio.
const Color kWhite{1, 1, 1, 1};
const Color kGray{0.5f, 0.5f, 0.5f, 1};

class Road : public GameTest {
 protected:
  void ConsentAndPlay() {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_EQ(Top(), GameState::MainMenuPanel);
    ASSERT_NE(Live("ConsentPopup"), nullptr) << "the consent popup shows on a first run";
    TapOn("OkButton");
    // The default of -1 keeps a key that was never written from passing as consent.
    EXPECT_EQ(world.settings().GetInt("GDPRInit", -1), 1);
    EXPECT_EQ(Live("ConsentPopup"), nullptr);
    TapOn("PlayButton");
    ASSERT_EQ(Top(), GameState::CharacterSelectionPanel);
  }
};
}  // namespace

TEST_F(Road, OneWholeGameAsAChildPlaysIt) {
  ConsentAndPlay();
  TapOn("Girl2");
  ASSERT_EQ(Top(), GameState::Spa);
  EXPECT_EQ(gm()->selectedCharacter, "character_2");
  Seconds(1.5f);

  // Each step fills its layer on her and hands over to the next button.
  ASSERT_NO_FATAL_FAILURE(PlaySpaSteps([&](const spa::table::Step& step) {
    const std::string id = step.id;
    if (id == "soap") {
      EXPECT_GE(PanelAlpha("SudsLayer"), 1.0f);
      // Looks through the log lines kept so far, not just the soap's; ADD_FAILURE does not stop,
      // so each warning or error is listed.
      for (auto& l : log.lines)
        if (l.level != LogLevel::Info) ADD_FAILURE() << l.text;
      EXPECT_EQ(SpriteColor("button_shower"), kWhite);
      EXPECT_EQ(SpriteColor("button_soap"), kGray);
    } else if (id == "shower") {
      EXPECT_GE(PanelAlpha("WaterLayer"), 1.0f);
      // For a two-pass tool PlaySpaStep has already polled this flag for up to 20 x 0.25 = 5
      // seconds, so no wait is needed here.
      EXPECT_TRUE(gm()->isFirstPassOfShowerDone);
      EXPECT_EQ(SpriteColor("button_mask"), kWhite);
      auto heard = testing_support::RecordedAudio(world)->Heard();
      EXPECT_NE(std::find(heard.begin(), heard.end(), "voiceApplyFaceMask"), heard.end()) << "the next step is spoken";
    } else if (id == "mask") {
      EXPECT_GE(PanelAlpha("MaskLayer"), 1.0f);
      EXPECT_EQ(SpriteColor("button_towel"), kWhite);
    } else if (id == "towel") {
      EXPECT_LE(PanelAlpha("MaskLayer"), 0.1f);
      EXPECT_EQ(SpriteColor("button_shampoo"), kWhite);
    } else if (id == "shampoo") {
      EXPECT_GE(PanelAlpha("LatherLayer"), 1.0f) << "the bottle poured, the drop was rubbed in";
      // The shower's button lights a second time, because shower_again follows.
      EXPECT_EQ(SpriteColor("button_shower"), kWhite);
    } else if (id == "shower_again") {
      // Second pass: one touch, then the shower finishes on its own.
      ASSERT_NE(Live("RightArrow"), nullptr) << "the right arrow shows when the spa is done";
    }
  }));
  TapOn("RightArrow");
  ASSERT_EQ(Top(), GameState::Dressup);
  Seconds(1);

  // Cell3 is looked up among live objects, so the category must be opened first; the same name
  // then gives necklace_3 in one and shoes_3 in another.
  for (const char* cat : {"Cat_dress", "Cat_crown", "Cat_earing", "Cat_necklace", "Cat_shoes"}) {
    TapOn(cat);
    Seconds(1.5f);
    TapOn("Cell3");
    Seconds(0.5f);
  }
  auto* necklace = MustFind("NecklaceLayer")->FindComponent<ui::TextureWidget>();
  ASSERT_TRUE(necklace->picture());
  EXPECT_EQ(necklace->picture()->name, "necklace_3");
  auto* shoes = MustFind("ShoesLayer")->FindComponent<ui::TextureWidget>();
  ASSERT_TRUE(shoes->picture());
  EXPECT_EQ(shoes->picture()->name, "shoes_3");
  // The clothes are found by position, so reordering the children of Character breaks this check.
  EXPECT_FALSE(MustFind("Character")->ChildAt(1)->activeFlag()) << "a dress hides the everyday clothes";
  TapOn("RightArrow");
  Seconds(1.5f);
  ASSERT_NE(Live("EndGamePanel"), nullptr);
  // The end panel shows over the dress-up without pushing a state of its own.
  EXPECT_EQ(Top(), GameState::Dressup);
  TapOn("PlayAgain");
  ASSERT_EQ(Top(), GameState::CharacterSelectionPanel);

  // A second game with another girl starts a fresh spa.
  TapOn("Girl3");
  ASSERT_EQ(Top(), GameState::Spa);
  EXPECT_EQ(gm()->selectedCharacter, "character_3");
  // The first game filled this layer to 1, so exactly 0 shows nothing carried over.
  EXPECT_EQ(PanelAlpha("SudsLayer"), 0.0f);
}

TEST_F(Road, MenuBarBackKeyAndRatePanel) {
  ConsentAndPlay();
  TapOn("Girl1");
  ASSERT_EQ(Top(), GameState::Spa);
  // Sound off and on through the menu bar's row.
  TapOn("MenuButton");
  Seconds(0.5f);
  TapOn("spaSound");
  EXPECT_EQ(world.audio().ListenerVolume(), 0.0f);
  TapOn("spaSound");
  EXPECT_EQ(world.audio().ListenerVolume(), 1.0f);
  // The row is still open after the sound taps, so MenuButton is not tapped again.
  TapOn("spaReplay");
  EXPECT_EQ(Top(), GameState::CharacterSelectionPanel);
  TapOn("Girl1");
  TapOn("MenuButton");
  Seconds(0.5f);
  TapOn("spaHome");
  // The second main-menu start of the run opens the rate-the-game panel.
  EXPECT_EQ(Stack(), (std::vector<GameState>{GameState::MainMenuPanel, GameState::Feedback}));
  Seconds(0.6f);
  TapOn("Later");
  Seconds(1.2f);
  // Comparing the whole stack, not just its top, also catches a state left underneath.
  EXPECT_EQ(Stack(), (std::vector<GameState>{GameState::MainMenuPanel}));
  // The back key asks before quitting; No keeps playing.
  BackKey();
  EXPECT_EQ(Top(), GameState::Quit);
  Seconds(0.6f);  // the panel grows in
  TapOn("No");
  Seconds(1.2f);
  EXPECT_EQ(Stack(), (std::vector<GameState>{GameState::MainMenuPanel}));
  EXPECT_FALSE(testing_support::RecordedApp(world)->quitRequested);
  TapOn("PlayButton");
  EXPECT_EQ(Top(), GameState::CharacterSelectionPanel);
}
