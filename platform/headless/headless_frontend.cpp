#include "platform/headless/headless_frontend.h"

#include <sys/mman.h>

#include <climits>
#include <cstdint>
#include <system_error>

#include "platform/contract/log.h"
#include "platform/sdl/prefaulted_heap.h"

namespace eng::sdl {

std::unique_ptr<HeadlessFrontend> HeadlessFrontend::Open(int width, int height, std::string* error,
                                                         const std::function<void()>& meanwhile) {
  SetRenderHints();
  if (SDL_Init(0) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<HeadlessFrontend> fe(new HeadlessFrontend());
  fe->sdlStarted_ = true;
  if (meanwhile) meanwhile();
  // The output's pixels are ours, so that their pages are faulted in on a thread of their own
  // while the game loads (8 MB at 1920 x 1080 is several milliseconds of page faults); the
  // first frame waits for it. Without the thread, the pages come as they are first drawn on.
  const size_t pitch = 4 * size_t(width > 0 ? width : 0), bytes = pitch * size_t(height > 0 ? height : 0);
  void* pixels = bytes > 0 && pitch <= size_t(INT_MAX)
                     ? ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                     : MAP_FAILED;
  if (pixels != MAP_FAILED) {
    fe->pixels_ = pixels;
    fe->pixelBytes_ = bytes;
    fe->surface_ = SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, int(pitch), SDL_PIXELFORMAT_ARGB8888);
    try {
      fe->faultIn_ = std::thread([pixels, bytes] { TouchPages(pixels, bytes); });
    } catch (const std::system_error&) {
    }
  } else {
    fe->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  }
  if (!fe->surface_ || !fe->Attach(SDL_CreateSoftwareRenderer(fe->surface_), fe->surface_)) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  return fe;
}

HeadlessFrontend::~HeadlessFrontend() {
  // The base's renderer draws into the surface: it goes first.
  ReleaseOutput();
  if (surface_) SDL_FreeSurface(surface_);
  Settle();
  if (pixels_) ::munmap(pixels_, pixelBytes_);
  if (sdlStarted_) SDL_Quit();
}

void HeadlessFrontend::Settle() {
  if (faultIn_.joinable()) faultIn_.join();
}

bool HeadlessFrontend::Draw(const std::vector<ui::DrawItem>& items) {
  Settle();
  return SdlOutput::Draw(items);
}

bool HeadlessFrontend::Screenshot(const std::string& path) {
  Settle();
  return SdlOutput::Screenshot(path);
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
