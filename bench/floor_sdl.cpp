// The floor for the start-up figure: a bare SDL2 program that does only what any SDL game must
// before its first frame is seen, and nothing of ours.
//   floor_sdl            init video, open a 1280 x 720 window and a VSync renderer, clear,
//                        present one frame, exit (as the game does in a window)
//   floor_sdl --headless a 1920 x 1080 surface with a software renderer, clear, present one
//                        frame, exit (as the game does with --headless)
//   floor_sdl --idle     the window, presenting a cleared frame at VSync (or at most 60 a
//                        second, as the game caps itself) until it is killed: the floor of a
//                        game that draws every frame
//   floor_sdl --still    the window, waiting on its events, presenting only when something
//                        changed (its first frame, and when uncovered): the idle floor
//   floor_sdl --poll     the same, its events read 60 times a second instead (the game's own
//                        idle pace is a wait on its events too, so this is not its floor)
//   floor_sdl --present RATE PIXELS
//                        the window, its events read RATE times a second, each time a square
//                        of PIXELS pixels filled and presented (only that square on the software
//                        renderer): a bare window sending the screen as much as the idle game
//                        does, the floor of presenting what moves
//   floor_sdl --first-sound
//                        the window's first frame, then (as the game does after it) a sound
//                        device of the game's format (44100 Hz, 16-bit stereo, 1024 frames), then
//                        at once a touch answered with a click: the run ends when the click's
//                        samples reach the device, printing "First sound on the device at <ns
//                        since the epoch> ns" (the floor of the game's first answered touch)
//   --software           (with a window) SDL's software renderer on the window's framebuffer,
//                        the renderer the game picks where GL would be a CPU rasteriser
// With PRINCESS_SPA_STAMP_FIRST_FRAME=1 it prints the wall clock of its first present, as the
// game does: "First frame shown at <ns since the epoch> ns".
#include <SDL.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {
long long WallNs() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// --first-sound: the touch asks for the click; the device's thread plays it and says when.
std::atomic<bool> clickAsked{false};
std::atomic<long long> clickMixedAt{0};
void PlayClick(void*, Uint8* stream, int bytes) {
  auto* s = reinterpret_cast<Sint16*>(stream);
  const int frames = bytes / 4;
  static int at = 0;  // the click's frame: 20 ms of a decaying 1 kHz tone
  const bool asked = clickAsked.load();
  for (int i = 0; i < frames; ++i) {
    const double v = asked && at < 882 ? 12000 * std::exp(-at / 200.0) * std::sin(2 * M_PI * 1000 * at / 44100.0) : 0;
    s[2 * i] = s[2 * i + 1] = static_cast<Sint16>(v);
    if (asked) ++at;
  }
  if (asked && clickMixedAt.load() == 0) {
    clickMixedAt = WallNs();
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    SDL_PushEvent(&e);
  }
}
}  // namespace

int main(int argc, char** argv) {
  bool headless = false, still = false, idle = false, software = false, poll = false, sound = false;
  double rate = 60, pixels = 0;  // --present
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--present") == 0 && i + 2 < argc) {
      rate = std::atof(argv[i + 1]);
      pixels = std::atof(argv[i + 2]);
      i += 2;
      if (!(rate > 0 && rate <= 1000 && pixels >= 0)) {
        std::fprintf(stderr, "--present RATE PIXELS: a rate in (0, 1000], pixels >= 0\n");
        return 1;
      }
      idle = still = true;
      continue;
    }
    headless |= std::strcmp(argv[i], "--headless") == 0;
    still |= std::strcmp(argv[i], "--still") == 0;
    poll |= std::strcmp(argv[i], "--poll") == 0;
    idle |= std::strcmp(argv[i], "--idle") == 0;
    software |= std::strcmp(argv[i], "--software") == 0;
    sound |= std::strcmp(argv[i], "--first-sound") == 0;
  }
  still |= poll;
  idle |= still;
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
  if (SDL_Init(headless ? 0 : SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  if (headless) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
  } else {
    window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (window && !software)
      renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer) {
    std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
    return 1;
  }
  bool quit = false;
  bool changed = true;
  const char* stampAsked = std::getenv("PRINCESS_SPA_STAMP_FIRST_FRAME");
  bool stamp = stampAsked && std::strcmp(stampAsked, "1") == 0;
  // --present: a square of the asked area, inside the window, in colours that take turns.
  int side = 0;
  if (pixels > 0) {
    side = static_cast<int>(std::lround(std::sqrt(pixels)));
    side = side < 1 ? 1 : side > 720 ? 720 : side;
  }
  Uint64 frameMs = static_cast<Uint64>(1000 / rate);
  long frame = 0;
  do {
    const bool waits = still && !poll && side == 0 && !changed;
    if (waits) SDL_WaitEvent(nullptr);  // sleeps until the X server has something for it
    Uint64 start = SDL_GetTicks64();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) quit = true;
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) changed = true;
    }
    if (changed || !still) {
      SDL_SetRenderDrawColor(renderer, 246, 222, 236, 255);
      SDL_RenderClear(renderer);
      SDL_RenderPresent(renderer);
      changed = false;
      if (stamp) {
        stamp = false;
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        std::fprintf(stderr, "First frame shown at %lld ns\n", now.tv_sec * 1000000000LL + now.tv_nsec);
      }
    } else if (side > 0) {
      SDL_Rect r{0, 0, side, side};
      Uint8 shade = ++frame % 2 ? 200 : 240;
      SDL_SetRenderDrawColor(renderer, shade, 222, 236, 255);
      SDL_RenderFillRect(renderer, &r);
      if (software) {
        SDL_RenderFlush(renderer);
        if (SDL_UpdateWindowSurfaceRects(window, &r, 1) != 0) SDL_RenderPresent(renderer);
      } else {
        SDL_RenderPresent(renderer);
      }
    }
    Uint64 took = SDL_GetTicks64() - start;
    Uint64 wait = still && side > 0 ? frameMs : 16;
    if (idle && !waits && took < wait) SDL_Delay(static_cast<Uint32>(wait - took));
  } while (idle && !quit);
  if (sound) {
    SDL_AudioSpec want{}, got{};
    want.freq = 44100, want.format = AUDIO_S16SYS, want.channels = 2, want.samples = 1024;
    want.callback = PlayClick;
    SDL_AudioDeviceID device = 0;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) device = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (!device) {
      std::fprintf(stderr, "SDL audio: %s\n", SDL_GetError());
      return 1;
    }
    SDL_PauseAudioDevice(device, 0);
    clickAsked = true;  // the first touch, as soon as the device is there
    SDL_Event e;
    while (clickMixedAt.load() == 0 && SDL_WaitEvent(&e)) {
    }
    std::fprintf(stderr, "First sound on the device at %lld ns\n", clickMixedAt.load());
    SDL_CloseAudioDevice(device);
  }
  SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  if (surface) SDL_FreeSurface(surface);
  SDL_Quit();
  return 0;
}
