// Held upright, the shipped game asks to be turned and takes no touch until it is.
#include <gtest/gtest.h>

#include "core/play_settings.h"
#include "screens/turn_me.h"
#include "spa/tap_to_apply.h"
#include "spa/tool_controllers.h"
#include "tests/game/game_fixture.h"

TEST(TurnMeWindows, UprightIsTallerThanWide) {
  struct Case {
    eng::Vec2 window;
    bool asks;
  };
  const Case cases[] = {{{1080, 1920}, true}, {{390, 844}, true}, {{1920, 1080}, false},
                        {{1024, 768}, false}, {{1000, 1050}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.window.x) + "x" + testing::PrintToString(c.window.y));
    eng::World world;
    eng::Object* o = world.CreateObject("turn");
    eng::Object* board = world.CreateObject("board", o);
    board->SetActivation(false);
    auto* t = o->AttachNew<TurnMe>();
    t->board = board;
    world.input.windowPixels = c.window;
    world.Step(1.0f / 60);
    world.Step(1.0f / 60);
    EXPECT_EQ(board->activeFlag(), c.asks);
  }
}

class TurnMeGame : public testing_support::GameTest {
 protected:
  // A tap where the object is drawn in this window (the layout letterboxed into it).
  void TapInWindow(const std::string& name) {
    eng::Vec2 px = eng::UiToWindowPixel(Where(MustFind(name)), world.input.windowPixels);
    world.input.pointerEvents.push_back({eng::PointerEvent::Type::Down, -1, px});
    Frames(1);
    world.input.pointerEvents.push_back({eng::PointerEvent::Type::Up, -1, px});
    Frames(30);
  }
};

TEST_F(TurnMeGame, UprightNothingBeneathTakesATouch) {
  world.input.windowPixels = {1080, 1920};
  ASSERT_NO_FATAL_FAILURE(StartGame());
  TapInWindow("OkButton");
  EXPECT_NE(Live("ConsentPopup"), nullptr) << "the tap did not reach the consent's button";
  world.input.windowPixels = {1920, 1080};
  Frames(2);
  TapInWindow("OkButton");
  EXPECT_EQ(Live("ConsentPopup"), nullptr);
}

// A tool held when the tablet is turned upright is let go: rubbed on under the board it counts
// no stroke, and turned back it works again from a new touch. So does a tool that tap to apply
// had set to work.
TEST_F(TurnMeGame, ATurnLetsGoOfTheToolThatWasHeld) {
  ASSERT_NO_FATAL_FAILURE(ToSpa());
  TapOn("button_soap");
  Seconds(1);
  eng::Object* soap = MustFind("Soap");
  ASSERT_NE(soap, nullptr);
  auto* counted = soap->FindComponent<ToolController>();
  auto [zones, half] = ZonesOf(counted->tool().zone);

  // Tap to apply: at work when the tablet turns, it stops there.
  world.settings().SetInt(PlaySettings::kTapToApply, 1);
  PlaySettings::Of(world).tapToApply = true;
  TapOn("Soap");
  Tap(At(287, 640));
  Seconds(0.9f);
  ASSERT_TRUE(log.Contains("Tap to apply: Soap at work"));
  ASSERT_FALSE(counted->Ended());
  world.input.windowPixels = {1080, 1920};
  Frames(2);
  const float stopped = counted->counter;
  Seconds(3);
  EXPECT_EQ(counted->counter, stopped) << "it does not work on under the board";
  EXPECT_FALSE(world.FindFirstOf<TapToApply>()->working());
  world.input.windowPixels = {1920, 1080};
  PlaySettings::Of(world).tapToApply = false;
  Frames(2);

  // By hand: held as the tablet turns, rubbed on under the board.
  const eng::Vec2 grab = Where(soap) - Tip(soap);
  auto rub = [&](int legs) {
    for (int i = 0; i < legs; ++i) {
      const float side = i % 2 ? 1.0f : -1.0f;
      for (int k = 1; k <= 6; ++k) MoveTo(zones + eng::Vec2{side * (half.x + 40) * float(k) / 6, 0} + grab);
    }
  };
  Press(Where(soap));
  rub(2);
  const float before = counted->counter;
  ASSERT_GT(before, stopped) << "rubbed by hand, it counts";
  ASSERT_FALSE(counted->Ended());
  world.input.windowPixels = {1080, 1920};
  Frames(2);
  rub(8);
  EXPECT_EQ(counted->counter, before) << "nothing counts under the board";
  Release(zones + grab);
  world.input.windowPixels = {1920, 1080};
  Frames(2);
  Rub(soap, {zones - eng::Vec2{half.x + 40, 0}, zones + eng::Vec2{half.x + 40, 0}});
  EXPECT_GT(counted->counter, before) << "turned back, a new touch rubs again";
}
