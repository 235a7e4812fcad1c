// The game's front end: one World driven by SDL2 (window, renderer, mixer, input), or headless
// with a software renderer into an off-screen surface.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/log_on_click.h"
#include "core/game_manager_vellin.h"
#include "core/game_state.h"
#include "platform/input_script.h"
#include "platform/log.h"
#include "platform/settings_store.h"
#include "platform/sdl/sdl_app.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/ui/event_camera.h"
#include "platform/world.h"

void RegisterGameClasses();

#ifndef PRINCESS_SPA_SOURCE_DIR
#define PRINCESS_SPA_SOURCE_DIR "."
#endif
#ifndef PRINCESS_SPA_BUILD_DIR
#define PRINCESS_SPA_BUILD_DIR ""
#endif
#ifndef PRINCESS_SPA_DATA_FROM_BINARY
#define PRINCESS_SPA_DATA_FROM_BINARY "../share/princess-spa"
#endif

namespace {

namespace fs = std::filesystem;

constexpr int kExitBadInput = 2;
constexpr int kExitExpectationFailed = 3;
constexpr const char* kTitle = "Princess Spa & Dress Up";

struct Options {
  int width = 1280, height = 720;
  bool sizeGiven = false;
  bool fullscreen = false;
  bool headless = false;
  long frames = -1;
  std::optional<uint32_t> seed;
  std::string settings;
  std::string scene = "main";
  std::string scenes;  // the scene folder; found next to the binary when not given
  std::string replay;
  std::string record;
};

const char* kUsage =
    "usage: princess-spa [--window WxH] [--fullscreen] [--headless] [--frames N] [--seed N]\n"
    "                    [--settings PATH] [--scene NAME] [--scenes DIR] [--replay FILE]\n"
    "                    [--record FILE]\n";

template <class T>
bool Number(const char* s, T& out) {
  auto r = std::from_chars(s, s + std::strlen(s), out);
  return r.ec == std::errc() && *r.ptr == '\0';
}

bool ParseArgs(int argc, char** argv, Options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](const char*& v) {
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
      }
      v = argv[++i];
      return true;
    };
    const char* v = nullptr;
    if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--window") {
      if (!value(v)) return false;
      std::string s = v;
      size_t x = s.find('x');
      if (x == std::string::npos || !Number(s.substr(0, x).c_str(), o.width) || !Number(s.substr(x + 1).c_str(), o.height) ||
          o.width < 64 || o.height < 64 || o.width > 16384 || o.height > 16384) {
        error = "--window wants WIDTHxHEIGHT, like 1280x720";
        return false;
      }
      o.sizeGiven = true;
    } else if (a == "--frames") {
      if (!value(v) || !Number(v, o.frames) || o.frames < 0) return error = "--frames wants a number of frames", false;
    } else if (a == "--seed") {
      uint32_t s;
      if (!value(v) || !Number(v, s)) return error = "--seed wants a whole number", false;
      o.seed = s;
    } else if (a == "--settings") {
      if (!value(v)) return false;
      o.settings = v;
    } else if (a == "--scene") {
      if (!value(v)) return false;
      o.scene = v;
    } else if (a == "--scenes") {
      if (!value(v)) return false;
      o.scenes = v;
    } else if (a == "--replay") {
      if (!value(v)) return false;
      o.replay = v;
    } else if (a == "--record") {
      if (!value(v)) return false;
      o.record = v;
    } else {
      error = "unknown option " + a;
      return false;
    }
  }
  return true;
}

// "<name>" in the game's data folder, found from the binary's own folder (../share/princess-spa
// once installed); a binary still in its build folder falls back to the source tree.
std::string FindFolder(const std::string& name) {
  std::error_code ec;
  std::vector<fs::path> candidates;
  if (char* base = SDL_GetBasePath()) {
    std::string dir = base;  // the real path, ending in '/'
    SDL_free(base);
    candidates.push_back(fs::path(dir) / PRINCESS_SPA_DATA_FROM_BINARY / name);
    // Compared as text: an installed game never even looks at the build tree.
    if (dir == PRINCESS_SPA_BUILD_DIR "/") candidates.push_back(fs::path(PRINCESS_SPA_SOURCE_DIR) / name);
  }
  for (auto& c : candidates)
    if (fs::is_directory(c, ec)) return fs::weakly_canonical(c, ec).string();
  return name;
}

