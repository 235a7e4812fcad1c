// One-switch play on the shipped scene: the highlight visits only what a tap would reach, in
// reading order, at the set pace; Tab steps on; the one key chooses.
#include <gtest/gtest.h>

#include "core/play_settings.h"
#include "screens/switch_scan.h"
#include "tests/game/game_fixture.h"

using testing_support::GameTest;

namespace {
class SwitchScanTest : public GameTest {
 protected:
  SwitchScan* Scan() { return world.FindFirstOf<SwitchScan>(); }
  std::vector<std::string> TargetNames() {
    std::vector<std::string> names;
    for (auto& t : Scan()->Targets()) names.push_back(t.object->name);
    return names;
  }
  std::string Shown() { return Scan()->current() ? Scan()->current()->name : ""; }
  void Key(bool select) {
    (select ? world.input.selectKeyDown : world.input.stepKeyDown) = true;
    Frames(1);
  }
};
}  // namespace

TEST_F(SwitchScanTest, VisitsWhatATapWouldReachAtItsPaceAndTheKeyChooses) {
  PlaySettings::Of(world).Set(world.settings(), PlaySettings::kOneSwitch, 1);
  PlaySettings::Of(world).Set(world.settings(), PlaySettings::kSwitchPace, 2000);
  ASSERT_NO_FATAL_FAILURE(StartGame());
  ASSERT_NE(Scan(), nullptr);
  // The consent popup covers the menu: only its two buttons, left to right.
  EXPECT_EQ(TargetNames(), (std::vector<std::string>{"PolicyLink", "OkButton"}));
  // It rests on each for the pace (2 s: 120 frames), then the next, and round again.
  auto framesUntilNext = [&] {
    std::string from = Shown();
    int n = 0;
    while (Shown() == from && n < 1000) Frames(1), ++n;
    return n;
  };
  framesUntilNext();
  const std::string first = Shown();
  EXPECT_NEAR(framesUntilNext(), 120, 1);
  EXPECT_NE(Shown(), first);
  EXPECT_NEAR(framesUntilNext(), 120, 1);
  EXPECT_EQ(Shown(), first);
  if (Shown() == "PolicyLink") Key(false);
  EXPECT_EQ(Shown(), "OkButton");
  Key(false);  // Tab: on at once, round to the first
  EXPECT_EQ(Shown(), "PolicyLink");
  Key(false);
  Key(true);  // the key chooses OK: the popup goes, the menu's own buttons can be chosen
  EXPECT_EQ(world.settings().GetInt("GDPRInit", -1), 1);
  EXPECT_EQ(Shown(), "");
  auto names = TargetNames();
  EXPECT_NE(std::find(names.begin(), names.end(), "PlayButton"), names.end());
  EXPECT_EQ(std::find(names.begin(), names.end(), "OkButton"), names.end());
  // Off: no highlight.
  PlaySettings::Of(world).Set(world.settings(), PlaySettings::kOneSwitch, 0);
  Seconds(3);
  EXPECT_EQ(Shown(), "");
  EXPECT_FALSE(world.FindByPath("UI/SwitchScan/Ring")->activeFlag());
}
