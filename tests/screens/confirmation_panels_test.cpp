// The quit question, the rate-the-game panel and the yes/no popup: each shrinks itself away and
// does its step when the animation has had time to run; a second press while closing is ignored.
#include "platform/ui/tween.h"
#include "tests/screens/screen_fixture.h"

using namespace screens_test;
using Clips = std::vector<std::string>;
using States = std::vector<GameState>;

namespace {
class ConfirmationPanels : public ScreenTest {
 protected:
  void Open(const std::string& bundle = "com.studio.princessspa") {
    Load(MainMenuSceneJson("Objects", bundle));
    Frames(2);
  }
  void OpenQuit() {
    Open();
    BackKey();
    Seconds(0.5f);  // the panel has grown in
    ClearCues();
  }
  void OpenFeedback(const std::string& bundle = "com.studio.princessspa") {
    Open(bundle);
    TapAt("Main/FeedbackButton");
    ASSERT_EQ(Stack(), (States{GameState::MainMenuPanel, GameState::Feedback}));
    Seconds(0.5f);
    ClearCues();
  }
  eng::ui::ScaleTween* ScaleOf(const std::string& path) { return Find(path)->FindComponent<eng::ui::ScaleTween>(); }
};
}  // namespace

TEST_F(ConfirmationPanels, QuitNoShrinksThePanelAndPopsItOneSecondLater) {
  OpenQuit();
  TapAt("Quit/No");
  EXPECT_TRUE(ScaleOf("Quit")->enabled());
  EXPECT_FALSE(ScaleOf("Quit")->playingForward());
  EXPECT_EQ(Cues(), (Clips{"clickSound"}));

  Seconds(0.9f);
  EXPECT_EQ(Stack(), (States{GameState::MainMenuPanel, GameState::Quit}));
  EXPECT_TRUE(game()->isQuitPopupActive);
  Seconds(0.2f);
  EXPECT_EQ(Stack(), (States{GameState::MainMenuPanel}));
  EXPECT_FALSE(game()->isQuitPopupActive);
  EXPECT_FALSE(Active("Quit"));
  EXPECT_EQ(Cues(), (Clips{"clickSound", "popupAppearanceSound"}));
}

TEST_F(ConfirmationPanels, QuitYesClicksAndEndsTheApp) {
  OpenQuit();
  TapAt("Quit/Yes");
  EXPECT_EQ(Cues(), (Clips{"clickSound"}));
  EXPECT_TRUE(testing_support::RecordedApp(world)->quitRequested);
}

// A child taps No, or Later, twice: one click, one pop, and the main menu stays on the stack.
// The panel can then be opened and closed again as new.
struct DoublePressCase {
  const char* name;
  const char* button;
  GameState state;
};
class DoublePress : public ConfirmationPanels, public testing::WithParamInterface<DoublePressCase> {};

TEST_P(DoublePress, SecondPressBeforeThePopIsIgnored) {
  Open();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    if (GetParam().state == GameState::Quit)
      BackKey();
    else
      TapAt("Main/FeedbackButton");
    ASSERT_EQ(Stack(), (States{GameState::MainMenuPanel, GetParam().state}));
    Seconds(0.5f);
    const std::string panelPath = std::string(GetParam().button).substr(0, std::string(GetParam().button).find('/'));
    EXPECT_FLOAT_EQ(Find(panelPath)->localScale.x, 1.0f) << "grown in again on every show";
    ClearCues();
    TapAt(GetParam().button);
    Seconds(0.3f);
    TapAt(GetParam().button);
    Seconds(1.0f);
    EXPECT_EQ(Stack(), (States{GameState::MainMenuPanel}));
    EXPECT_EQ(Cues(), (Clips{"clickSound", "popupAppearanceSound"}));
    Seconds(1.0f);
    EXPECT_EQ(Stack(), (States{GameState::MainMenuPanel}));
  }
  EXPECT_TRUE(Errors().empty()) << Errors().front();
  EXPECT_FALSE(game()->isQuitPopupActive);
}

