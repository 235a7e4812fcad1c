// Frame cost on every screen of the shipped scene, headless: one world.Step (logic, delayed
// calls, tweens, contacts) plus building the draw list that a backend would submit. Nothing is
// rasterised. Each benchmark drives the game to its screen the way a child would (touches at
// the places things are drawn), then times frames there.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/game_manager_vellin.h"
#include "core/menu_manager_vellin.h"
#include "platform/log.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/event_camera.h"
#include "platform/ui/physics.h"
#include "platform/world.h"

void RegisterGameClasses();

#ifndef SOURCE_DIR
#define SOURCE_DIR "."
#endif

namespace {

constexpr float kDt = 1.0f / 60;

// A running game in-process, touched at UI positions (1920 x 1080, origin centre, y up).
class Game {
 public:
  Game() {
    eng::Debug::SetSink([](eng::LogLevel level, const std::string& text) {
      if (level == eng::LogLevel::Error) std::fprintf(stderr, "ERROR: %s\n", text.c_str());
    });
    static const bool registered = (RegisterGameClasses(), true);  // once: the registry refuses a second time
    (void)registered;
    world.random.Seed(1234);
    world.SetSceneFolder(SOURCE_DIR "/scenes");
    world.resources.SetRoot(SOURCE_DIR "/assets");
    ok = world.LoadSceneNow("main");
    Frames(3);
  }
  ~Game() { eng::Debug::SetSink({}); }

  // One timed frame: the step and the draw list.
  size_t Frame() {
    world.Step(kDt);
    auto list = eng::ui::BuildDrawList(world);
    return list.size();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kDt);
  }
  void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }

  static eng::Vec2 Pixel(eng::Vec2 ui) { return {ui.x + 960.0f, 540.0f - ui.y}; }
  void Pointer(eng::PointerEvent::Type type, eng::Vec2 ui) {
    world.input.pointerEvents.push_back({type, -1, Pixel(ui)});
  }
  void Press(eng::Vec2 ui) { Pointer(eng::PointerEvent::Type::Down, ui), Frames(1); }
  void MoveTo(eng::Vec2 ui) { Pointer(eng::PointerEvent::Type::Move, ui), Frames(1); }
  void Release(eng::Vec2 ui) { Pointer(eng::PointerEvent::Type::Up, ui), Frames(1); }

  // The active object of that name in the live screens (under the camera).
  eng::Object* Live(const std::string& name) {
    eng::Object* cam = world.FindWithTag("Camera");
    return cam ? cam->FindInSubtree(name, true) : nullptr;
  }
  bool TapOn(const std::string& name) {
    eng::Object* o = Live(name);
    if (!o) {
      std::fprintf(stderr, "bench: no live object '%s'\n", name.c_str());
      ok = false;
      return false;
    }
    Press(o->WorldPosition());
    Release(o->WorldPosition());
    Frames(2);
    return true;
  }
  GameState Top() { return MenuManagerVellin::Instance()->NavigationStackPeek(); }

  // The tool's working end, where its colliding collider is.
  static eng::Vec2 Tip(eng::Object* tool) {
    for (auto* c : tool->GetComponents<eng::ui::Collider2D>())
      if (c->collides) return c->WorldCentre();
    return tool->WorldPosition();
  }

  void ToCharacterSelection() {
    if (Live("ConsentPopup")) TapOn("OkButton");
    TapOn("PlayButton");
  }
  void ToSpa() {
    ToCharacterSelection();
    TapOn("Girl2");
    Seconds(1.5f);
  }
  void ToDressup() {
    // The spa is left through its right arrow once the treatment is done; the treatment's
    // state lives in the game manager, so the bench asks for the dress-up screen directly.
    ToSpa();
    MenuManagerVellin::Instance()->PushMenu(GameState::Dressup);
    Seconds(1.5f);
    for (const char* cat : {"Cat_dress", "Cat_crown", "Cat_earing", "Cat_necklace"}) {
      TapOn(cat);
      Seconds(1.5f);
      TapOn("Cell3");
      Seconds(0.5f);
    }
  }

  eng::World world;
  bool ok = false;
};

