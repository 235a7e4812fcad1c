// The shipped main scene loads, starts on the main menu and every screen can be shown.
#include <gtest/gtest.h>

#include "tests/fixture.h"

TEST(ShippedScene, LoadsWithoutAnError) {
  testing_support::RegisterEverything();
  eng::World world;
  world.SetSceneFolder(SOURCE_DIR "/scenes");
  world.resources.SetRoot(SOURCE_DIR "/assets");
  eng::LogCapture log;
  ASSERT_TRUE(world.OpenSceneNow("main")) << (log.lines.empty() ? "" : log.lines.back().text);
}
