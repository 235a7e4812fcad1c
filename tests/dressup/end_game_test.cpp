// The end-of-game panel: at its first showing it hides the arrows, fades the frame in from
// nothing and praises the girl; its button starts again at the character selection.
#include "dressup/end_game_decoration_panel.h"
#include "platform/runtime/registry.h"
#include "platform/ui/tween.h"
#include "platform/ui/widgets.h"
#include "tests/screens/screen_fixture.h"

using namespace screens_test;
using Clips = std::vector<std::string>;
using States = std::vector<GameState>;

namespace {
// Notes the frame's alpha at the moment the frame is activated.
struct AlphaAtActivation : eng::Behaviour {
  float seen = -1;
  void OnActivated() override { seen = sceneObject().FindComponent<eng::ui::TextureWidget>()->alpha(); }
};

class EndGame : public ScreenTest {
 protected:
  void SetUp() override {
    testing_support::RegisterOnce([] { eng::Registry::Get().Add<AlphaAtActivation>("AlphaAtActivation"); });
    Load(DressupSceneJson());
    Frames(1);
    menus()->PushMenu(GameState::Spa);
    menus()->PushMenu(GameState::Dressup);
    Frames(1);
    probe = Find("Dressup/EndGame/Frame")->AttachNew<AlphaAtActivation>();
    Seconds(SoundManager::kPraiseGap);  // the screen's own praise is long past
    ClearCues();
  }
  AlphaAtActivation* probe = nullptr;
  eng::ui::TextureWidget* frame() { return Find("Dressup/EndGame/Frame")->FindComponent<eng::ui::TextureWidget>(); }
};
}  // namespace

TEST_F(EndGame, SetUpHidesTheArrowsFadesTheFrameInFromNothingAndPraises) {
  ASSERT_FLOAT_EQ(frame()->alpha(), 1.0f) << "the scene's frame is opaque";
  TapAt("Dressup/NextButton");  // shows the panel; its set-up runs on its first frame
  Frames(1);
  EXPECT_FALSE(Active("Dressup/NavigationArrows"));
  EXPECT_TRUE(Active("Dressup/EndGame/Frame"));
  EXPECT_FLOAT_EQ(probe->seen, 0.0f) << "alpha 0 before the frame is shown";
  auto* fade = Find("Dressup/EndGame/Frame")->FindComponent<eng::ui::AlphaTween>();
  EXPECT_TRUE(fade->enabled() && fade->playingForward());
  EXPECT_LT(frame()->alpha(), 0.1f);

  // The next button's cue and the panel's praise, a moment after the button's sound; the screen's
  // end voice, asked for 0.1 s after the press, waits until the praise has been spoken (one voice
  // at a time).
  Seconds(SoundManager::kEffectClear + 0.05f);
  Clips cues = Cues();
  ASSERT_EQ(cues.size(), 2u);
  EXPECT_EQ(cues[0], "nextBtnSound");
  EXPECT_TRUE(IsPraise(cues[1])) << cues[1];
  Seconds(0.8f);
  cues = Cues();
  ASSERT_EQ(cues.size(), 3u);
  EXPECT_EQ(cues[2], "voiceEndGame");

  Seconds(0.3f);
  EXPECT_FLOAT_EQ(frame()->alpha(), 1.0f);
  // The delayed call at one second has run and changed nothing.
  EXPECT_EQ(Cues().size(), 3u);
  EXPECT_FALSE(Active("Dressup/NavigationArrows"));
  EXPECT_FALSE(Find("Dressup/EndGame")->FindComponent<EndGameDecorationPanel>()->HasPendingCalls());
  EXPECT_TRUE(Errors().empty());
  EXPECT_EQ(Stack().back(), GameState::Dressup);
}

TEST_F(EndGame, ButtonStartsAgainAtTheCharacterSelection) {
  TapAt("Dressup/NextButton");
  Seconds(1.5f);
  ClearCues();
  TapAt("Dressup/EndGame/Eat");
  EXPECT_EQ(Stack(), (States{GameState::CharacterSelectionPanel}));
  EXPECT_EQ(Cues(), (Clips{"nextBtnSound"}));
}

// A panel whose scene lacks its arrows and frame still comes up, praises and leaves.
TEST_F(EndGame, MissingArrowsAndFrameAreSkipped) {
  auto* panel = Find("Dressup/EndGame")->FindComponent<EndGameDecorationPanel>();
  panel->navigationArrows = nullptr;
  panel->frame = nullptr;
  Find("Dressup/EndGame")->SetActivation(true);
  Frames(1);
  ASSERT_EQ(Cues().size(), 1u);
  EXPECT_TRUE(IsPraise(Cues()[0]));
  EXPECT_TRUE(Active("Dressup/NavigationArrows"));
}
