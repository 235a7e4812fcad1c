// The play-time limit on the shipped scene with a fixed wall clock: the rest comes at the limit
// (after the tool at work has done its step), with its voice; nothing beneath it opens; it comes
// back at once after a restart within the hour; only a passed gate lets play go on.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/play_settings.h"
#include "screens/grown_up_gate.h"
#include "screens/play_time_limit.h"
#include "tests/game/game_fixture.h"
#include "tests/game/shipped_places.h"

using testing_support::ShippedPlace;

namespace {
class PlayTimeLimitTest : public testing_support::GameTest {
 protected:
  eng::RecordingAppServices& app() { return *testing_support::RecordedApp(world); }
  PlayTimeLimit* limit() { return world.FindFirstOf<PlayTimeLimit>(); }
  GrownUpGate* gate() { return world.FindFirstOf<GrownUpGate>(); }
  bool Heard(const std::string& clip) {
    auto heard = testing_support::RecordedAudio(world)->Heard();
    return std::find(heard.begin(), heard.end(), clip) != heard.end();
  }
};
}  // namespace

TEST_F(PlayTimeLimitTest, TheRestComesAtTheLimitSurvivesARestartAndOpensWithTheGate) {
  ASSERT_NO_FATAL_FAILURE(StartGame());
  TapOn("OkButton");
  const int64_t start = app().now;
  ASSERT_TRUE(PlaySettings::Change(world, PlaySettings::kPlayLimit, 10));
  EXPECT_EQ(world.settings().GetInt(PlaySettings::kPlayStarted), start);

  app().now = start + 10 * 60 - 1;
  Seconds(1);
  EXPECT_FALSE(limit()->resting());
  app().now = start + 10 * 60;
  Frames(2);
  ASSERT_TRUE(limit()->resting());
  EXPECT_TRUE(log.Contains("Time for a rest"));
  EXPECT_TRUE(Heard("voiceTimeToRest"));
  TapOn("PlayButton");  // under the rest: nothing opens
  BackKey();
  EXPECT_EQ(Stack(), (std::vector<GameState>{GameState::MainMenuPanel}));

  // A restart 20 minutes later, within the hour: the rest is there at once.
  app().now = start + 30 * 60;
  world.OpenSceneNow("main");
  Frames(2);
  ASSERT_NE(limit(), nullptr);
  EXPECT_TRUE(limit()->resting());

  // A child tapping the keys at random does not get past; a grown-up does.
  Tap(ShippedPlace("restBoard", {"GrownUps"}));
  Seconds(0.5f);
  ASSERT_TRUE(gate()->isOpen());
  Tap(ShippedPlace("gateCard", {"Close"}));
  Seconds(0.5f);
  EXPECT_TRUE(limit()->resting());
  Tap(ShippedPlace("restBoard", {"GrownUps"}));
  Seconds(0.5f);
  for (int d : std::vector<int>(gate()->task())) {
    Tap(gate()->keys.at(d - 1)->WorldPosition());
    Frames(2);
  }
  Seconds(0.5f);
  EXPECT_FALSE(limit()->resting());
  EXPECT_EQ(world.settings().GetInt(PlaySettings::kPlayStarted), start + 30 * 60) << "a new stretch of play";
  // The game takes input again (the reload counted as a second start: the rate panel asks).
  ASSERT_EQ(Top(), GameState::Feedback);
  TapOn("Later");
  Seconds(1.5f);
  TapOn("PlayButton");
  EXPECT_EQ(Top(), GameState::CharacterSelectionPanel);
}

TEST_F(PlayTimeLimitTest, AToolAtWorkFinishesItsStepFirstAndALongBreakStartsAfresh) {
  world.settings().SetInt(PlaySettings::kTapToApply, 1);
  world.settings().SetInt(PlaySettings::kPlayLimit, 10);
  const int64_t start = app().now;
  world.settings().SetInt(PlaySettings::kPlayStarted, static_cast<int32_t>(start - 3 * 3600));
  ASSERT_NO_FATAL_FAILURE(ToSpa("Girl2"));
  EXPECT_EQ(world.settings().GetInt(PlaySettings::kPlayStarted), start) << "hours since: a new stretch";
  Seconds(1.5f);
  TapOn("button_soap");
  Seconds(1);
  TapOn("Soap");
  Tap(At(287, 640));
  Seconds(0.5f);
  app().now = start + 10 * 60;
  Seconds(0.5f);
  EXPECT_FALSE(limit()->resting()) << "the soap is still at work";
  Seconds(12);
  EXPECT_TRUE(log.Contains("Tap to apply: Soap done"));
  EXPECT_TRUE(limit()->resting());
}
