// Rubbing a tool back and forth over the girl at a child's pace finishes each treatment in a
// few seconds: neither at the first touch nor after a long, precise chore.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/game_fixture.h"

using namespace eng;

namespace {
class Pacing : public testing_support::GameTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ToSpa());
    Seconds(1.5f);
  }

  // Holds the tool and rubs it over `centre` (about 1.2 back-and-forths a second); returns the
  // seconds of rubbing until `done`, or -1.
  float SecondsOfRubbing(const std::string& tool, Vec2 centre, float halfWidth, float halfHeight,
                         const std::function<bool()>& done, float limit = 20) {
    Object* t = MustFind(tool);
    if (!t) return -1;
    Frames(30);
    Vec2 finger = Where(t);
    Vec2 grab = finger - Tip(t);
    Press(finger);
    const float dt = 1.0f / 60;
    for (float time = 0; time < limit; time += dt) {
      Vec2 tip = centre + Vec2{halfWidth * std::sin(2 * 3.14159f * 1.2f * time),
                               halfHeight * std::sin(2 * 3.14159f * 0.37f * time)};
      MoveTo(tip + grab);
      if (done()) {
        Release(tip + grab);
        Seconds(1);
        return time;
      }
    }
    Release(finger);
    return -1;
  }
};
}  // namespace

TEST_F(Pacing, EveryTreatmentTakesAFewSecondsOfRubbing) {
  struct Step {
    const char* button;
    const char* tool;
    Vec2 centre;
    float halfWidth, halfHeight;
    std::function<bool()> done;
    float after;  // seconds to wait once it is done
  };
  std::vector<Step> steps = {
      {"button_soap", "Soap", At(287, 610), 110, 60, [&] { return PanelAlpha("SudsLayer") >= 1; }, 0.5f},
      {"button_shower", "Shower", At(287, 500), 120, 200, [&] { return PanelAlpha("WaterLayer") >= 1; }, 3.5f},
      {"button_mask", "Brush", At(287, 340), 70, 30, [&] { return PanelAlpha("MaskLayer") >= 1; }, 0.5f},
      {"button_towel", "Towel", At(287, 500), 120, 200, [&] { return PanelAlpha("MaskLayer") <= 0.1f; }, 0.5f},
  };
  for (auto& s : steps) {
    SCOPED_TRACE(s.tool);
    TapOn(s.button);
    float secs = SecondsOfRubbing(s.tool, s.centre, s.halfWidth, s.halfHeight, s.done);
    RecordProperty(s.tool, std::to_string(secs));
    EXPECT_GE(secs, 2.5f) << s.tool << " finished almost at once";
    EXPECT_LE(secs, 9.0f) << s.tool << " took too long (" << secs << " s; -1: never)";
    Seconds(s.after);
  }
  // The shampoo: the bottle pours at the first touch of her hair, then the drop is rubbed in.
  TapOn("button_shampoo");
  Object* bottle = MustFind("ShampooBottle");
  ASSERT_NE(bottle, nullptr);
  Frames(30);
  Rub(bottle, {At(287, 225)}, 20);
  Seconds(2.5f);
  float secs = SecondsOfRubbing("ShampooDrop", At(287, 225), 80, 20, [&] { return PanelAlpha("LatherLayer") >= 1; });
  RecordProperty("ShampooDrop", std::to_string(secs));
  EXPECT_GE(secs, 2.5f);
  EXPECT_LE(secs, 9.0f) << "drop took " << secs << " s";
}
