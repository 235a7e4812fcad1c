// The game's program: reads the command line, opens a front end (a window, or headless) and
// runs the game on it with the shared run loop (platform/contract/run_loop.h).
#include <SDL.h>
#include <locale.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "app/game_session.h"
#include "app/options.h"
#include "platform/contract/input_script.h"
#include "platform/services/settings_store.h"
#include "platform/sdl/font_finder.h"
#include "platform/sdl/mixer_library.h"
#include "platform/headless/headless_frontend.h"
#include "platform/sdl/prefaulted_heap.h"
#include "platform/sdl/raster_cache.h"
#include "platform/window/window_frontend.h"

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

constexpr int kExitFailure = 1;
constexpr int kExitBadInput = 2;

// "<name>" in the game's data folder, found from the binary's own folder (../share/princess-spa
// once installed); a binary still in its build folder falls back to the source tree.
std::string FindFolder(const std::string& name) {
  std::error_code ec;
  std::vector<fs::path> candidates;
  if (char* base = SDL_GetBasePath()) {
    std::string dir = base;  // the real path, ending in '/'
    SDL_free(base);
    candidates.push_back(fs::path(dir) / PRINCESS_SPA_DATA_FROM_BINARY / name);
    // Compared as text: an installed game never even looks at the build tree. There what the
    // build made (the pre-made rasters) is in the build folder, the rest in the source tree.
    if (dir == PRINCESS_SPA_BUILD_DIR "/") {
      candidates.push_back(fs::path(PRINCESS_SPA_BUILD_DIR) / name);
      candidates.push_back(fs::path(PRINCESS_SPA_SOURCE_DIR) / name);
    }
  }
  for (auto& c : candidates)
    if (fs::is_directory(c, ec)) return fs::weakly_canonical(c, ec).string();
  return name;
}

// Opens the front end; `meanwhile` is called once SDL has started what may fork a helper and
// before it connects to the display (see WindowFrontend::Open).
std::unique_ptr<eng::sdl::SdlOutput> OpenFrontend(const Options& opt, const std::string& assets,
                                                  const std::string& rasters, const std::function<void()>& meanwhile,
                                                  int* status) {
  std::string error;
  if (opt.headless) {
    auto fe = eng::sdl::HeadlessFrontend::Open(opt.sizeGiven ? opt.width : 1920, opt.sizeGiven ? opt.height : 1080,
                                               &error, meanwhile);
    if (!fe) std::fprintf(stderr, "ERROR: cannot open the game's off-screen surface: %s\n", error.c_str());
    if (!fe) *status = kExitFailure;
    return fe;
  }
  // The icon made at build time when there is one: an SVG would be rasterised on the way to the
  // first frame.
  std::error_code ec;
  std::string icon = rasters + "/icon.bmp";
  if (!fs::is_regular_file(icon, ec)) icon = assets + "/textures/ui/icon.svg";
  eng::sdl::WindowOptions w{"Princess Spa & Dress Up", opt.width, opt.height, opt.fullscreen, icon};
  auto failure = eng::sdl::WindowFrontend::Failure::None;
  auto fe = eng::sdl::WindowFrontend::Open(w, &failure, &error, meanwhile);
  if (failure == eng::sdl::WindowFrontend::Failure::NoDisplay)
    std::fprintf(stderr, "princess-spa: no display found; use --headless to run without a window\n");
  else if (!fe)
    std::fprintf(stderr, "ERROR: cannot open the game's window: %s\n", error.c_str());
  if (!fe) *status = kExitFailure;
  return fe;
}

