// Big targets on a phone held sideways (844 x 390 CSS px, the whole 1920 x 1080 layout shown at
// 390 / 1080): on every screen of the road, every control and tool that a tap can reach (read
// from the shipped scene as the game runs, the same list one-switch play walks) is at least 44
// CSS px each way and at least 8 CSS px from every other.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "core/play_settings.h"
#include "screens/grown_up_gate.h"
#include "screens/grown_ups_corner.h"
#include "screens/switch_scan.h"
#include "tests/game/game_fixture.h"
#include "tests/game/shipped_places.h"

namespace {
constexpr float kCssPerUnit = 390.0f / 1080.0f;
constexpr float kMinSize = 44, kMinGap = 8;

class TargetSizes : public testing_support::GameTest {
 protected:
  // Checks the targets reachable now; `where` names the moment.
  void Check(const std::string& where) {
    SCOPED_TRACE(where);
    auto targets = world.FindFirstOf<SwitchScan>()->Targets();
    EXPECT_FALSE(targets.empty());
    for (size_t i = 0; i < targets.size(); ++i) {
      const auto& a = targets[i];
      float w = a.size.x * kCssPerUnit, h = a.size.y * kCssPerUnit;
      EXPECT_TRUE(w >= kMinSize && h >= kMinSize) << a.object->name << " is " << w << " x " << h << " CSS px";
      for (size_t j = i + 1; j < targets.size(); ++j) {
        const auto& b = targets[j];
        float gx = std::fabs(a.centre.x - b.centre.x) - (a.size.x + b.size.x) / 2;
        float gy = std::fabs(a.centre.y - b.centre.y) - (a.size.y + b.size.y) / 2;
        float gap = std::max(gx, gy) * kCssPerUnit;  // boxes apart along x or y
        EXPECT_GE(gap, kMinGap) << a.object->name << " and " << b.object->name;
      }
    }
    ++checked;
  }
  void PassGate() {
    auto* gate = world.FindFirstOf<GrownUpGate>();
    for (int d : std::vector<int>(gate->task())) {
      Tap(gate->keys.at(d - 1)->WorldPosition());
      Frames(2);
    }
    Seconds(0.5f);
  }
  int checked = 0;
};
}  // namespace

TEST_F(TargetSizes, EveryReachableTargetIsBigAndApartOnAPhoneHeldSideways) {
  world.settings().SetInt(PlaySettings::kTapToApply, 1);
  ASSERT_NO_FATAL_FAILURE(StartGame());
  Check("the consent popup");
  TapOn("OkButton");
  Check("the main menu");
  Tap(testing_support::ShippedPlace("cornerButton"));
  Seconds(0.5f);
  Check("the grown-up's gate");
  PassGate();
  Check("the grown-ups' corner");
  BackKey();
  Seconds(0.5f);
  TapOn("PlayButton");
  Check("the character selection");
  TapOn("Girl2");
  Seconds(1.5f);
  Check("the spa");
  TapOn("MenuButton");
  Check("the spa, its menu bar out");
  TapOn("MenuButton");
  // Every tool as it comes out (tap instead of drag does each step).
  for (auto [button, tool] : std::vector<std::pair<const char*, const char*>>{
           {"button_soap", "Soap"}, {"button_shower", "Shower"}, {"button_mask", "Brush"}, {"button_towel", "Towel"},
           {"button_shampoo", "ShampooBottle"}, {"", "ShampooDrop"}, {"button_shower", "Shower"}}) {
    if (*button) TapOn(button);
    Seconds(1.5f);
    Check(std::string("the spa with the ") + tool);
    if (eng::Object* t = Live(tool)) {
      Tap(Where(t));
      Frames(2);
      Tap(At(287, 640));
      Seconds(12);
    }
  }
  TapOn("RightArrow");
  Seconds(1);
  TapOn("Cat_dress");
  Seconds(1);
  Check("the dress-up");
  TapOn("Cell3");
  TapOn("Cat_necklace");
  Seconds(1);
  TapOn("Cell3");
  TapOn("RightArrow");
  Seconds(1.5f);
  Check("the end panel");
  EXPECT_EQ(checked, 16);
}
