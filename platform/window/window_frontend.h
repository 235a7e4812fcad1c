// Window front end. Supports: the game in a desktop window or full screen (F11), mouse, touch
// and keys, sound, photos, the settings file, opening links, the real clock. Needs: SDL2 with
// a display (X11 or Wayland), and the SDL pieces in platform/sdl/ (SDL2_image, SDL2_ttf,
// fontconfig; SDL2_mixer when the sound device opens), all loaded when first used.
//
// The front end in a window through SDL2: GL with VSync where there is a GPU, else SDL's
// software renderer on the window's framebuffer (platform/window/window_output.h); the mixer for
// sound, mouse, touch and keys for input, the real clock.
#pragma once
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/sdl/sdl_output.h"
#include "platform/window/sdl_input.h"
#include "platform/window/window_output.h"

namespace eng::sdl {

struct WindowOptions {
  std::string title;
  int width = 1280, height = 720;  // in screen points
  bool fullScreen = false;
  std::string iconFile;  // a picture for the title bar and the task switcher ("" for none)
};

class WindowFrontend : public SdlOutput {
 public:
  enum class Failure { None, NoDisplay, NoWindow };
  // Opens the window. None when there is no display to show it on (no DISPLAY or
  // WAYLAND_DISPLAY, SDL's video cannot start, or SDL would pick a driver that shows nothing:
  // "offscreen", "dummy"), or when the window or its renderer cannot be made; why in `failure`
  // and `error`. `meanwhile`, if given, is called once SDL has started its services (D-Bus,
  // which may fork a helper) and before it connects to the display, which takes tens of
  // milliseconds of waiting on the display server: the caller may start other work then. It
  // is not called when there is no display to connect to.
  static std::unique_ptr<WindowFrontend> Open(const WindowOptions& options, Failure* failure, std::string* error,
                                              const std::function<void()>& meanwhile = {});
  ~WindowFrontend() override;

  PollResult PollInput(InputState& input) override;
  Vec2 WindowPixels() override;
  void ToggleFullScreen() override;
  // Only the rectangles the last Draw changed, where the renderer draws into the window's own
  // framebuffer; the whole frame on GL.
  void Show() override;
  bool visible() const override { return true; }
  double Now() override;
  void Sleep(double seconds) override;
  std::unique_ptr<AudioBackend> OpenAudio(std::string* why) override;
  bool OpenUrl(const std::string& url) override;

 private:
  WindowFrontend() = default;
  SDL_Window* window_ = nullptr;
  WindowOutput output_;
  bool sdlStarted_ = false;
  bool audioStarted_ = false;
  std::thread audioQuit_;  // ends SDL's audio when no sound device opened
  void StopAudioQuit();    // waits for it: SDL's audio is over then
  SdlInput input_;
  double ticks_ = 1;
  void CountFrame();
  void LogCounts();
  // PRINCESS_SPA_COUNT_FRAMES=1: frames polled, presents and pixels sent to the window, logged
  // once a second and at the end.
  bool count_ = false;
  bool stampFirst_ = false;  // PRINCESS_SPA_STAMP_FIRST_FRAME=1, until it is shown
  bool endAtFirstSound_ = false;  // PRINCESS_SPA_END_AT_FIRST_SOUND=1, until it is heard
  long frames_ = 0, presents_ = 0;
  long long pixelsPresented_ = 0;
  double nextCountLog_ = 0;
};

}  // namespace eng::sdl
