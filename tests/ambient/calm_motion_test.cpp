// Calm motion on the shipped main menu: the clouds, the bobbing heart and flower, the rocking
// stars and the Play button's pulse stand still, and a panel is at its full size the moment it
// shows; without it they all move.
#include <gtest/gtest.h>

#include "core/play_settings.h"
#include "platform/ui/tween.h"
#include "tests/game/game_fixture.h"

namespace {
class CalmMotionTest : public testing_support::GameTest, public testing::WithParamInterface<bool> {
 protected:
  struct Pose {
    eng::Vec3 position, rotation, scale;
    bool operator==(const Pose&) const = default;
  };
  Pose PoseOf(const std::string& name) {
    eng::Object* o = Live(name);
    EXPECT_NE(o, nullptr) << name;
    return o ? Pose{o->localPosition, o->localRotation, o->localScale} : Pose{};
  }
};
}  // namespace

TEST_P(CalmMotionTest, DecorationsAndPulsesStandStillAndPanelsShowAtOnce) {
  const bool calm = GetParam();
  world.settings().SetInt(PlaySettings::kCalmMotion, calm);
  ASSERT_NO_FATAL_FAILURE(StartGame());
  TapOn("OkButton");
  const std::vector<std::string> moving = {"Cloud1", "Cloud2", "Star1", "Star2", "Heart1", "Flower1",
                                           "PlayButton"};
  Seconds(2);  // the title has grown in and the clouds set off
  std::vector<Pose> before;
  for (auto& name : moving) before.push_back(PoseOf(name));
  std::vector<int> moved(moving.size(), 0);
  for (int step = 0; step < 40; ++step) {
    Seconds(0.1f);
    for (size_t i = 0; i < moving.size(); ++i) moved[i] += !(PoseOf(moving[i]) == before[i]);
  }
  for (size_t i = 0; i < moving.size(); ++i) EXPECT_EQ(moved[i] > 0, !calm) << moving[i];
  EXPECT_EQ(eng::ui::CalmMotion(world), calm);

  // The rate panel (the second start of the menu) is at its full size in its first frame.
  TapOn("PlayButton");
  Tap(Where(MustFind("BackButton")));
  Frames(1);
  ASSERT_EQ(Top(), GameState::Feedback);
  eng::Object* panel = MustFind("FeedbackPanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->localScale.x == 1.0f, calm) << panel->localScale.x;
}

INSTANTIATE_TEST_SUITE_P(OnAndOff, CalmMotionTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "Calm" : "Lively"; });
