// Headless front end. Supports: replays of input scripts, screenshots, photos, the settings
// file, on a fixed clock (a run repeats to the pixel); no window, no input but the script's, no
// sound, URLs only logged. Needs: SDL2 (no display: SDL's software renderer on an off-screen
// surface), and like the window the SDL pieces in platform/sdl/ (SDL2_image, SDL2_ttf and
// fontconfig, loaded when first used).
//
// The front end without a window, for tests, replays and screenshots: drawing into an
// off-screen surface with SDL's software renderer, no input but the replayed script's, no
// audio device, and a fixed clock that only the pacing moves (every frame is exactly as long
// as the run loop asks, however fast the machine runs it).
#pragma once
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/sdl/sdl_output.h"

namespace eng::sdl {

class HeadlessFrontend : public SdlOutput {
 public:
  // An output of `width` x `height` pixels; none, with SDL's reason in `error`, when it cannot
  // be made. `meanwhile`, if given, is called once SDL has started (see WindowFrontend::Open).
  static std::unique_ptr<HeadlessFrontend> Open(int width, int height, std::string* error,
                                                const std::function<void()>& meanwhile = {});
  ~HeadlessFrontend() override;

  bool Draw(const std::vector<ui::DrawItem>& items) override;
  bool Screenshot(const std::string& path) override;
  PollResult PollInput(InputState&) override { return {}; }
  Vec2 WindowPixels() override;
  bool visible() const override { return false; }
  double Now() override { return clock_; }
  void Sleep(double seconds) override { clock_ += seconds; }
  // None: a headless run is silent (and says nothing about it).
  std::unique_ptr<AudioBackend> OpenAudio(std::string*) override { return nullptr; }
  bool OpenUrl(const std::string& url) override;

 private:
  HeadlessFrontend() = default;
  void Settle();  // the pixels' pages are in: they may be drawn on
  SDL_Surface* surface_ = nullptr;
  void* pixels_ = nullptr;  // the surface's, when they are ours
  size_t pixelBytes_ = 0;
  std::thread faultIn_;  // faulting their pages in, until the first frame
  bool sdlStarted_ = false;
  double clock_ = 0;
};

}  // namespace eng::sdl
