// How a frame's cost grows with what is in the world: scene objects drawn, tweens running,
// delayed calls waiting. Google Benchmark fits each family to a complexity curve; the empty
// world is the floor. A frame is world.Step plus the draw list, as in frame_bench.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "game/register_classes.h"
#include "platform/contacts/event_camera.h"
#include "platform/contract/log.h"
#include "platform/runtime/registry.h"
#include "platform/runtime/world.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/tween.h"
#include "platform/ui/widgets.h"


#ifndef SOURCE_DIR
#define SOURCE_DIR "."
#endif

namespace {

constexpr float kDt = 1.0f / 60;

// A behaviour whose only method is the target of the waiting delayed calls.
class BenchWaiter : public eng::Behaviour {
 public:
  void Ping() { ++pings; }
  int pings = 0;
};

struct Bench {
  Bench() {
    eng::Log::SetSink([](eng::LogLevel, const std::string&) {});
    static const bool registered = [] {  // once per process: the registry refuses a second time
      RegisterGameClasses();
      eng::Registry::Get().Add<BenchWaiter>("BenchWaiter").method("Ping", &BenchWaiter::Ping);
      return true;
    }();
    (void)registered;
    world.resources.SetRoot(SOURCE_DIR "/assets");
    root = world.CreateObject("UI Root");
    root->AttachNew<eng::ui::LayoutRoot>();
    panel = world.CreateObject("Panel", root);
    panel->AttachNew<eng::ui::Panel>();
    picture = world.resources.LoadTexture("ui/deco_star");
  }
  ~Bench() { eng::Log::SetSink({}); }

  // A drawn picture, the common case of a scene object.
  eng::Object* AddPicture(int i) {
    eng::Object* o = world.CreateObject("Item" + std::to_string(i), panel);
    o->localPosition = {static_cast<float>(i % 40) * 40 - 800, static_cast<float>(i / 40 % 25) * 40 - 500, 0};
    auto* w = o->AttachNew<eng::ui::TextureWidget>();
    w->size = {32, 32};
    w->depth = i % 7;
    w->SetTexture(picture);
    return o;
  }
  size_t Frame() {
    world.Step(kDt);
    return eng::ui::BuildDrawList(world).size();
  }

  eng::World world;
  eng::Object* root = nullptr;
  eng::Object* panel = nullptr;
  std::shared_ptr<eng::Texture> picture;
};

void Run(benchmark::State& state, Bench& b) {
  if (!b.picture) state.SkipWithError("no picture to draw");
  b.Frame();  // the first frame's BeforeFirstFrame calls run outside the timing
  size_t items = 0;
  for (auto _ : state) {
    items = b.Frame();
    benchmark::DoNotOptimize(items);
  }
  state.SetComplexityN(state.range(0));
  state.counters["drawn"] = static_cast<double>(items);
}

// The floor: a frame of a world with only a UI root and a panel.
void BM_EmptyWorld(benchmark::State& state) {
  Bench b;
  size_t items = 0;
  for (auto _ : state) {
    items = b.Frame();
    benchmark::DoNotOptimize(items);
  }
}

void BM_SceneObjects(benchmark::State& state) {
  Bench b;
  for (int i = 0; i < state.range(0); ++i) b.AddPicture(i);
  Run(state, b);
}

// Every object bobbing on a ping-pong position tween that never ends.
void BM_ActiveTweens(benchmark::State& state) {
  Bench b;
  for (int i = 0; i < state.range(0); ++i) {
    eng::Object* o = b.AddPicture(i);
    auto* t = o->AttachNew<eng::ui::PositionTween>();
    t->from = o->localPosition;
    t->to = o->localPosition + eng::Vec3{0, 20, 0};
    t->duration = 1.0f + static_cast<float>(i % 10) * 0.1f;
    t->style = eng::ui::TweenRepeat::BackAndForth;
    t->RunForward();
  }
  Run(state, b);
}

// Delayed calls due in months: the frame only looks at the earliest one.
void BM_PendingDelayedCalls(benchmark::State& state) {
  Bench b;
  eng::Object* o = b.world.CreateObject("Waiter", b.root);
  auto* waiter = o->AttachNew<BenchWaiter>();
  for (int i = 0; i < state.range(0); ++i) waiter->CallLater("Ping", 1.0e7f + static_cast<float>(i));
  Run(state, b);
  state.counters["pending"] = static_cast<double>(b.world.PendingCallCount());
  if (waiter->pings != 0) state.SkipWithError("a delayed call ran early");
}

}  // namespace

BENCHMARK(BM_EmptyWorld);
BENCHMARK(BM_SceneObjects)->RangeMultiplier(10)->Range(10, 10000)->Complexity();
BENCHMARK(BM_ActiveTweens)->RangeMultiplier(10)->Range(10, 10000)->Complexity();
BENCHMARK(BM_PendingDelayedCalls)->RangeMultiplier(10)->Range(10, 10000)->Complexity();

BENCHMARK_MAIN();
