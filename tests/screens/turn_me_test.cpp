// Held upright, the shipped game asks to be turned and takes no touch until it is.
#include <gtest/gtest.h>

#include "screens/turn_me.h"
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
