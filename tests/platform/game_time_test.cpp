// Game time over the days a classroom kiosk runs: summed frame by frame in a float, a 60 fps
// frame added 0.0156 s after one day and nothing after six, so no delayed call or tween came due.
#include <gtest/gtest.h>

#include "platform/runtime/registry.h"
#include "platform/ui/tween.h"
#include "tests/fixture.h"

namespace {

// Calls itself again every second, as the decorations' endless chains do.
class Ticker : public eng::Behaviour {
 public:
  int ticks = 0;
  void BeforeFirstFrame() override { CallLater("Tick", 1); }
  void Tick() {
    ++ticks;
    CallLater("Tick", 1);
  }
};

void RegisterTicker() { eng::Registry::Get().Add<Ticker>("WeekTicker").method("Tick", &Ticker::Tick); }

class GameTime : public testing_support::WorldTest {
 protected:
  GameTime() {
    testing_support::RegisterOnce([] { RegisterTicker(); });
  }
};

TEST_F(GameTime, AWeekOfFramesKeepsTimeAndDelayedCallsAndTweensComeDue) {
  Load(R"({ "objects": [ { "name": "Clock", "components": [ { "class": "WeekTicker" } ] },
    { "name": "Pulse", "components": [ { "class": "ScaleTween", "fields": { "duration": 1, "to": [2, 2, 1], "style": "BackAndForth" } } ] } ] })");
  auto* ticker = Find("Clock")->FindComponent<Ticker>();
  constexpr long kFramesADay = 24L * 60 * 60 * 60;
  constexpr float kFrame = 1.0f / 60;
  for (int day = 1; day <= 7; ++day) {
    for (long i = 0; i < kFramesADay; ++i) world.Step(kFrame);
    SCOPED_TRACE("day " + std::to_string(day));
    const double expected = double(kFrame) * double(kFramesADay) * day;
    EXPECT_NEAR(world.time(), expected, 0.01);
    EXPECT_NEAR(world.realClock(), expected, 0.01);
    EXPECT_NEAR(ticker->ticks, expected, 1.5);
  }
  // A week in, a frame still moves time by its length, a second still brings one call, and a
  // one-second tween still goes from end to end.
  const double before = world.time();
  const int ticks = ticker->ticks;
  auto* pulse = Find("Pulse")->FindComponent<eng::ui::Tween>();
  float lowest = 1, highest = 0;
  for (int i = 0; i < 120; ++i) {
    world.Step(kFrame);
    lowest = std::min(lowest, pulse->progress());
    highest = std::max(highest, pulse->progress());
  }
  EXPECT_NEAR(world.time() - before, 120.0 * kFrame, 1e-6);
  EXPECT_EQ(ticker->ticks - ticks, 2);
  EXPECT_LT(lowest, 0.05f);
  EXPECT_GT(highest, 0.95f);
}

}  // namespace
