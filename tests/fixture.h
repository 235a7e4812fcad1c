// A headless world for tests: every class registered, the log captured, frames stepped by hand.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/log.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/scene_loader.h"
#include "platform/world.h"

namespace testing_support {

void RegisterEverything();

class WorldTest : public ::testing::Test {
 protected:
  WorldTest() {
    RegisterEverything();
    world.random.Seed(1234);
    world.SetSceneFolder(SOURCE_DIR "/scenes");
    world.resources.SetRoot(SOURCE_DIR "/assets");
  }
  // Loads scene text; fails the test with the loader's message when it is refused.
  std::vector<eng::Object*> Load(const std::string& text) {
    eng::SceneLoader loader(world);
    EXPECT_TRUE(loader.PrepareText(text, "test.json")) << loader.error();
    return loader.Build();
  }
  void Frames(int n, float dt = 1.0f / 60) {
    for (int i = 0; i < n; ++i) world.Step(dt);
  }
  // Runs frames until `seconds` of game time have passed.
  void Seconds(float seconds, float dt = 1.0f / 60) {
    int n = static_cast<int>(seconds / dt + 0.5f);
    Frames(n, dt);
  }
  eng::Object* Find(const std::string& path) { return world.FindByPath(path); }

  eng::LogCapture log;
  eng::World world;
};

}  // namespace testing_support
