// What loading the shipped scene costs on the way to the first frame, in its steps: reading the
// JSON text, checking it into a plan, building the world from it, and the first frame's step.
// Each is timed alone on a fresh world, so a change to one step shows in its own row.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "game/register_classes.h"
#include "platform/contract/log.h"
#include "platform/runtime/json_reader.h"
#include "platform/runtime/scene_loader.h"
#include "platform/runtime/world.h"
#include "platform/services/file_read.h"


#ifndef SOURCE_DIR
#define SOURCE_DIR "."
#endif

namespace {
constexpr const char* kScene = SOURCE_DIR "/scenes/main.json";

void Setup() {
  static const bool once = [] {
    eng::Log::SetSink([](eng::LogLevel, const std::string&) {});
    RegisterGameClasses();
    return true;
  }();
  (void)once;
}

std::string SceneText() {
  eng::FileRead f = eng::ReadRegularFile(kScene, eng::kMaxSceneBytes);
  return f.bytes;
}

std::unique_ptr<eng::World> NewWorld() {
  auto w = std::make_unique<eng::World>();
  w->random.Seed(1234);
  w->SetSceneFolder(SOURCE_DIR "/scenes");
  w->resources.SetRoot(SOURCE_DIR "/assets");
  return w;
}

// The JSON text into a document (the syntax, depth and repeated-key checks).
void BM_ReadJson(benchmark::State& state) {
  std::string text = SceneText();
  for (auto _ : state) {
    std::string error;
    auto doc = eng::ReadJson(text, kScene, error);
    if (!doc) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(doc);
  }
}

// Reading and checking the file into a plan: nothing is created yet.
void BM_Prepare(benchmark::State& state) {
  Setup();
  auto world = NewWorld();
  for (auto _ : state) {
    eng::SceneLoader loader(*world);
    if (!loader.PrepareFile("main")) state.SkipWithError(loader.error().c_str());
  }
}

// The whole load as the game does it: read, check, build, join the world and activate; then
// as many frames' steps as the argument (1: every component's first-frame call).
void BM_OpenScene(benchmark::State& state) {
  Setup();
  const int64_t steps = state.range(0);
  for (auto _ : state) {
    state.PauseTiming();
    auto world = NewWorld();
    state.ResumeTiming();
    if (!world->OpenSceneNow("main")) state.SkipWithError("the scene did not load");
    for (int64_t i = 0; i < steps; ++i) world->Step(1.0f / 60);
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
}

BENCHMARK(BM_ReadJson)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Prepare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenScene)->ArgName("steps")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