INSTANTIATE_TEST_SUITE_P(ConfirmationPanels, DoublePress,
                         testing::Values(DoublePressCase{"QuitNo", "Quit/No", GameState::Quit},
                                         DoublePressCase{"FeedbackLater", "Feedback/Later", GameState::Feedback}),
                         [](const auto& info) { return std::string(info.param.name); });

// The back key closes the rate panel before Later's pop has run: Later's pop is dropped with the
// panel, and the main menu beneath does not act on the same press (no quit question).
TEST_F(ConfirmationPanels, PanelClosedByTheBackKeyDropsItsPendingPop) {
  OpenFeedback();
  TapAt("Feedback/Later");
  BackKey();
  EXPECT_EQ(Stack(), (States{GameState::MainMenuPanel}));
  Seconds(1.5f);
  EXPECT_EQ(Stack(), (States{GameState::MainMenuPanel}));
  EXPECT_FALSE(Active("Quit"));
  EXPECT_FALSE(game()->isQuitPopupActive);
  EXPECT_TRUE(Errors().empty());
}

// However the quit question closes, Play works again on the main menu beneath.
struct QuitCloseCase {
  const char* name;
  bool pressNo;
  float beforeBack;  // seconds after No (or after the question grew in) before the back key; < 0: none
};
class QuitQuestionCloses : public ConfirmationPanels, public testing::WithParamInterface<QuitCloseCase> {};

TEST_P(QuitQuestionCloses, AndTheMainMenuTakesPlayAgain) {
  const QuitCloseCase& c = GetParam();
  OpenQuit();
  if (c.pressNo) TapAt("Quit/No");
  if (c.beforeBack >= 0) {
    Seconds(c.beforeBack);
    BackKey();
  }
  Seconds(1.5f);
  ASSERT_EQ(Stack(), (States{GameState::MainMenuPanel}));
  EXPECT_FALSE(game()->isQuitPopupActive);
  TapAt("Main/Play");
  EXPECT_EQ(Stack(), (States{GameState::MainMenuPanel, GameState::CharacterSelectionPanel}));
}

