// The grown-up's gate of the shipped scene, played in-process: only the right three keys in the
// right order open the link; a wrong key, the close button and the back key close it; nothing
// beneath it can be touched while it is up; every showing asks something new.
#include <algorithm>
#include <functional>
#include <set>

#include "platform/services/audio.h"
#include "screens/grown_up_gate.h"
#include "tests/game/game_fixture.h"
#include "tests/game/shipped_places.h"

namespace {

using testing_support::ShippedPlace;
eng::Vec2 Shield() { return ShippedPlace("mainMenu", {"PolicyButton"}); }  // the main menu's privacy-policy button
eng::Vec2 Play() { return ShippedPlace("playButton"); }
eng::Vec2 Close() { return ShippedPlace("gateCard", {"Close"}); }

class Gate : public testing_support::GameTest {
 public:
  // The answers of the table below act through these.
  using GameTest::BackKey;
  using GameTest::Seconds;
  using GameTest::Tap;
  void Key(int digit) { Tap(gate()->keys.at(digit - 1)->WorldPosition()); }

 protected:
  void SetUp() override {
    StartGame();
    Tap(ShippedPlace("consentOk"));
    Frames(30);
  }
  GrownUpGate* gate() { return world.FindFirstOf<GrownUpGate>(); }
  void OpenIt() {
    Tap(Shield());
    Seconds(0.5f);  // grown in
    ASSERT_TRUE(gate()->isOpen());
  }
  const std::vector<std::string>& opened() { return testing_support::RecordedApp(world)->openedUrls; }
  bool Logged(const std::string& text) { return log.Contains(text); }
};

// A digit of 1..9 that is none of `not`.
int Other(std::initializer_list<int> not_) {
  for (int d = 1; d <= 9; ++d)
    if (std::find(not_.begin(), not_.end(), d) == not_.end()) return d;
  return 0;
}

struct Answer {
  const char* name;
  std::function<void(Gate&, const std::vector<int>& task)> give;
  bool opens;
  const char* logLine;
};

void PrintTo(const Answer& a, std::ostream* os) { *os << a.name; }

class GateAnswers : public Gate, public testing::WithParamInterface<Answer> {};

TEST_P(GateAnswers, OnlyTheRightKeysInOrderOpenTheLink) {
  OpenIt();
  std::vector<int> task = gate()->task();
  ASSERT_EQ(task.size(), 3u);
  EXPECT_TRUE(opened().empty()) << "nothing opens before the answer";
  GetParam().give(*this, task);
  EXPECT_TRUE(Logged(GetParam().logLine));
  Seconds(1.2f);
  EXPECT_FALSE(gate()->isOpen());
  const std::vector<std::string> page{"file://docs/privacy.html"};
  EXPECT_EQ(opened(), GetParam().opens ? page : std::vector<std::string>{});
  // Whatever the answer, the gate can be asked again and the menu still works.
  OpenIt();
  Tap(Close());
  Seconds(0.6f);
  Tap(Play());
  Frames(3);
  EXPECT_EQ(Top(), GameState::CharacterSelectionPanel);
}

INSTANTIATE_TEST_SUITE_P(
    Gate, GateAnswers,
    testing::Values(
        Answer{"Right", [](Gate& g, auto& t) { for (int d : t) g.Key(d); }, true, "Grown-up's gate passed"},
        Answer{"WrongFirst", [](Gate& g, auto& t) { g.Key(Other({t[0]})); g.Key(t[1]); g.Key(t[2]); }, false,
               "Grown-up's gate failed"},
        Answer{"WrongLast", [](Gate& g, auto& t) { g.Key(t[0]); g.Key(t[1]); g.Key(Other({t[2]})); }, false,
               "Grown-up's gate failed"},
        Answer{"OutOfOrder", [](Gate& g, auto& t) { g.Key(t[1]); g.Key(t[0]); g.Key(t[2]); }, false,
               "Grown-up's gate failed"},
        Answer{"RightAfterAWrongOne", [](Gate& g, auto& t) { g.Key(Other({t[0]})); for (int d : t) g.Key(d); }, false,
               "Grown-up's gate failed"},
        Answer{"CloseButton", [](Gate& g, auto&) { g.Tap(Close()); }, false, "Grown-up's gate closed"},
        Answer{"BackKey", [](Gate& g, auto&) { g.BackKey(); }, false, "Grown-up's gate closed"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Gate, OpensWithTheSpokenAskAndSwallowsTouchesUntilItIsGone) {
  testing_support::RecordedAudio(world)->events.clear();
  OpenIt();
  auto heard = testing_support::RecordedAudio(world)->ClipsPlayedOnce();
  EXPECT_NE(std::find(heard.begin(), heard.end(), "voiceAskGrownUp"), heard.end());
  EXPECT_TRUE(Logged("Grown-up's gate opened: tap " + std::to_string(gate()->task()[0]) + " " +
                     std::to_string(gate()->task()[1]) + " " + std::to_string(gate()->task()[2])));
  Tap(Play());  // under the dim
  Frames(3);
  EXPECT_EQ(Top(), GameState::MainMenuPanel);
  Key(Other({gate()->task()[0]}));
  for (int i = 0; i < 5; ++i) {  // while it shows the wrong key and shrinks away
    Tap(Play());
    Frames(5);
  }
  EXPECT_EQ(Top(), GameState::MainMenuPanel);
  Seconds(1);
  Tap(Play());
  Frames(3);
  EXPECT_EQ(Top(), GameState::CharacterSelectionPanel);
}

// A child who closes the gate at once hears no grown-up asked for afterwards: its voice, still
// waiting its turn behind the popup's sound, goes with it.
TEST_F(Gate, ClosedBeforeItsVoiceCameSaysNothingAfterwards) {
  Tap(Shield());
  Frames(3);
  ASSERT_TRUE(gate()->isOpen());
  BackKey();
  Seconds(2);
  EXPECT_FALSE(gate()->isOpen());
  EXPECT_FALSE(Logged("Voice: voices/en/voiceAskGrownUp.ogg"));
}

// The back key's press closes the gate and nothing beneath: no quit question over the main
// menu, whether the gate updates before or after the screens. While the gate shrinks away a
// second press reaches nothing either.
class GateBackKey : public Gate, public testing::WithParamInterface<bool> {};

TEST_P(GateBackKey, ClosesOnlyTheGateWhicheverUpdatesFirst) {
  if (GetParam()) {  // activated again, the gate joins the end of the frame's updates
    eng::Object& holder = gate()->sceneObject();
    holder.SetActivation(false);
    Frames(1);
    holder.SetActivation(true);
  }
  const std::vector<GameState> mainMenuAlone{GameState::MainMenuPanel};
  OpenIt();
  BackKey();
  EXPECT_TRUE(Logged("Grown-up's gate closed"));
  EXPECT_EQ(Stack(), mainMenuAlone);
  BackKey();
  EXPECT_EQ(Stack(), mainMenuAlone) << "a press while the gate shrinks away";
  Seconds(1.2f);
  EXPECT_FALSE(gate()->isOpen());
  EXPECT_EQ(Stack(), mainMenuAlone);
  BackKey();
  EXPECT_EQ(Top(), GameState::Quit) << "with the gate gone the key is the main menu's again";
}

INSTANTIATE_TEST_SUITE_P(Gate, GateBackKey, testing::Bool(),
                         [](const auto& info) { return info.param ? "GateUpdatesLast" : "GateUpdatesFirst"; });

TEST_F(Gate, EveryShowingHasAFreshTaskOfThreeDifferentDigits) {
  std::set<std::vector<int>> tasks;
  constexpr int kShowings = 30;
  for (int i = 0; i < kShowings; ++i) {
    OpenIt();
    std::vector<int> t = gate()->task();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(std::set<int>(t.begin(), t.end()).size(), 3u);
    for (int d : t) EXPECT_TRUE(d >= 1 && d <= 9);
    tasks.insert(t);
    Tap(Close());
    Seconds(0.6f);
  }
  // 504 possible tasks: thirty showings repeat one now and then, not more.
  EXPECT_GE(tasks.size(), 26u);
}

}  // namespace
