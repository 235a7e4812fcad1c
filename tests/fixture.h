// A headless world for tests: every class registered, the log captured, frames stepped by hand.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/contacts/event_camera.h"
#include "platform/contract/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/registry.h"
#include "platform/runtime/scene_loader.h"
#include "platform/runtime/world.h"
#include "tests/support/recording_services.h"

namespace testing_support {

// Every class of the engine and the game, registered once per test process.
void RegisterEverything();

// Runs `registerClasses` once per test process (once per call site: each lambda is its own type),
// as the registry refuses a class registered twice: RegisterOnce([] { Registry::Get().Add<..>(..); }).
template <class Fn>
void RegisterOnce(Fn registerClasses) {
  static const bool done = (registerClasses(), true);
  (void)done;
}
// A plain function: every one shares the template's type, so each is remembered by its address.
inline void RegisterOnce(void (*registerClasses)()) {
  static std::set<void (*)()> done;
  if (done.insert(registerClasses).second) registerClasses();
}

// The browser build's unit suite runs under Node, which starts no processes and has no shell:
// tests that need them skip there ("native only").
#ifdef __EMSCRIPTEN__
inline constexpr bool kCanStartProcesses = false;
#else
inline constexpr bool kCanStartProcesses = true;
#endif
#define SKIP_UNLESS_NATIVE() \
  if (!testing_support::kCanStartProcesses) GTEST_SKIP() << "native only: starts a process"

// The whole content of a file ("" when it cannot be read).
inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class WorldTest : public ::testing::Test {
 protected:
  WorldTest() {
    RegisterEverything();
    UseRecordingServices(world);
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

  // Synthetic touches at UI positions (1920 x 1080, origin centre, y up); each runs one frame.
  static eng::Vec2 Pixel(eng::Vec2 ui) { return {ui.x + 960.0f, 540.0f - ui.y}; }
  void Pointer(eng::PointerEvent::Type type, int id, eng::Vec2 ui) {
    world.input.pointerEvents.push_back({type, id, Pixel(ui)});
    Frames(1);
  }
  void Press(eng::Vec2 ui, int id = -1) { Pointer(eng::PointerEvent::Type::Down, id, ui); }
  void MoveTo(eng::Vec2 ui, int id = -1) { Pointer(eng::PointerEvent::Type::Move, id, ui); }
  void Release(eng::Vec2 ui, int id = -1) { Pointer(eng::PointerEvent::Type::Up, id, ui); }
  void Tap(eng::Vec2 ui, int id = -1) {
    Press(ui, id);
    Release(ui, id);
  }
  // Press at the first point, move through the others one frame each, release at the last.
  void Drag(const std::vector<eng::Vec2>& path, int id = -1, int framesPerLeg = 4) {
    Press(path.front(), id);
    for (size_t i = 1; i < path.size(); ++i)
      for (int k = 1; k <= framesPerLeg; ++k) {
        float t = float(k) / float(framesPerLeg);
        MoveTo(path[i - 1] + (path[i] - path[i - 1]) * t, id);
      }
    Release(path.back(), id);
  }
  void BackKey() {
    world.input.backKeyDown = true;
    Frames(1);
  }

  eng::LogCapture log;
  eng::World world;
};

}  // namespace testing_support
