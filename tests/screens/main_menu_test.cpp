// The main menu: consent once per device, the rating prompt at every second start, the back key's
// quit question and the buttons that go dead while it is up.
#include <filesystem>
#include <functional>
#include <memory>

#include <unistd.h>

#include "platform/contacts/event_camera.h"
#include "platform/services/settings_store.h"
#include "tests/screens/screen_fixture.h"

using namespace screens_test;
using Clips = std::vector<std::string>;

namespace {

// One run of the game on a device whose settings live in `settingsFile`.
struct DeviceRun {
  explicit DeviceRun(const std::string& settingsFile) {
    testing_support::RegisterEverything();
    testing_support::UseRecordingServices(world);
    world.SetSettings(std::make_unique<eng::SettingsStore>(settingsFile));
    world.resources.SetRoot(SOURCE_DIR "/assets");
    std::string error;
    EXPECT_TRUE(eng::LoadSceneText(world, MainMenuSceneJson(), "main.json", &error)) << error;
    world.Step(1.0f / 60);
  }
  void Tap(eng::Vec2 ui) {
    for (auto type : {eng::PointerEvent::Type::Down, eng::PointerEvent::Type::Up}) {
      world.input.pointerEvents.push_back({type, -1, {ui.x + 960.0f, 540.0f - ui.y}});
      world.Step(1.0f / 60);
    }
  }
  bool PopupShown() { return world.FindByPath("Main/Consent")->activeInTree(); }
  eng::LogCapture log;
  eng::World world;
};

struct ConsentCase {
  const char* name;
  bool pressOk;
  int32_t storedAfterFirstRun;
};

class ConsentAcrossRuns : public testing::TestWithParam<ConsentCase> {
 protected:
  void SetUp() override {
    file = (std::filesystem::temp_directory_path() /
            ("princess_consent_" + std::to_string(::getpid()) + "_" + GetParam().name + ".txt")).string();
    std::filesystem::remove(file);
  }
  void TearDown() override { std::filesystem::remove(file); }
  std::string file;
};

}  // namespace

// Asked once per device: the key is written when the popup shows, so a child who never pressed
// OK is not asked again on the next run either.
TEST_P(ConsentAcrossRuns, PopupOnlyOnTheFirstRunWhateverTheAnswer) {
  {
    DeviceRun first(file);
    EXPECT_TRUE(first.PopupShown());
    EXPECT_EQ(first.world.settings().GetInt("GDPRInit", -1), 0);
    EXPECT_EQ(GameManagerVellin::Instance()->count, 1);
    EXPECT_EQ(MenuManagerVellin::Instance()->NavigationStackPeek(), GameState::MainMenuPanel) << "no rating on the first start";

    first.Tap({300, -300});  // the privacy-policy link: a grown-up opens it
    EXPECT_TRUE(testing_support::RecordedApp(first.world)->openedUrls.empty());
    auto* gate = first.world.FindFirstOf<GrownUpGate>();
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->pendingUrl(), "https://studio.example/privacy");
    if (GetParam().pressOk) {
      first.Tap({0, -300});
      EXPECT_FALSE(first.PopupShown());
    }
    EXPECT_EQ(first.world.settings().GetInt("GDPRInit", -1), GetParam().storedAfterFirstRun);
  }
  DeviceRun second(file);
  EXPECT_TRUE(second.world.settings().HasKey("GDPRInit"));
  EXPECT_FALSE(second.PopupShown());
  EXPECT_EQ(second.world.settings().GetInt("GDPRInit", -1), GetParam().storedAfterFirstRun);
}