void Report(benchmark::State& state, Game& g, size_t items, const char* expectScreen = nullptr) {
  state.counters["objects"] = static_cast<double>(g.world.ObjectCount());
  state.counters["drawn"] = static_cast<double>(items);
  if (!g.ok) state.SkipWithError("could not reach the screen");
  (void)expectScreen;
}

template <class Setup>
void Screen(benchmark::State& state, Setup setup) {
  Game g;
  setup(g);
  size_t items = 0;
  for (auto _ : state) {
    items = g.Frame();
    benchmark::DoNotOptimize(items);
  }
  Report(state, g, items);
}

void BM_MainMenuWithConsentPopup(benchmark::State& state) {
  Screen(state, [](Game& g) { g.ok = g.ok && g.Live("ConsentPopup"); });
}
void BM_MainMenu(benchmark::State& state) {
  Screen(state, [](Game& g) {
    g.TapOn("OkButton");
    g.Seconds(1);
  });
}
void BM_CharacterSelection(benchmark::State& state) {
  Screen(state, [](Game& g) {
    g.ToCharacterSelection();
    g.Seconds(1);
    g.ok = g.ok && g.Top() == GameState::CharacterSelectionPanel;
  });
}
void BM_SpaIdle(benchmark::State& state) {
  Screen(state, [](Game& g) {
    g.ToSpa();
    g.ok = g.ok && g.Top() == GameState::Spa;
  });
}

// The soap held down and rubbed back and forth over the girl: a finger move every frame, the
// tool following, its contacts with the zones, the suds layer growing.
void BM_SpaRubbingSoap(benchmark::State& state) {
  Game g;
  g.ToSpa();
  g.TapOn("button_soap");
  g.Seconds(0.5f);
  eng::Object* soap = g.Live("Soap");
  eng::Object* character = g.Live("Character");
  if (!soap || !character) {
    state.SkipWithError("no soap or no girl on the spa screen");
    return;
  }
  eng::Vec2 c = character->WorldPosition();
  float s = character->localScale.x;
  eng::Vec2 centre{c.x + (287 - 300) * s, c.y + (500 - 610) * s};
  eng::Vec2 finger = soap->WorldPosition();
  eng::Vec2 grab = finger - Game::Tip(soap);
  g.Press(finger);
  long frame = 0;
  size_t items = 0;
  for (auto _ : state) {
    // 20 frames a swipe across 220 units, there and back.
    float t = static_cast<float>(frame++ % 40) / 20.0f;
    float x = t <= 1 ? -110 + 220 * t : 110 - 220 * (t - 1);
    g.Pointer(eng::PointerEvent::Type::Move, centre + eng::Vec2{x, 0} + grab);
    items = g.Frame();
    benchmark::DoNotOptimize(items);
  }
  Report(state, g, items);
}

void BM_Dressup(benchmark::State& state) {
  Screen(state, [](Game& g) {
    g.ToDressup();
    g.ok = g.ok && g.Top() == GameState::Dressup;
  });
}
void BM_EndPanel(benchmark::State& state) {
  Screen(state, [](Game& g) {
    g.ToDressup();
    g.TapOn("RightArrow");
    g.Seconds(1.5f);
    g.ok = g.ok && g.Live("EndGamePanel");
  });
}
void BM_QuitPopup(benchmark::State& state) {
  Screen(state, [](Game& g) {
    g.TapOn("OkButton");
    g.world.input.backKeyDown = true;
    g.Frames(1);
    g.Seconds(1);
    g.ok = g.ok && g.Top() == GameState::Quit;
  });
}

}  // namespace

BENCHMARK(BM_MainMenuWithConsentPopup);
BENCHMARK(BM_MainMenu);
BENCHMARK(BM_CharacterSelection);
BENCHMARK(BM_SpaIdle);
BENCHMARK(BM_SpaRubbingSoap);
BENCHMARK(BM_Dressup);
BENCHMARK(BM_EndPanel);
BENCHMARK(BM_QuitPopup);

BENCHMARK_MAIN();