// The first scene loads on a thread of its own while the front end opens.
class SceneLoading {
 public:
  explicit SceneLoading(GameSession& game) : game_(game) {}
  ~SceneLoading() {
    if (thread_.joinable()) thread_.join();
  }
  void Begin() {
    try {
      thread_ = std::thread([this] {
        // SDL's X11 start sets the process's locale to the user's for a moment (for its input
        // method): the scene's numbers are read in the C locale whatever it is.
        locale_t c = ::newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
        if (c) ::uselocale(c);
        game_.LoadScene();
        if (c) {
          ::uselocale(LC_GLOBAL_LOCALE);
          ::freelocale(c);
        }
      });
    } catch (const std::system_error&) {  // loaded in Wait instead
    }
  }
  // The scene is loaded when this returns (here, if no thread was started).
  void Wait() {
    if (thread_.joinable())
      thread_.join();
    else
      game_.LoadScene();
  }

 private:
  GameSession& game_;
  std::thread thread_;
};
}  // namespace

int main(int argc, char** argv) {
  Options opt;
  std::string error;
  switch (ParseOptions(argc, argv, opt, error)) {
    case ParseResult::Help: std::fputs(Usage(), stdout); return 0;
    case ParseResult::Version: std::printf("%s\n", VersionLine().c_str()); return 0;
    case ParseResult::Bad: std::fprintf(stderr, "princess-spa: %s\n%s", error.c_str(), Usage()); return kExitBadInput;
    case ParseResult::Run: break;
  }

  // The input script is read before anything starts: a bad one runs nothing.
  std::optional<eng::InputScript> script;
  if (!opt.replay.empty()) {
    script = eng::LoadInputScript(opt.replay, &error);
    if (!script) {
      std::fprintf(stderr, "ERROR: %s\n", error.c_str());
      return kExitBadInput;
    }
  }

  GameFolders folders{FindFolder("assets"), opt.scenes.empty() ? FindFolder("scenes") : opt.scenes, opt.settings,
                      FindFolder("locale")};
  int status = 0;
  const std::string rasters = FindFolder("rasters");
  if (folders.settingsFile.empty()) folders.settingsFile = eng::sdl::SdlOutput::DefaultSettingsPath();
  GameSession game(opt, folders);
  if (!game.ok()) return game.Finish();
  // The first frame's pictures get memory faulted in while SDL starts and the scene loads.
  eng::sdl::PrefaultedHeap heap;
  const bool given = opt.headless ? opt.sizeGiven : !opt.fullscreen;
  heap.Start(eng::sdl::PrefaultedHeap::FirstFrameBytes(given ? opt.width : 1920, given ? opt.height : 1080));
  eng::sdl::MixerPreload mixer;
  std::unique_ptr<eng::sdl::SdlOutput> frontend;
  {
    SceneLoading loading(game);
    // A window's sound device opens after its first frame; the mixer's libraries are loaded
    // meanwhile, while SDL waits on the display server.
    const bool sound = !opt.headless && !opt.mute;
    frontend = OpenFrontend(opt, folders.assets, rasters, [&loading, &mixer, sound] {
      loading.Begin();
      if (sound) mixer.Begin();
    }, &status);
    if (!frontend) return status;  // what the scene's loading said is dropped with it
    // Headless, the font is looked up while the game loads (the renderer asks for it at its
    // first label). Not with a window: SDL's sound may fork (the sound server's autospawn),
    // and a child forked while the search holds a lock could hang.
    if (opt.headless) eng::sdl::StartFontSearch();
    frontend->SetPremadeRasters(rasters);
    // Performance: the pictures' rasters are kept in the user's cache folder, so that a later
    // start copies them instead of rasterising the SVGs again (the main menu's background
    // alone takes ~200 ms to rasterise). What is drawn stays the same.
    frontend->SetRasterCache(eng::sdl::DefaultRasterCacheFolder());
    // PRINCESS_SPA_FULL_REDRAW=1 redraws every drawn frame whole: the reference that drawing
    // only what changed is compared against.
    const char* full = SDL_getenv("PRINCESS_SPA_FULL_REDRAW");
    frontend->SetFullRedraw(full && std::strcmp(full, "1") == 0);
    loading.Wait();
  }
  if (game.Attach(*frontend, std::move(script))) {
    heap.Release();
    eng::RunUntilDone(game.runner(), *frontend);
  }
  return game.Finish();
}
