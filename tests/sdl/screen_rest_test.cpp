// The shipped main menu left alone, through the run loop and the headless front end's own
// drawing: it moves for 30 s, then the screen rests (said once in the log), its decorations
// settle and no frame changes a pixel any more, at two frames a second; the next touch wakes
// it (said in the log) and the decorations move again. With one-switch play on, the highlight
// goes on stepping at its pace.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/play_settings.h"
#include "platform/contract/run_loop.h"
#include "platform/headless/headless_frontend.h"
#include "tests/game/game_fixture.h"

namespace {

// The headless front end, with a touch when the test asks for one (it has no input of its own).
class TouchedFrontend : public eng::Frontend {
 public:
  explicit TouchedFrontend(eng::Frontend& inner) : inner_(inner) {}
  bool touchNext = false;
  eng::PollResult PollInput(eng::InputState& input) override {
    eng::PollResult r = inner_.PollInput(input);
    r.playerActive = r.playerActive || std::exchange(touchNext, false);
    return r;
  }
  eng::Vec2 WindowPixels() override { return inner_.WindowPixels(); }
  bool Draw(const std::vector<eng::ui::DrawItem>& items) override { return inner_.Draw(items); }
  bool Screenshot(const std::string& path) override { return inner_.Screenshot(path); }
  void Show() override { inner_.Show(); }
  bool visible() const override { return inner_.visible(); }
  double Now() override { return inner_.Now(); }
  void Sleep(double seconds) override { inner_.Sleep(seconds); }
  std::unique_ptr<eng::AudioBackend> OpenAudio(std::string* why) override { return inner_.OpenAudio(why); }
  bool OpenUrl(const std::string& url) override { return inner_.OpenUrl(url); }
  std::string SettingsPath() override { return inner_.SettingsPath(); }

 private:
  eng::Frontend& inner_;
};

class ScreenRest : public testing_support::GameTest {
 protected:
  long Said(const std::string& start) {
    return std::count_if(log.lines.begin(), log.lines.end(), [&](const auto& l) { return l.text.rfind(start, 0) == 0; });
  }
};

TEST_F(ScreenRest, TheMainMenuSettlesWhenLeftAloneAndTheNextTouchWakesIt) {
  ASSERT_NO_FATAL_FAILURE(StartGame());
  TapOn("OkButton");
  ASSERT_EQ(Top(), GameState::MainMenuPanel);
  std::string error;
  auto headless = eng::sdl::HeadlessFrontend::Open(480, 270, &error);
  ASSERT_TRUE(headless) << error;
  TouchedFrontend fe(*headless);
  eng::Runner runner(world, fe);
  auto runFor = [&](double seconds) {
    const double until = fe.Now() + seconds;
    while (fe.Now() < until) {
      ASSERT_TRUE(runner.RunFrame());
      fe.Sleep(runner.SecondsToNextFrame());
    }
  };
  ASSERT_NO_FATAL_FAILURE(runFor(25));
  long drawn = runner.framesDrawn();
  ASSERT_NO_FATAL_FAILURE(runFor(4));
  EXPECT_GT(runner.framesDrawn() - drawn, 20) << "alone for 25 to 29 s, the decorations still move";
  EXPECT_EQ(Said("Screen at rest"), 0);

  // A cloud on its way when the screen rests ends its drift (20 s).
  ASSERT_NO_FATAL_FAILURE(runFor(24));
  EXPECT_EQ(Said("Screen at rest: nobody has touched the game for 30 s"), 1);
  drawn = runner.framesDrawn();
  const long run = runner.framesRun();
  ASSERT_NO_FATAL_FAILURE(runFor(20));
  EXPECT_EQ(runner.framesDrawn(), drawn) << "at rest no frame changes a pixel";
  EXPECT_NEAR(runner.framesRun() - run, 40, 2) << "two frames a second";

  fe.touchNext = true;
  ASSERT_NO_FATAL_FAILURE(runFor(2));
  EXPECT_EQ(Said("Screen awake"), 1);
  EXPECT_GT(runner.framesDrawn() - drawn, 20) << "the decorations move again";
  EXPECT_EQ(Said("Screen at rest"), 1);
}

TEST_F(ScreenRest, OneSwitchPlaysHighlightStepsInTimeOnAScreenAtRest) {
  world.settings().SetInt(PlaySettings::kOneSwitch, 1);
  ASSERT_NO_FATAL_FAILURE(StartGame());
  TapOn("OkButton");
  std::string error;
  auto headless = eng::sdl::HeadlessFrontend::Open(480, 270, &error);
  ASSERT_TRUE(headless) << error;
  eng::Runner runner(world, *headless);
  // When each highlight step first shows, by the front end's clock.
  std::vector<double> steps;
  long drawn = 0;
  const double start = headless->Now();
  while (headless->Now() < start + 80) {
    ASSERT_TRUE(runner.RunFrame());
    if (headless->Now() > start + 60 && runner.framesDrawn() != drawn) steps.push_back(headless->Now());
    drawn = runner.framesDrawn();
    headless->Sleep(runner.SecondsToNextFrame());
  }
  EXPECT_EQ(Said("Screen at rest"), 1);
  ASSERT_GE(steps.size(), 10u) << "the highlight goes on stepping (1.5 s a step)";
  for (size_t i = 1; i < steps.size(); ++i) EXPECT_NEAR(steps[i] - steps[i - 1], 1.5, 0.11) << "step " << i;
}

}  // namespace
