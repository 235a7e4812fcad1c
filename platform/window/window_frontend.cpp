#include "platform/window/window_frontend.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <system_error>

#include "platform/contract/log.h"
#include "platform/sdl/image_library.h"
#include "platform/window/sdl_audio.h"

namespace eng::sdl {
namespace {
bool Set(const char* variable) {
  const char* v = std::getenv(variable);
  return v && *v;
}

// SIGTERM (a logout, a service stop) or SIGINT asks the game to end. SDL would turn them into
// the same SDL_QUIT as a closed window, which kiosk mode ignores; they are told apart here.
volatile std::sig_atomic_t endSignal = 0;
extern "C" void OnEndSignal(int signal) { endSignal = signal; }
void WatchEndSignals() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  struct sigaction action {};
  action.sa_handler = OnEndSignal;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGTERM, SIGINT}) {
    struct sigaction before {};
    // A signal ignored by whoever started the game (nohup, a shell's background job) stays so.
    if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler != SIG_IGN) sigaction(signal, &action, nullptr);
  }
}
}  // namespace

std::unique_ptr<WindowFrontend> WindowFrontend::Open(const WindowOptions& options, Failure* failure,
                                                     std::string* error, const std::function<void()>& meanwhile) {
  auto fail = [&](Failure f, std::string why) -> std::unique_ptr<WindowFrontend> {
    if (failure) *failure = f;
    if (error) *error = std::move(why);
    return nullptr;
  };
  // Without a display SDL falls back to a driver that draws into nothing, and the game would
  // run unseen at full speed. A driver asked for by name (SDL_VIDEODRIVER) is given its chance.
  if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY") && !Set("SDL_VIDEODRIVER"))
    return fail(Failure::NoDisplay, "neither DISPLAY nor WAYLAND_DISPLAY is set");
  SetInputHints();
  SetRenderHints();
  WatchEndSignals();
  // SDL's first subsystem starts its D-Bus connection, which may fork a helper (D-Bus
  // autolaunch): that is over before `meanwhile` starts any thread.
  if (SDL_Init(SDL_INIT_EVENTS) != 0) return fail(Failure::NoDisplay, SDL_GetError());
  std::unique_ptr<WindowFrontend> fe(new WindowFrontend());
  fe->sdlStarted_ = true;
  if (meanwhile) meanwhile();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(Failure::NoDisplay, SDL_GetError());
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)
    return fail(Failure::NoDisplay, std::string("SDL's video driver is ") + (driver ? driver : "none"));
  fe->ticks_ = double(SDL_GetPerformanceFrequency());

  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  fe->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                 options.height, flags);
  if (!fe->window_) return fail(Failure::NoWindow, SDL_GetError());
  if (!options.iconFile.empty()) {
    // A BMP (the pre-made icon) SDL reads by itself; anything else needs the image library.
    const std::string& file = options.iconFile;
    const bool bmp = file.size() > 4 && file.compare(file.size() - 4, 4, ".bmp") == 0;
    const ImageLibrary* image = bmp ? nullptr : LoadImageLibrary();
    if (SDL_Surface* icon = bmp ? SDL_LoadBMP(file.c_str()) : image ? image->Load(file.c_str()) : nullptr) {
      SDL_SetWindowIcon(fe->window_, icon);
      SDL_FreeSurface(icon);
    }
  }
  fe->output_ = OpenWindowOutput(fe->window_);
  if (!fe->Attach(fe->output_.renderer)) return fail(Failure::NoWindow, SDL_GetError());
  Log::Info(fe->output_.why);
  // A GL back buffer does not keep its pixels from one present to the next; the window's own
  // framebuffer does.
  fe->renderer().SetKeepsPixels(fe->output_.software);
  const char* count = std::getenv("PRINCESS_SPA_COUNT_FRAMES");
  fe->count_ = count && std::strcmp(count, "1") == 0;
  const char* stamp = std::getenv("PRINCESS_SPA_STAMP_FIRST_FRAME");
  fe->stampFirst_ = stamp && std::strcmp(stamp, "1") == 0;
  const char* end = std::getenv("PRINCESS_SPA_END_AT_FIRST_SOUND");
  fe->endAtFirstSound_ = end && std::strcmp(end, "1") == 0;
  return fe;
}

WindowFrontend::~WindowFrontend() {
  if (count_) LogCounts();
  ReleaseOutput();
  if (window_) SDL_DestroyWindow(window_);
  StopAudioQuit();
  if (!sdlStarted_) return;
  if (audioStarted_) {
    // The sound device is closed already (the world's audio went first); SDL_Quit would still
    // wait up to 100 ms for its audio hot-plug thread to wake up. The process is ending: the
    // audio subsystem is left to it.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return;
  }
  SDL_Quit();
}

