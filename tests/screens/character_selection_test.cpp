// Choosing a girl: the key is stored, the selection voice starts before the next-button cue, and
// the game goes on to the spa; Back returns to the main menu.
#include "tests/screens/screen_fixture.h"

using namespace screens_test;
using Clips = std::vector<std::string>;
using States = std::vector<GameState>;

namespace {
class CharacterSelection : public ScreenTest {
 protected:
  void SetUp() override {
    Load(MainMenuSceneJson());
    Frames(2);
    TapAt("Main/Play");
    Seconds(SoundManager::kEffectClear);  // the Play button's sound has begun long enough ago
    ClearCues();
  }
};

class ChoosingAGirl : public CharacterSelection, public testing::WithParamInterface<content::Girl> {};
}  // namespace

TEST_P(ChoosingAGirl, StoresHerKeyAndGoesOnToTheSpa) {
  TapAt(std::string("Chars/") + GetParam().object);
  EXPECT_EQ(game()->selectedCharacter, GetParam().key);
  EXPECT_EQ(Stack(), (States{GameState::MainMenuPanel, GameState::CharacterSelectionPanel, GameState::Spa}));
  EXPECT_EQ(Cues(), (Clips{"voiceCharacterSelection", "nextBtnSound"}));
  EXPECT_FALSE(Active("Chars"));
}

INSTANTIATE_TEST_SUITE_P(CharacterSelection, ChoosingAGirl,
                         testing::ValuesIn(content::Girls().begin(), content::Girls().end()),
                         [](const auto& info) { return std::string(info.param.key); });

// Next before any choice goes on with no girl stored; after a choice it keeps the last one.
TEST_F(CharacterSelection, NextKeepsWhateverWasChosenLast) {
  TapAt("Chars/Next");
  EXPECT_EQ(game()->selectedCharacter, "");
  EXPECT_EQ(Stack().back(), GameState::Spa);

  menus()->PopMenuToState(GameState::CharacterSelectionPanel);
  TapAt("Chars/Girl3");
  menus()->PopMenuToState(GameState::CharacterSelectionPanel);
  TapAt("Chars/Next");
  EXPECT_EQ(game()->selectedCharacter, "character_3");
}

TEST_F(CharacterSelection, BackPlaysThePreviousCueAndShowsTheMainMenu) {
  TapAt("Chars/Back");
  EXPECT_EQ(Cues(), (Clips{"prevBtnSound"}));
  EXPECT_EQ(Stack(), (States{GameState::MainMenuPanel}));
  EXPECT_TRUE(Active("Main"));
  EXPECT_FALSE(Active("Chars"));
}

// Left alone, the selection shows only slow movements: it asks for the calm pace while it shows,
// and the screen after it does not inherit it.
TEST_F(CharacterSelection, AsksForTheCalmPaceOnlyWhileItShows) {
  Frames(1);
  EXPECT_TRUE(world.calmPaceAsked());
  TapAt("Chars/Next");
  Seconds(1.5f);
  ASSERT_EQ(Stack().back(), GameState::Spa);
  EXPECT_FALSE(Active("Chars"));
  EXPECT_FALSE(world.calmPaceAsked());
}
