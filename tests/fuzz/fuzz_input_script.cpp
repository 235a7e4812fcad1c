// Any bytes as an input script: either refused with one line "fuzz.txt:<line>: <why>" naming a
// line that exists, or a script that plays a bounded number of frames into a world with a
// button, a drag target and the event system, without a crash or a sanitizer report.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/contacts/event_camera.h"
#include "platform/contract/input_script.h"
#include "platform/runtime/scene_loader.h"
#include "platform/runtime/world.h"
#include "tests/fuzz/fuzz_setup.h"


namespace {
constexpr const char* kScene = R"({ "objects": [
  { "id": "root", "name": "Root", "components": [ { "class": "LayoutRoot" } ], "children": [
    { "id": "a", "name": "A", "components": [ { "class": "BoxShape", "fields": { "size": [300, 300] } },
      { "class": "Button", "fields": { "whenTapped": [ { "target": "@a", "method": "RunForward", "component": "ScaleTween" } ] } },
      { "class": "ScaleTween", "fields": { "from": [1, 1, 1], "to": [0.5, 0.5, 1], "duration": 0.1 } } ] } ] } ] })";
constexpr int kMaxFrames = 240;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PrepareFuzzProcess();
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto script = eng::ParseInputScript(text, "fuzz.txt", &error);
  if (!script) {
    // One line, "fuzz.txt:N: why", with N a line of the text.
    if (error.rfind("fuzz.txt:", 0) != 0 || error.find('\n') != std::string::npos) __builtin_trap();
    long line = std::strtol(error.c_str() + 9, nullptr, 10);
    long lines = static_cast<long>(std::count(text.begin(), text.end(), '\n')) + 1;
    if (line < 1 || line > lines) __builtin_trap();
    return 0;
  }
  for (auto& c : script->commands)
    if (c.line < 1) __builtin_trap();
  eng::World world;
  if (!eng::LoadSceneText(world, kScene, "fuzz_scene.json")) __builtin_trap();
  eng::ScriptPlayer player(std::move(*script));
  for (int frame = 0; frame < kMaxFrames && !player.finished(); ++frame) {
    player.BeginFrame(world, 1.0f / 60);
    world.Step(1.0f / 60);
    player.EndFrame([](const std::string&) { return true; });
  }
  return 0;
}
