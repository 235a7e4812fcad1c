// A running game in-process for the benchmarks, driven to its screens the way a child would.
#pragma once
#include <cstdio>
#include <memory>
#include <string>

#include "core/game_manager_vellin.h"
#include "core/menu_manager_vellin.h"
#include "game/register_classes.h"
#include "platform/contacts/event_camera.h"
#include "platform/contacts/physics.h"
#include "platform/contract/log.h"
#include "platform/runtime/world.h"
#include "platform/ui/draw_list.h"
#ifdef BENCH_DRAWS
#include <SDL.h>

#include "platform/sdl/sdl_renderer.h"
#endif


#ifndef SOURCE_DIR
#define SOURCE_DIR "."
#endif

namespace bench {
constexpr float kDt = 1.0f / 60;

// A running game in-process, touched at UI positions (1920 x 1080, origin centre, y up).
class Game {
 public:
  Game() {
    eng::Log::SetSink([](eng::LogLevel level, const std::string& text) {
      if (level == eng::LogLevel::Error) std::fprintf(stderr, "ERROR: %s\n", text.c_str());
    });
    static const bool registered = (RegisterGameClasses(), true);  // once: the registry refuses a second time
    (void)registered;
    world.random.Seed(1234);
    world.SetSceneFolder(SOURCE_DIR "/scenes");
    world.resources.SetRoot(SOURCE_DIR "/assets");
    ok = world.OpenSceneNow("main");
    Frames(3);
  }
  ~Game() { eng::Log::SetSink({}); }

#ifdef BENCH_DRAWS
  // One timed frame: the step, and drawing what changed into a 1920 x 1080 software output.
  size_t Frame() {
    world.Step(kDt);
    const auto& rects = draw->Draw(eng::ui::BuildDrawList(world));
    for (const auto& r : rects) redrawn += r.area();
    return rects.size();
  }
  long long redrawn = 0;  // output pixels redrawn by the timed frames
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kDt), draw->Draw(eng::ui::BuildDrawList(world));
  }
  struct Output {
    Output() {
      SDL_Init(0);
      surface = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_ARGB8888);
      renderer = SDL_CreateSoftwareRenderer(surface);
    }
    ~Output() {
      SDL_DestroyRenderer(renderer);
      SDL_FreeSurface(surface);
    }
    SDL_Surface* surface;
    SDL_Renderer* renderer;
  };
  Output output;
  std::unique_ptr<eng::sdl::SdlRenderer> draw = std::make_unique<eng::sdl::SdlRenderer>(output.renderer, output.surface);
#else
  // One timed frame: the step and the draw list.
  size_t Frame() {
    world.Step(kDt);
    auto list = eng::ui::BuildDrawList(world);
    return list.size();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kDt);
  }
#endif
  void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }

  static eng::Vec2 Pixel(eng::Vec2 ui) { return {ui.x + 960.0f, 540.0f - ui.y}; }
  void Pointer(eng::PointerEvent::Type type, eng::Vec2 ui) {
    world.input.pointerEvents.push_back({type, -1, Pixel(ui)});
  }
  void Press(eng::Vec2 ui) { Pointer(eng::PointerEvent::Type::Down, ui), Frames(1); }
  void MoveTo(eng::Vec2 ui) { Pointer(eng::PointerEvent::Type::Move, ui), Frames(1); }
  void Release(eng::Vec2 ui) { Pointer(eng::PointerEvent::Type::Up, ui), Frames(1); }

  // The active object of that name in the live screens (under the camera); "Screen/Name" looks
  // only inside that screen (a girl of the same name stands on the main menu too).
  eng::Object* Live(const std::string& name) {
    eng::Object* at = world.FindTagged("Camera");
    size_t from = 0;
    for (size_t slash; at && (slash = name.find('/', from)) != std::string::npos; from = slash + 1)
      at = at->FindInSubtree(name.substr(from, slash - from), true);
    return at ? at->FindInSubtree(name.substr(from), true) : nullptr;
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
    for (auto* c : tool->FindComponents<eng::ui::ContactShape>())
      if (c->collides) return c->WorldCentre();
    return tool->WorldPosition();
  }

  void ToCharacterSelection() {
    if (Live("ConsentPopup")) TapOn("OkButton");
    TapOn("PlayButton");
    Seconds(0.5f);  // a screen just opened takes no press for a moment
  }
  void ToSpa() {
    ToCharacterSelection();
    TapOn("CharacterSelection/Girl2");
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

}  // namespace bench