INSTANTIATE_TEST_SUITE_P(ConfirmationPanels, QuitQuestionCloses,
                         testing::Values(QuitCloseCase{"Back", false, 0}, QuitCloseCase{"NoThenBackAtOnce", true, 0},
                                         QuitCloseCase{"NoThenBackBeforeItsPop", true, 0.25f},
                                         QuitCloseCase{"NoAlone", true, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConfirmationPanels, LaterPopsTheRatePanelThenPlaysThePopupCue) {
  OpenFeedback();
  TapAt("Feedback/Later");
  EXPECT_FALSE(ScaleOf("Feedback")->playingForward());
  Seconds(0.9f);
  EXPECT_EQ(Stack().back(), GameState::Feedback);
  Seconds(0.2f);
  EXPECT_EQ(Stack(), (States{GameState::MainMenuPanel}));
  EXPECT_EQ(Cues(), (Clips{"clickSound", "popupAppearanceSound"}));
  EXPECT_TRUE(testing_support::RecordedApp(world)->openedUrls.empty());
}

// Yes and No both lead to the store page, and only when the identifier is set, through the
// grown-up's gate (which pops up with its cue); the panel stays.
struct StoreCase {
  const char* name;
  const char* button;
  const char* bundle;
  std::vector<std::string> urls;
  Clips cues;
};
class StorePage : public ConfirmationPanels, public testing::WithParamInterface<StoreCase> {};

TEST_P(StorePage, OpensOnlyWithABundleIdThroughTheGateAndLeavesThePanelUp) {
  OpenFeedback(GetParam().bundle);
  TapAt(GetParam().button);
  EXPECT_TRUE(testing_support::RecordedApp(world)->openedUrls.empty());
  EXPECT_EQ(Cues(), GetParam().cues);
  EXPECT_EQ(Gate()->isOpen(), !GetParam().urls.empty());
  if (Gate()->isOpen()) PassGate();
  EXPECT_EQ(testing_support::RecordedApp(world)->openedUrls, GetParam().urls);
  Seconds(1.5f);
  EXPECT_EQ(Stack().back(), GameState::Feedback);
}

const std::vector<std::string> kPage{"market://details?id=com.studio.princessspa"};
INSTANTIATE_TEST_SUITE_P(
    ConfirmationPanels, StorePage,
    testing::Values(StoreCase{"YesWithId", "Feedback/Yes", "com.studio.princessspa", kPage, {"clickSound", "popupAppearanceSound"}},
                    StoreCase{"NoWithId", "Feedback/No", "com.studio.princessspa", kPage, {"popupAppearanceSound", "clickSound"}},
                    StoreCase{"YesWithoutId", "Feedback/Yes", "", {}, {"clickSound"}},
                    StoreCase{"NoWithoutId", "Feedback/No", "", {}, {"clickSound"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The yes/no popup over a gameplay panel ------------------------------------------------------
namespace {
std::string PopupScene() {
  std::string objects =
      StubMenuJson("chars", "CharacterSelectionPanel") + ", " + StubMenuJson("spa", "Spa") + R"(,
      { "id": "play", "name": "GamePlay" },
      { "id": "popup", "name": "Popup", "components": [
          { "class": "PopupPanel", "fields": { "state": "Settings", "gamePlayPanel": "@play" } },
          { "class": "ScaleTween", "enabled": false, "fields": { "from": [0.2, 0.2, 1], "to": [1, 1, 1] } } ],
        "children": [ )" + ButtonJson("Yes", -200, 0, "popup", "OnYesButtonClicked") + ", " +
      ButtonJson("No", 200, 0, "popup", "OnNoButtonClicked") + " ] }";
  return SceneJson(R"("@chars", "@spa")", objects, R"("initialState": "CharacterSelectionPanel", "isPopupActive": true)");
}
}  // namespace

TEST_F(ConfirmationPanels, PopupHidesTheGameplayPanelAndNoShowsItAgainWithTheStackUntouched) {
  Load(PopupScene());
  Frames(1);
  menus()->PushMenu(GameState::Spa);
  EXPECT_FALSE(Active("GamePlay"));
  EXPECT_EQ(Cues(), (Clips{"popupAppearanceSound"}));
  ClearCues();

  TapAt("Popup/No");
  TapAt("Popup/No");  // ignored: the popup is already closing
  EXPECT_FALSE(game()->isPopupActive);
  EXPECT_FALSE(Find("Popup")->FindComponent<eng::ui::ScaleTween>()->playingForward());
  Seconds(1.4f);
  EXPECT_TRUE(Active("Popup"));
  Seconds(0.15f);
  EXPECT_FALSE(Active("Popup"));
  EXPECT_TRUE(Active("GamePlay"));
  EXPECT_EQ(Stack(), (States{GameState::CharacterSelectionPanel, GameState::Spa}));
  EXPECT_EQ(Cues(), (Clips{"clickSound"}));
}

TEST_F(ConfirmationPanels, PopupYesGoesBackToTheCharacterSelection) {
  Load(PopupScene());
  Frames(1);
  menus()->PushMenu(GameState::Spa);
  ClearCues();
  TapAt("Popup/Yes");
  EXPECT_FALSE(game()->isPopupActive);
  Seconds(1.4f);
  EXPECT_EQ(Stack().back(), GameState::Spa);
  Seconds(0.15f);
  EXPECT_EQ(Stack(), (States{GameState::CharacterSelectionPanel}));
  EXPECT_EQ(Cues(), (Clips{"clickSound"}));
}
