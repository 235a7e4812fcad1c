// Any bytes as a scene file: either one clear error, or a scene that loads and runs a few
// frames without a crash or a sanitizer report.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/contacts/event_camera.h"
#include "platform/runtime/scene_loader.h"
#include "platform/runtime/world.h"
#include "tests/fuzz/fuzz_setup.h"


extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PrepareFuzzProcess();
  std::string text(reinterpret_cast<const char*>(data), size);
  eng::World world;
  world.resources.SetRoot(FUZZ_SOURCE_DIR "/assets");
  eng::SceneLoader loader(world);
  if (loader.PrepareText(text, "fuzz.json")) {
    loader.Build();
    for (int i = 0; i < 3; ++i) world.Step(1.0f / 60);
  } else if (loader.error().empty()) {
    __builtin_trap();  // a refusal always says why
  }
  return 0;
}
