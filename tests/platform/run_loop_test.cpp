// The run loop every front end shares: what ends a run (and what kiosk mode ignores), links,
// the pacing, replays on fixed frames and the frames a headless replay draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/contract/run_loop.h"
#include "tests/fixture.h"
#include "tests/support/scripted_frontend.h"

using namespace eng;
using testing_support::ScriptedFrontend;

namespace {

class RunLoop : public testing_support::WorldTest {
 protected:
  ScriptedFrontend frontend;
};

TEST_F(RunLoop, WhatEndsTheRunAndWhatKioskModeIgnores) {
  struct Case {
    const char* what;
    bool kiosk;
    PollResult poll;
    bool gameQuits;
    bool ends;
    // 0 where the poll ends the run before any frame, 1 where the frame still runs: the game's own
    // quit takes effect only once its frame is done.
    long framesRun;  // by the end of the first RunFrame
  } cases[] = {
      {"the window closed", false, {.closeRequested = true}, false, true, 0},
      {"the window closed in kiosk mode", true, {.closeRequested = true}, false, false, 1},
      {"the grown-up chord", false, {.grownUpQuit = true}, false, true, 0},
      {"the grown-up chord in kiosk mode", true, {.grownUpQuit = true}, false, true, 0},
      {"the game's own quit", false, {}, true, true, 1},
      {"the game's own quit in kiosk mode", true, {}, true, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedFrontend fe;
    fe.polls = {c.poll};
    Runner runner(world, fe, {.kiosk = c.kiosk});
    log.Clear();
    // Asked for before the first frame, yet that frame is still expected to count.
    if (c.gameQuits) world.app().Quit();
    EXPECT_EQ(runner.RunFrame(), !c.ends);
    EXPECT_EQ(runner.framesRun(), c.framesRun);
    if (c.kiosk && !c.ends) {
      EXPECT_TRUE(log.Contains("Kiosk mode: only Ctrl+Alt+Q quits"));
      // An ignored request must not linger and end the run on a later frame.
      EXPECT_TRUE(runner.RunFrame()) << "still running a frame later";
    }
    EXPECT_EQ(runner.exitStatus(), 0);
  }
}

TEST_F(RunLoop, LinksGoThroughTheFrontEndOnlyWhenAllowedAndNeverInKioskMode) {
  struct Case {
    const char* url;
    bool kiosk;
    bool opened;
  } cases[] = {
      {"https://studio.example/privacy", false, true},
      {"http://studio.example/privacy", false, false},
      {"https://studio.example/privacy", true, false},
      {"market://details?id=com.studio.app", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.url) + (c.kiosk ? " in kiosk mode" : ""));
    ScriptedFrontend fe;
    Runner runner(world, fe, {.kiosk = c.kiosk});
    log.Clear();
    world.app().OpenURL(c.url);
    EXPECT_EQ(fe.opened, c.opened ? std::vector<std::string>{c.url} : std::vector<std::string>{});
    // The log is cleared just before OpenURL, so the count covers this call alone: nothing for an
    // opened link, one line for a refusal.
    EXPECT_EQ(log.lines.size(), c.opened ? 0u : 1u) << "a refusal says so in one line";
  }
}

// The frame rate each sleep asked for.
double FrameRate(const ScriptedFrontend& fe, size_t i) { return std::round(2.0 / fe.sleeps.at(i)) / 2; }

// A screen under a popup: it asks for the calm pace every frame while `asking`.
class CalmAsker : public Behaviour {
 public:
  // The request holds for one frame only, so clearing this brings the other pace back at the next
  // sleep.
  bool asking = true;
  void EachFrame() override {
    if (asking) world().AskCalmPace();
  }
};

TEST_F(RunLoop, PacesSixtyFramesASecondAndTenOnceLeftAloneForFourSeconds) {
  frontend.isVisible = false;
  Runner runner(world, frontend, {.frameLimit = 1000});
  // Frame 800 sees a touch: from then on the full frame rate again.
  for (int i = 0; i < 800; ++i) frontend.polls.push_back({});
  // The empty polls serve frames 0 to 799, which makes this one frame 800's.
  frontend.polls.push_back({.playerActive = true});
  EXPECT_EQ(RunUntilDone(runner, frontend), 0);
  EXPECT_EQ(runner.framesRun(), 1000);
  ASSERT_EQ(frontend.sleeps.size(), 999u) << "no sleep after the last frame";
  // Sleep i follows frame i. Four seconds at 60 frames a second are 240 frames, so 238 lies just
  // before the change and 250 safely after it.
  EXPECT_EQ(FrameRate(frontend, 10), 60);
  EXPECT_EQ(FrameRate(frontend, 238), 60);
  EXPECT_EQ(FrameRate(frontend, 250), 10) << "four seconds after the start without a touch";
  EXPECT_EQ(FrameRate(frontend, 799), 10);
  EXPECT_EQ(FrameRate(frontend, 800), 60) << "the touch";
  EXPECT_EQ(FrameRate(frontend, 998), 60);
  // The game's time follows the clock: a frame is as long as its pacing was.
  EXPECT_NEAR(world.realFrameDelta(), 1.0 / 60, 1e-6);
}

// Left alone, a screen wakes as often as its pace says, moving or still, and its game time
// keeps up with the clock even at the slowest pace (no frame is cut short).
TEST_F(RunLoop, LeftAloneTheScreenSetsThePaceAndGameTimeKeepsUpWithTheClock) {
  struct Case {
    const char* what;
    bool moving, calm;
    double rate;
  } cases[] = {
      {"something moves", true, false, 10},
      {"nothing moves", false, false, 10},
      {"a popup covers the screen", true, true, 7.5},
      {"a popup covers a still screen", false, true, 7.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedFrontend fe;
    fe.drawChanges = c.moving;
    Object* screen = world.CreateObject("Screen");
    auto* asker = screen->AttachNew<CalmAsker>();
    asker->asking = c.calm;
    Runner runner(world, fe);
    // Plays the front end's loop by hand: run a frame, then sleep as long as the runner asks. The
    // sleeps are what bring the clock to its end time. A failed ASSERT in here leaves only the
    // lambda, not the test.
    auto runFor = [&](double seconds) {
      double until = fe.clock + seconds;
      while (fe.clock < until) {
        ASSERT_TRUE(runner.RunFrame());
        fe.Sleep(runner.SecondsToNextFrame());
      }
    };
    runFor(5);  // past the four seconds without a touch
    // Counted from here so that the full-pace frames of the first four seconds stay out of the
    // sums.
    long frames = runner.framesRun(), shown = fe.shows;
    float gameTime = world.realClock();
    runFor(10);
    // Ten seconds at 7.5 frames a second are 75 frames. One either way is allowed, since the span
    // need not begin or end on a frame.
    EXPECT_NEAR(runner.framesRun() - frames, 10 * c.rate, 1);
    EXPECT_NEAR(world.realClock() - gameTime, 10, 0.2);
    if (!c.moving) {
      EXPECT_EQ(fe.shows, shown) << "a still screen shows nothing";
    }
    // The popup goes (or comes): the very next sleep has the other pace.
    asker->asking = !c.calm;
    // The asker speaks up only while a frame runs, so one has to pass before the new pace can be
    // read.
    ASSERT_TRUE(runner.RunFrame());
    EXPECT_EQ(std::round(2.0 / runner.SecondsToNextFrame()) / 2, c.calm ? 10 : 7.5);
    // The world is shared by all the cases; a screen left behind would go on asking for the calm
    // pace in the next one.
    world.DestroyAtOnce(screen);
  }
}

TEST_F(RunLoop, ATouchDuringAnIdleSleepIsAnsweredAtOnceAndBringsBackTheFullPace) {
  for (bool calm : {false, true}) {
    SCOPED_TRACE(calm ? "under a popup" : "a still screen");
    ScriptedFrontend fe;
    Object* screen = world.CreateObject("Screen");
    screen->AttachNew<CalmAsker>()->asking = calm;
    // Enough to get past the touch: about 240 frames in the first four seconds, then some 20 idle
    // ones at most, which leaves over 100 at the full pace.
    Runner runner(world, fe, {.frameLimit = 400});
    fe.drawChanges = false;  // a still screen: the longest idle sleeps
    // Two seconds beyond the point where the pace drops, so that the touch falls into an idle
    // sleep.
    double touch = fe.clock + 6.03;
    fe.touchesAt = {touch};
    RunUntilDone(runner, fe);
    const auto& starts = fe.pollTimes;
    // Compares doubles exactly, on purpose: the frame must start at the very time of the touch. If
    // none does, the index equals the size and the ASSERT below stops the test.
    size_t at = std::find(starts.begin(), starts.end(), touch) - starts.begin();
    ASSERT_LT(at, starts.size()) << "a frame starts the moment the touch comes, not at the end of the sleep";
    ASSERT_LT(at + 1, starts.size());
    // Sleep at - 1 is the one before the touched frame. What is recorded is the length asked for,
    // not the shorter one slept.
    EXPECT_EQ(FrameRate(fe, at - 1), calm ? 7.5 : 10) << "the sleep it cut short was an idle one";
    // Shorter than a whole idle sleep, so the touch really cut it off.
    EXPECT_LT(touch - starts[at - 1], calm ? 1 / 7.5 : 0.1);
    EXPECT_NEAR(starts[at + 1] - starts[at], 1.0 / 60, 1e-9) << "and the next frame comes at the full pace";
    world.DestroyAtOnce(screen);
  }
}

TEST_F(RunLoop, TheFrameLimitRunsExactlyThatMany) {
  // A limit of 0 means no frame at all, not a run without a limit.
  for (long limit : {0L, 1L, 5L}) {
    ScriptedFrontend fe;
    Runner runner(world, fe, {.frameLimit = limit});
    RunUntilDone(runner, fe);
    EXPECT_EQ(runner.framesRun(), limit);
    EXPECT_EQ(fe.draws, limit);
  }
}

TEST_F(RunLoop, AFrameThatChangesNothingOnScreenIsNotShown) {
  Runner runner(world, frontend);
  frontend.drawChanges = true;
  ASSERT_TRUE(runner.RunFrame());
  frontend.drawChanges = false;
  ASSERT_TRUE(runner.RunFrame());
  ASSERT_TRUE(runner.RunFrame());
  EXPECT_EQ(frontend.draws, 3) << "every frame is offered to the front end";
  EXPECT_EQ(frontend.shows, 1);
  // Counts the frames shown, not the three offered.
  EXPECT_EQ(runner.framesDrawn(), 1);
}

TEST_F(RunLoop, WhatWaitsForTheFirstFrameRunsOnceAfterItIsShownAndNotWhenTheRunEnds) {
  for (long limit : {1L, 3L}) {
    ScriptedFrontend fe;
    Runner runner(world, fe, {.frameLimit = limit});
    // -1 stands for a call that never came.
    int calls = 0, showsThen = -1;
    runner.AfterFirstFrame([&] { ++calls, showsThen = fe.shows; });
    RunUntilDone(runner, fe);
    // With a limit of 1 the run is over before the waiting work gets its turn, so it is dropped;
    // with 3 it runs once, when one frame has been shown.
    EXPECT_EQ(calls, limit == 1 ? 0 : 1) << limit << " frames";
    if (calls) {
      EXPECT_EQ(showsThen, 1);
    }
  }
}

TEST_F(RunLoop, AReplayRunsOnFixedFramesAndHeadlessDrawsOnlyTheFramesItWrites) {
  std::string error;
  auto script = ParseInputScript("wait 0.5\nscreenshot a.png\nwait 0.5\nscreenshot b.png\n", "s.txt", &error);
  ASSERT_TRUE(script) << error;
  for (bool visible : {false, true}) {
    SCOPED_TRACE(visible ? "in a window" : "headless");
    ScriptedFrontend fe;
    fe.isVisible = visible;
    Runner runner(world, fe);
    runner.Replay(*script, "s.txt");
    float start = world.realClock();
    int frames = 0;
    while (runner.RunFrame()) {
      fe.clock += 1.5;  // a slow machine: the replay's frames stay 1/60 s long
      ++frames;
    }
    EXPECT_EQ(runner.exitStatus(), 0) << runner.failure();
    EXPECT_EQ(fe.shots, (std::vector<std::string>{"a.png", "b.png"}));
    // Headless, the two draws are the two screenshots; in a window each frame is drawn.
    EXPECT_EQ(fe.draws, visible ? runner.framesRun() : 2);
    // Some 60 frames push the front end's clock on by about 90 s, yet the game may gain only about
    // one: its time comes from the number of frames.
    EXPECT_NEAR(world.realClock() - start, runner.framesRun() / 60.0f, 1e-3);
    // Two waits of half a second make 60 frames of 1/60 s. The call that returns false is not
    // counted by the loop, hence 59.
    EXPECT_GE(frames, 59);
  }
}

TEST_F(RunLoop, AScreenshotThatCannotBeWrittenFailsTheReplay) {
  // The wait keeps the script going after the screenshot, so a run that stops on the first frame
  // stops because of the failure and not because the script is over.
  auto script = ParseInputScript("screenshot /nowhere/a.png\nwait 1\n", "s.txt");
  ASSERT_TRUE(script);
  frontend.screenshotsWork = false;
  Runner runner(world, frontend);
  runner.Replay(*script, "s.txt");
  EXPECT_FALSE(runner.RunFrame());
  EXPECT_EQ(runner.exitStatus(), kExitExpectationFailed);
  EXPECT_NE(runner.failure().find("s.txt: "), std::string::npos) << runner.failure();
  EXPECT_NE(runner.failure().find("cannot write the screenshot /nowhere/a.png"), std::string::npos);
  EXPECT_EQ(frontend.shows, 0) << "a failed frame is not shown";
}

}  // namespace