// The whole window in SDL's event units, and the drawing output in pixels (high-DPI).
eng::Vec2 WindowSize(SDL_Window* window, SDL_Renderer* renderer) {
  int w = 0, h = 0;
  if (window)
    SDL_GetWindowSize(window, &w, &h);
  else
    SDL_GetRendererOutputSize(renderer, &w, &h);
  return {float(w), float(h)};
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  std::string argError;
  if (!ParseArgs(argc, argv, opt, argError)) {
    std::fprintf(stderr, "princess-spa: %s\n%s", argError.c_str(), kUsage);
    return kExitBadInput;
  }

  // The input script is read before anything starts: a bad one runs nothing.
  std::optional<eng::ScriptPlayer> player;
  if (!opt.replay.empty()) {
    std::string error;
    auto script = eng::LoadInputScript(opt.replay, &error);
    if (!script) {
      std::fprintf(stderr, "ERROR: %s\n", error.c_str());
      return kExitBadInput;
    }
    player.emplace(std::move(*script));
  }
  // Every log line still goes to stderr, one a line; the script player sees them too.
  eng::Debug::SetSink([&player](eng::LogLevel level, const std::string& text) {
    const char* prefix = level == eng::LogLevel::Info ? "" : level == eng::LogLevel::Warning ? "WARNING: " : "ERROR: ";
    std::fprintf(stderr, "%s%s\n", prefix, text.c_str());
    if (player) player->OnLogLine(text);
  });

  eng::sdl::SetInputHints();
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
  bool haveAudio = false;
  if (opt.headless) {
    if (SDL_Init(0) != 0) {
      std::fprintf(stderr, "ERROR: SDL: %s\n", SDL_GetError());
      return 1;
    }
  } else {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS) == 0) {
      haveAudio = true;
    } else if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      std::fprintf(stderr, "ERROR: SDL: %s\n", SDL_GetError());
      return 1;
    }
  }
  if (TTF_Init() != 0) eng::Debug::LogWarning(std::string("SDL_ttf: ") + TTF_GetError());
  IMG_Init(IMG_INIT_PNG);

  // ---- The output: a window, or an off-screen surface ------------------------------------
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* offscreen = nullptr;
  if (opt.headless) {
    int w = opt.sizeGiven ? opt.width : 1920, h = opt.sizeGiven ? opt.height : 1080;
    offscreen = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (offscreen) renderer = SDL_CreateSoftwareRenderer(offscreen);
  } else {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (opt.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, opt.width, opt.height, flags);
    if (window) {
      // The game's icon on the title bar and in the task switcher.
      if (SDL_Surface* icon = IMG_Load((FindFolder("assets") + "/textures/ui/icon.svg").c_str())) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
      }
      renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
      if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
  }
  if (!renderer) {
    std::fprintf(stderr, "ERROR: cannot open the game's %s: %s\n", opt.headless ? "off-screen surface" : "window",
                 SDL_GetError());
    return 1;
  }

  // ---- The world ------------------------------------------------------------------------
  int status = 0;
  {
    eng::World world;
    RegisterGameClasses();
    if (opt.scene.rfind("test_", 0) == 0) RegisterAppTestClasses();
    eng::ui::InstallUi(world);
    if (opt.seed) world.random.Seed(*opt.seed);
    world.resources.SetRoot(FindFolder("assets"));
    world.SetSceneFolder(opt.scenes.empty() ? FindFolder("scenes") : opt.scenes);
    std::string settingsPath = opt.settings.empty() ? eng::sdl::DefaultSettingsPath() : opt.settings;
    if (settingsPath.empty()) eng::Debug::LogWarning("No folder for the settings: they are kept until the game ends");
    world.SetSettings(std::make_unique<eng::SettingsStore>(settingsPath));
    auto app = std::make_unique<eng::sdl::SdlAppServices>(!opt.headless, world.resources.root());
    auto* appServices = app.get();
    world.SetApp(std::move(app));

    std::unique_ptr<eng::AudioBackend> audio;
    if (haveAudio) {
      std::string why;
      audio = eng::sdl::MixerAudio::Open(&why);
      if (!audio) eng::Debug::LogWarning("No audio device (" + why + "): the game runs silent");
    } else if (!opt.headless) {
      eng::Debug::LogWarning("No audio device: the game runs silent");
    }
    if (!audio) audio = std::make_unique<eng::sdl::SilentAudio>();
    world.SetAudio(std::move(audio));

    std::unique_ptr<std::ofstream> recordFile;
    std::unique_ptr<eng::InputRecorder> recorder;
    if (!opt.record.empty()) {
      recordFile = std::make_unique<std::ofstream>(opt.record);
      if (!*recordFile) {
        std::fprintf(stderr, "ERROR: cannot write the recording %s\n", opt.record.c_str());
        status = kExitBadInput;
      } else {
        recorder = std::make_unique<eng::InputRecorder>(*recordFile);
      }
    }

    eng::sdl::SdlRenderer draw(renderer);
    // Performance: the pictures' rasters are kept beside the settings ("<settings>.rasters/"),
    // so that a later start copies them instead of rasterising the SVGs again (the main menu's
    // background alone takes ~200 ms to rasterise). What is drawn stays the same.
    if (!settingsPath.empty()) draw.SetRasterCache(settingsPath + ".rasters");
    // The UI root and the event camera fit the layout to this size.
    auto setScreen = [&] { world.input.windowPixels = WindowSize(window, renderer); };
    setScreen();

    if (status == 0 && !world.LoadSceneNow(opt.scene)) status = kExitBadInput;  // the loader said why
    // One line per screen change, so a replay (and a parent's bug report) can follow the road.
    if (status == 0 && world.FindObjectOfType<GameManagerVellin>()) {
      if (auto* gm = GameManagerVellin::Instance())
        gm->SubscribeGameStateChanged([](GameState g) { eng::Debug::Log("Game state: " + GameStateName(g)); });
    }

    eng::sdl::SdlInput input;
    const double ticks = double(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    Uint64 lastInput = last;
    float dt = 1.0f / 60;
    for (long frame = 0; status == 0 && (opt.frames < 0 || frame < opt.frames); ++frame) {
      // 1. Input.
      bool quit = false;
      if (window) {
        SDL_Event e;
        eng::sdl::SdlInput::Result r;
        eng::Vec2 size = WindowSize(window, renderer);
        while (SDL_PollEvent(&e)) {
          input.Handle(e, world.input, size, r);
          if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEMOTION || e.type == SDL_FINGERDOWN ||
              e.type == SDL_FINGERMOTION || e.type == SDL_KEYDOWN)
            lastInput = SDL_GetPerformanceCounter();
        }
        quit = r.quit;
        if (r.toggleFullscreen) {
          bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
          SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        }
      }
      if (quit) break;
      setScreen();
      if (player) {
        dt = 1.0f / 60;  // a replay runs on fixed frames, so it repeats to the pixel
        player->BeginFrame(world, dt);
        if (player->failed()) {
          std::fprintf(stderr, "ERROR: %s: %s\n", opt.replay.c_str(), player->failure().c_str());
          status = kExitExpectationFailed;
          break;
        }
      }
      if (recorder) recorder->RecordFrame(world, dt);
      // 2. The frame.
      world.Step(dt);
      // 3. Drawing.
      // A headless replay draws only the frames it writes: software drawing at 1920 x 1080 is
      // the slowest part of a frame, and nobody sees the others.
      if (!(opt.headless && player && !player->wantsScreenshot())) draw.Draw(world);
      if (player) {
        player->EndFrame([&](const std::string& path) {
          bool ok = draw.Screenshot(path);
          if (ok) eng::Debug::Log("Screenshot " + path);
          return ok;
        });
        if (player->failed()) {
          std::fprintf(stderr, "ERROR: %s: %s\n", opt.replay.c_str(), player->failure().c_str());
          status = kExitExpectationFailed;
          break;
        }
      }
      if (window) SDL_RenderPresent(renderer);
      if (appServices->quitRequested() || (player && player->finished())) break;
      // 4. The next frame's length.
      Uint64 now = SDL_GetPerformanceCounter();
      double elapsed = double(now - last) / ticks;
      // Left alone for a while (a tablet put down on the main menu), the decorations go on at
      // half the frame rate, which halves the drawing and the battery it costs.
      bool idle = window && !player && double(now - lastInput) / ticks > 10.0;
      double frameTime = idle ? 1.0 / 30 : 1.0 / 60;
      if (window && elapsed < frameTime - 1.0 / 240) {
        // Without a working VSync (software renderer, some X servers) do not spin.
        SDL_Delay(static_cast<Uint32>((frameTime - elapsed) * 1000));
        now = SDL_GetPerformanceCounter();
        elapsed = double(now - last) / ticks;
      }
      last = now;
      if (!player) dt = static_cast<float>(std::min(elapsed, 0.1));
    }
  }

  eng::Debug::SetSink({});
  SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  if (offscreen) SDL_FreeSurface(offscreen);
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
  return status;
}