INSTANTIATE_TEST_SUITE_P(MainMenu, ConsentAcrossRuns,
                         testing::Values(ConsentCase{"ok", true, 1}, ConsentCase{"left", false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

class MainMenuPanelTest : public ScreenTest {};

// Each show of a menu is a fresh copy in Prefabs mode, so going to the character selection and
// back is a second start of the main menu in the same run.
TEST_F(MainMenuPanelTest, SecondStartInARunOpensTheRatePanel) {
  Load(MainMenuSceneJson("Prefabs"));
  Frames(2);
  EXPECT_EQ(game()->count, 1);
  EXPECT_EQ(Stack(), (std::vector<GameState>{GameState::MainMenuPanel}));

  TapAt("Camera/Main/Play");
  EXPECT_EQ(Stack().back(), GameState::CharacterSelectionPanel);
  ClearCues();
  TapAt("Camera/Chars/Back");
  Frames(1);  // the fresh main menu's first frame
  EXPECT_EQ(game()->count, 2);
  EXPECT_EQ(Stack(), (std::vector<GameState>{GameState::MainMenuPanel, GameState::Feedback}));
  EXPECT_EQ(Cues(), (Clips{"prevBtnSound", "popupAppearanceSound"}));
  EXPECT_TRUE(Active("Camera/Main")) << "the rate panel is laid over the main menu";
}

// The back key asks before quitting, at every press; while the question is up Play and Feedback
// do nothing at all, and No brings them back.
TEST_F(MainMenuPanelTest, BackKeyAsksToQuitAndDeadensPlayAndFeedbackUntilNo) {
  Load(MainMenuSceneJson());
  Frames(2);
  ClearCues();
  BackKey();
  EXPECT_EQ(Stack(), (std::vector<GameState>{GameState::MainMenuPanel, GameState::Quit}));
  EXPECT_TRUE(game()->isQuitPopupActive);
  EXPECT_EQ(Cues(), (Clips{"clickSound"}));
  Frames(1);
  EXPECT_EQ(Cues(), (Clips{"clickSound", "popupAppearanceSound"})) << "the question's own cue, at its first frame";
  EXPECT_TRUE(Active("Main")) << "the question lies over the main menu";

  ClearCues();
  TapAt("Main/Play");
  TapAt("Main/FeedbackButton");
  EXPECT_TRUE(Cues().empty());
  EXPECT_EQ(Stack(), (std::vector<GameState>{GameState::MainMenuPanel, GameState::Quit}));

  Seconds(0.5f);  // the question has grown in
  TapAt("Quit/No");
  Seconds(1.1f);
  EXPECT_FALSE(game()->isQuitPopupActive);
  ClearCues();
  TapAt("Main/Play");
  EXPECT_EQ(Stack().back(), GameState::CharacterSelectionPanel);
  EXPECT_EQ(Cues(), (Clips{"clickSound"}));
}

// A panel over the menu hides Play under its board: the pulse rests while it is there (nothing
// would be seen of it but redrawn boards) and the menu asks for the calm pace; both end once the
// panel has gone.
TEST_F(MainMenuPanelTest, PlaysPulseRestsAndTheMenuIsCalmWhileAPanelLiesOverTheMenu) {
  world.settings().SetInt("GDPRInit", 0);  // asked before: no consent popup
  Load(MainMenuSceneJson());
  Frames(2);
  auto scale = [&] { return Find("Main/Play")->localScale.x; };
  auto pulsing = [&] {
    float before = scale();
    Seconds(0.2f);
    return scale() != before;
  };
  struct Case {
    const char* what;
    std::function<void()> open, close;
  } cases[] = {
      {"the quit question", [&] { BackKey(); }, [&] { Seconds(0.5f), TapAt("Quit/No"), Seconds(1.1f); }},
      {"the rate panel", [&] { TapAt("Main/FeedbackButton"); }, [&] { Seconds(0.5f), TapAt("Feedback/Later"), Seconds(1.1f); }},
      {"the grown-ups' gate", [&] { GrownUpGate::Ask(world, "https://studio.example/privacy"); }, [&] { TapAt("Gate/Board/Close"), Seconds(1.1f); }},
      {"the consent popup", [&] { Find("Main/Consent")->SetActivation(true); }, [&] { TapAt("Main/Consent/Ok"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(pulsing()) << "alone on screen, Play pulses";
    EXPECT_FALSE(world.calmPaceAsked());
    c.open();
    Frames(1);
    EXPECT_FALSE(pulsing());
    EXPECT_FALSE(pulsing()) << "still resting";
    EXPECT_TRUE(world.calmPaceAsked());
    c.close();
    EXPECT_TRUE(pulsing()) << "and pulses again once the panel has gone";
    EXPECT_FALSE(world.calmPaceAsked());
  }
}

// One press of the back key is acted on once, by the menu manager when something lies over the
// main menu and by the main menu when it is alone, whichever of the two updates first.
struct BackKeyCase {
  const char* name;
  const char* over;  // what lies over the main menu when the key goes down: "", "Quit" or "Feedback"
  bool managerUpdatesLast;
  std::vector<GameState> after;
};
void PrintTo(const BackKeyCase& c, std::ostream* os) { *os << c.name; }
class BackKeyOnce : public ScreenTest, public testing::WithParamInterface<BackKeyCase> {};

TEST_P(BackKeyOnce, OnePressOneReaction) {
  Load(MainMenuSceneJson());
  Frames(2);
  if (GetParam().managerUpdatesLast) {  // activated again, it joins the end of the frame's updates
    Find("MenuManager")->SetActivation(false);
    Frames(1);
    Find("MenuManager")->SetActivation(true);
  }
  if (std::string(GetParam().over) == "Quit") BackKey();
  if (std::string(GetParam().over) == "Feedback") TapAt("Main/FeedbackButton");
  Seconds(0.5f);
  BackKey();
  EXPECT_EQ(Stack(), GetParam().after);
  Seconds(1);
  EXPECT_EQ(Stack(), GetParam().after) << "nothing follows later either";
}

using S = GameState;
INSTANTIATE_TEST_SUITE_P(
    MainMenuPanelTest, BackKeyOnce,
    testing::Values(BackKeyCase{"AloneManagerFirst", "", false, {S::MainMenuPanel, S::Quit}},
                    BackKeyCase{"AloneManagerLast", "", true, {S::MainMenuPanel, S::Quit}},
                    BackKeyCase{"QuestionUpManagerFirst", "Quit", false, {S::MainMenuPanel}},
                    BackKeyCase{"QuestionUpManagerLast", "Quit", true, {S::MainMenuPanel}},
                    BackKeyCase{"RatePanelUpManagerFirst", "Feedback", false, {S::MainMenuPanel}},
                    BackKeyCase{"RatePanelUpManagerLast", "Feedback", true, {S::MainMenuPanel}}),
    [](const auto& info) { return std::string(info.param.name); });
