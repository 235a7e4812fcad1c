// Turns an input script into the frames the browser test plays: for each frame, the pointer
// events and the back key that the script's player puts into it (in window pixels for the
// window size given) and the screenshots taken after it. The browser test sends those as real
// input to the page, frame by frame, so the page plays exactly what the native replay plays.
// Usage: road_plan SCRIPT WIDTH HEIGHT  > plan.json
#include <cstdio>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/contract/input_script.h"
#include "platform/runtime/world.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: road_plan SCRIPT WIDTH HEIGHT\n");
    return 2;
  }
  std::string error;
  auto script = eng::LoadInputScript(argv[1], &error);
  if (!script) {
    std::fprintf(stderr, "road_plan: %s\n", error.c_str());
    return 2;
  }
  nlohmann::json expected = nlohmann::json::array();
  for (const auto& c : script->commands)
    if (c.kind == eng::ScriptCommand::Kind::ExpectLog) expected.push_back(c.text);
  eng::ScriptPlayer player(std::move(*script));
  // The page checks the log itself, at the end: here every expected line counts as seen.
  for (const auto& text : expected) player.OnLogLine(text);

  eng::World world;
  const eng::Vec2 window{float(std::atof(argv[2])), float(std::atof(argv[3]))};
  nlohmann::json frames = nlohmann::json::array();
  for (long frame = 0; !player.finished(); ++frame) {
    world.input = {};
    world.input.windowPixels = window;
    player.BeginFrame(world, 1.0f / 60);
    nlohmann::json f = nlohmann::json::object();
    nlohmann::json events = nlohmann::json::array();
    for (const auto& e : world.input.pointerEvents)
      events.push_back({static_cast<int>(e.type), e.id, e.pixel.x, e.pixel.y});
    if (!events.empty()) f["pointers"] = events;
    if (world.input.backKeyDown) f["back"] = true;
    nlohmann::json shots = nlohmann::json::array();
    player.EndFrame([&](const std::string& path) {
      shots.push_back(path);
      return true;
    });
    if (!shots.empty()) f["screenshots"] = shots;
    if (!f.empty()) {
      f["frame"] = frame;
      frames.push_back(f);
    }
    if (player.finished()) {
      nlohmann::json out{{"frames", frame + 1}, {"events", frames}, {"expectedLog", expected}};
      std::printf("%s\n", out.dump().c_str());
    }
  }
  return 0;
}
