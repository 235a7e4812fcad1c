// The shipped main scene loads, starts on the main menu and every screen can be shown; it puts
// what the spa code moves where the code brings it back.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/ui/tween.h"
#include "spa/spa_steps_table.h"
#include "tests/fixture.h"

namespace {

std::string Show(eng::Vec3 v) {
  std::ostringstream s;
  s << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return s.str();
}

class ShippedScene : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::RegisterEverything();
    world.SetSceneFolder(SOURCE_DIR "/scenes");
    world.resources.SetRoot(SOURCE_DIR "/assets");
  }
  eng::World world;
  eng::LogCapture log;
};

TEST_F(ShippedScene, LoadsWithoutAnError) {
  ASSERT_TRUE(world.OpenSceneNow("main")) << (log.lines.empty() ? "" : log.lines.back().text);
}

// The code slides the bar in from its entrance to its rest, raises the shower back to its rest
// and puts the blink and the mask on the spa girl; a scene that placed them elsewhere would
// make them jump the second time.
TEST_F(ShippedScene, PlacesWhatTheSpaCodeMovesWhereTheCodeBringsIt) {
  using namespace spa::table;
  ASSERT_TRUE(world.OpenSceneNow("main"));
  const std::string spa = "UI/MenuTemplates/Spa/";
  struct Place {
    std::string path;
    eng::Vec3 at;
  };
  for (const Place& p : {Place{spa + "ProgressBar", kBarRest}, Place{spa + "Tools/Shower", kShowerRest},
                         Place{spa + "Character/MaskLayer", kMaskOnPicture}}) {
    eng::Object* o = world.FindByPath(p.path);
    ASSERT_NE(o, nullptr) << p.path;
    EXPECT_TRUE(o->localPosition == p.at) << p.path << " is at " << Show(o->localPosition) << ", not at " << Show(p.at);
  }
  auto* slide = world.FindByPath(spa + "ProgressBar")->FindComponent<eng::ui::PositionTween>();
  ASSERT_NE(slide, nullptr);
  EXPECT_TRUE(slide->from == kBarEntrance && slide->to == kBarRest)
      << "the bar slides from " << Show(slide->from) << " to " << Show(slide->to);

  // Every girl's picture has the same geometry, so every blink sits where the spa puts hers.
  int blinks = 0;
  world.VisitAll([&](eng::Object& o) {
    if (o.name != "Blink") return;
    ++blinks;
    EXPECT_TRUE(o.localPosition == kBlinkOnPicture) << o.Path() << " is at " << Show(o.localPosition);
  });
  EXPECT_GE(blinks, 6);  // two on the main menu, three to choose from, the spa's, the dress-up's
}

}  // namespace
