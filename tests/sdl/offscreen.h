// The SDL renderer drawing into an off-screen 1920 x 1080 surface with SDL's software renderer,
// as the headless game does (and a window without GL), and the pixels it drew.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/sdl/sdl_renderer.h"
#include "platform/ui/draw_list.h"
#include "tests/fixture.h"

namespace testing_support {

class Offscreen {
 public:
  explicit Offscreen(int w = 1920, int h = 1080) {
    SDL_Init(0);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    draw = std::make_unique<eng::sdl::SdlRenderer>(renderer_, surface_);
  }
  ~Offscreen() {
    draw.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }
  Offscreen(const Offscreen&) = delete;
  Offscreen& operator=(const Offscreen&) = delete;

  bool ok() const { return renderer_ != nullptr; }
  // Draws the world's frame and gives its pixels, row by row.
  std::vector<uint32_t> Frame(const eng::World& world) {
    draw->Draw(eng::ui::BuildDrawList(world));
    std::vector<uint32_t> px(size_t(surface_->w) * size_t(surface_->h));
    for (int y = 0; y < surface_->h; ++y)
      std::memcpy(px.data() + size_t(y) * size_t(surface_->w), static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch,
                  size_t(surface_->w) * 4);
    return px;
  }
  uint32_t At(const std::vector<uint32_t>& px, int x, int y) const { return px[size_t(y) * size_t(surface_->w) + size_t(x)]; }

  std::unique_ptr<eng::sdl::SdlRenderer> draw;

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

// How many pixels of two frames differ.
inline size_t Differences(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  if (a.size() != b.size()) return std::max(a.size(), b.size());
  size_t n = 0;
  for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
}

}  // namespace testing_support