// Once a second, so that a benchmark can take the figures of any stretch of a run.
void WindowFrontend::CountFrame() {
  ++frames_;
  double now = Now();
  if (now < nextCountLog_) return;
  nextCountLog_ = now + 1;
  LogCounts();
}

void WindowFrontend::LogCounts() {
  Log::Info("Window counts: " + std::to_string(frames_) + " frames, " + std::to_string(presents_) + " presents, " +
            std::to_string(pixelsPresented_) + " pixels presented, " + std::to_string(renderer().keptBytes()) +
            " bytes of pictures kept (budget " + std::to_string(renderer().budgetBytes()) + ", held in " +
            std::to_string(renderer().heldBytes()) + ")");
}

void WindowFrontend::Show() {
  if (count_ && !drawn().empty()) {
    ++presents_;
    for (auto& r : drawn()) pixelsPresented_ += static_cast<long long>(r.w) * r.h;
  }
  Present(window_, output_, drawn());
  if (stampFirst_) {
    // The wall clock when the first frame went to the display, for the start-up benchmark
    // (which takes its own clock when it starts the game).
    stampFirst_ = false;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    Log::Info("First frame shown at " + std::to_string(now.tv_sec * 1000000000LL + now.tv_nsec) + " ns");
  }
}

PollResult WindowFrontend::PollInput(InputState& input) {
  PollResult out;
  SdlInput::Result r;
  Vec2 size = WindowPixels();
  if (count_) CountFrame();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    input_.Handle(e, input, size, r);
    // Uncovered or resized: the window's pixels are drawn anew.
    if (e.type == SDL_WINDOWEVENT &&
        (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
      renderer().Invalidate();
    if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEMOTION || e.type == SDL_FINGERDOWN ||
        e.type == SDL_FINGERMOTION || e.type == SDL_KEYDOWN)
      out.playerActive = true;
  }
  out.closeRequested = r.quit;
  if (int signal = endSignal) {
    endSignal = 0;
    out.endRequested = true;
    Log::Info(std::string("Asked to end by ") + (signal == SIGINT ? "SIGINT" : "SIGTERM"));
  }
  if (endAtFirstSound_) {
    // The start-up benchmark's first answered touch: the run ends once its sound is in the mix.
    if (int64_t at = MixerAudio::FirstCueMixedAt()) {
      endAtFirstSound_ = false;
      out.endRequested = true;
      Log::Info("First sound on the device at " + std::to_string(at) + " ns");
    }
  }
  out.grownUpQuit = r.grownUpQuit;
  out.toggleFullScreen = r.toggleFullscreen;
  return out;
}

// The whole window in SDL's event units (points on a high-DPI screen).
Vec2 WindowFrontend::WindowPixels() {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {float(w), float(h)};
}

void WindowFrontend::ToggleFullScreen() {
  bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

double WindowFrontend::Now() { return double(SDL_GetPerformanceCounter()) / ticks_; }

void WindowFrontend::Sleep(double seconds) {
  auto ms = static_cast<int>(seconds * 1000);
  // Waiting on the window's events wakes at the first touch instead of at the end of an idle
  // frame. A hidden or minimised window would make SDL poll every millisecond instead.
  if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) {
    SDL_Delay(static_cast<Uint32>(ms));
    return;
  }
  SDL_WaitEventTimeout(nullptr, ms);
}

std::unique_ptr<AudioBackend> WindowFrontend::OpenAudio(std::string* why) {
  StopAudioQuit();
  // A mixer still loading (PreloadMixer) is waited for before SDL's sound may fork a server.
  LoadMixer(nullptr);
  if (!audioStarted_) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      if (why) *why = SDL_GetError();
      return nullptr;
    }
    audioStarted_ = true;
  }
  auto device = MixerAudio::Open(why);
  if (device) Log::Info(std::string("Sound device open (") + SDL_GetCurrentAudioDriver() + ")");
  if (!device) {
    // No sound device: the game runs silent, but SDL's audio hot-plug thread would go on waking
    // ten times a second and listing the machine's sound devices every 5 s. Ending it waits for
    // its next wake (up to 100 ms): that is done off the main thread, which touches no audio now.
    try {
      audioQuit_ = std::thread([] { SDL_QuitSubSystem(SDL_INIT_AUDIO); });
    } catch (const std::system_error&) {  // no thread to spare: the hot-plug thread stays
    }
  }
  return device;
}

void WindowFrontend::StopAudioQuit() {
  if (!audioQuit_.joinable()) return;
  audioQuit_.join();
  audioStarted_ = false;
}

bool WindowFrontend::OpenUrl(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  Log::Warning("Cannot open the URL " + url + ": " + SDL_GetError());
  return false;
}

}  // namespace eng::sdl
