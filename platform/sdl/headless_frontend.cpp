/*
 * Runs the frontend without a window: SDL's software renderer draws into an ARGB8888 surface in
 * memory that the object owns, and URLs are only logged.
 */
#include "platform/sdl/headless_frontend.h"

#include "platform/log.h"

namespace eng::sdl {

std::unique_ptr<HeadlessFrontend> HeadlessFrontend::Open(int width, int height, std::string* error) {
  SetRenderHints();
  // With no subsystem flags SDL starts no video driver, so no display is needed.
  if (SDL_Init(0) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<HeadlessFrontend> fe(new HeadlessFrontend());
  // Set before the steps that can fail, so that dropping fe on an error also reaches SDL_Quit.
  fe->sdlStarted_ = true;
  fe->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!fe->surface_ || !fe->Attach(SDL_CreateSoftwareRenderer(fe->surface_), fe->surface_)) {
    // Copied before the return destroys fe, whose destructor shuts SDL down.
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  return fe;
}

HeadlessFrontend::~HeadlessFrontend() {
  // The base's renderer draws into the surface: it goes first.
  ReleaseOutput();
  if (surface_) SDL_FreeSurface(surface_);
  if (sdlStarted_) SDL_Quit();
}

Vec2 HeadlessFrontend::WindowPixels() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdlRenderer(), &w, &h);
  return {float(w), float(h)};
}

bool HeadlessFrontend::OpenUrl(const std::string& url) {
  Log::Info("Would open the URL " + url + " (headless)");
  return true;
}

}  // namespace eng::sdl
