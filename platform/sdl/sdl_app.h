// The SDL side of the app's services: opening an allowed URL, quitting, where settings live,
// and pointer, back-key and window input.
#pragma once
#include <SDL.h>

#include <map>
#include <string>

#include "platform/services.h"

namespace eng::sdl {

// Opens URLs with SDL_OpenURL (never a shell), and only those eng::IsAllowedUrl lets through.
// `openUrls` false (headless) logs the URL instead of opening it. file:// URLs are pages under
// `assetRoot`, resolved to their absolute path (see eng::InstalledFileUrl).
class SdlAppServices : public AppServices {
 public:
  explicit SdlAppServices(bool openUrls, std::string assetRoot = "")
      : openUrls_(openUrls), assetRoot_(std::move(assetRoot)) {}
  void OpenURL(const std::string& url) override;
  void Quit() override { quit_ = true; }
  bool quitRequested() const { return quit_; }

 private:
  bool openUrls_;
  std::string assetRoot_;
  bool quit_ = false;
};

// "<SDL's per-user preference folder>/settings.txt" (XDG_DATA_HOME moves it); empty when SDL
// cannot make that folder.
std::string DefaultSettingsPath();

// Turns SDL events into the engine's input for the coming frame.
class SdlInput {
 public:
  struct Result {
    bool quit = false;
    bool toggleFullscreen = false;
  };
  // `windowSize` is the window's size in the units of SDL's mouse events (points).
  void Handle(const SDL_Event& e, InputState& input, Vec2 windowSize, Result& result);

 private:
  std::map<SDL_FingerID, int> fingers_;  // SDL finger -> our id 0..
};

// Sets the hints for touch and the back key; call before SDL_Init.
void SetInputHints();

}  // namespace eng::sdl
