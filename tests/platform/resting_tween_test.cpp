// A repeating tween on a screen at rest: it runs on to its start without a jump and is held
// there, and when the screen wakes it goes on from its start; a tween that plays once is left
// to finish.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/tween.h"
#include "tests/fixture.h"

namespace {

class RestingTween : public testing_support::WorldTest {};

TEST_F(RestingTween, RunsOnToItsStartIsHeldThereAndGoesOnWhenTheScreenWakes) {
  struct Case {
    const char* style;
    float restAt;     // seconds into the tween when the screen rests
    float maxSettle;  // at most this long to its start
    bool wraps;       // its last step is the loop's own wrap from end to start
  } cases[] = {
      {"BackAndForth", 0.3f, 2.0f, false},  // on to the end, then back to the start
      {"BackAndForth", 1.6f, 0.5f, false},  // already on its way back
      {"Loop", 0.4f, 0.7f, true},           // on to its wrap
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.style) + " resting at " + std::to_string(c.restAt) + " s");
    Load(std::string(R"({ "objects": [ { "name": "Pulse", "components": [ { "class": "ScaleTween", "fields": {
      "duration": 1, "to": [2, 2, 1], "style": ")") + c.style + R"(" } } ] } ] })");
    eng::Object* pulse = Find("Pulse");
    ASSERT_NE(pulse, nullptr);
    struct Gone {
      eng::World& world;
      eng::Object* o;
      ~Gone() { world.DestroyAtOnce(o); }
    } gone{world, pulse};
    constexpr float kFrame = 1.0f / 60;
    Seconds(c.restAt);
    eng::ui::SetResting(world, true);
    float last = pulse->localScale.x, steepest = 0;
    int frames = 0;
    while (pulse->localScale.x != 1.0f && frames < 600) {
      Frames(1);
      if (!(c.wraps && pulse->localScale.x == 1.0f)) steepest = std::max(steepest, std::fabs(pulse->localScale.x - last));
      last = pulse->localScale.x;
      ++frames;
    }
    EXPECT_EQ(pulse->localScale.x, 1.0f) << "back at its start";
    EXPECT_LE(frames * kFrame, c.maxSettle);
    EXPECT_LE(steepest, 1.5f * kFrame + 1e-4f) << "no frame jumps further than the tween moves in one";
    Seconds(3);
    EXPECT_EQ(pulse->localScale.x, 1.0f) << "held there while the screen rests";

    eng::ui::SetResting(world, false);
    Seconds(0.25f);
    EXPECT_NEAR(pulse->localScale.x, 1.25f, 0.02f) << "it goes on from its start when the screen wakes";
  }
  // A tween that plays once (a cloud's drift, a panel's grow-in) finishes at rest.
  Load(R"({ "objects": [ { "name": "Drift", "components": [ { "class": "PositionTween", "fields": {
    "duration": 1, "to": [100, 0, 0] } } ] } ] })");
  eng::ui::SetResting(world, true);
  Seconds(1.2f);
  EXPECT_EQ(Find("Drift")->localPosition.x, 100.0f);
  eng::ui::SetResting(world, false);
}

}  // namespace
