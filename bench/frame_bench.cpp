// Frame cost on every screen of the shipped scene, headless: one world.Step (logic, delayed
// calls, tweens, contacts) plus building the draw list that a backend would submit. Nothing is
// rasterised. Built as draw_bench (BENCH_DRAWS), each frame also draws what changed into a
// 1920 x 1080 software output, and BM_DrawnFloor times the floor of a drawn frame. Each benchmark drives the game to its screen the way a child would (touches at
// the places things are drawn), then times frames there.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_game.h"

namespace {
using bench::Game;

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
#ifdef BENCH_DRAWS
  const int before = g.draw->rasterisations();
  g.redrawn = 0;
#endif
  for (auto _ : state) {
    items = g.Frame();
    benchmark::DoNotOptimize(items);
  }
#ifdef BENCH_DRAWS
  // Pictures rasterised while timed: a screen that keeps rasterising is a fault of its own.
  state.counters["rasterised"] = g.draw->rasterisations() - before;
  // Output pixels redrawn per frame, on average.
  state.counters["redrawn"] = benchmark::Counter(static_cast<double>(g.redrawn), benchmark::Counter::kAvgIterations);
#endif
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
#ifdef BENCH_DRAWS
  g.redrawn = 0;
#endif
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
#ifdef BENCH_DRAWS
  state.counters["redrawn"] = benchmark::Counter(static_cast<double>(g.redrawn), benchmark::Counter::kAvgIterations);
#endif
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

#ifdef BENCH_DRAWS
// The floor of a drawn frame: clear, one opaque full-screen copy, at 1920 x 1080 in software.
void BM_DrawnFloor(benchmark::State& state) {
  Game::Output out;
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(picture, nullptr, 0xff80c0e0);
  SDL_Texture* t = SDL_CreateTextureFromSurface(out.renderer, picture);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
  for (auto _ : state) {
    SDL_SetRenderDrawColor(out.renderer, 246, 222, 236, 255);
    SDL_RenderClear(out.renderer);
    SDL_RenderCopy(out.renderer, t, nullptr, nullptr);
    SDL_RenderFlush(out.renderer);
  }
  SDL_DestroyTexture(t);
  SDL_FreeSurface(picture);
}
BENCHMARK(BM_DrawnFloor);
#endif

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
