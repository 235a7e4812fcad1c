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
  // `direct`: the renderer is told the output surface, and writes fills and copies straight into
  // it; else it draws everything through SDL.
  explicit Offscreen(int w = 1920, int h = 1080, Uint32 format = SDL_PIXELFORMAT_ARGB8888, bool direct = true) {
    SDL_Init(0);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    draw = std::make_unique<eng::sdl::SdlRenderer>(renderer_, direct ? surface_ : nullptr);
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
    return Pixels();
  }
  // The pixels drawn so far, row by row.
  std::vector<uint32_t> Pixels() const {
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

// One world drawn into two outputs, one redrawing only what changed and one redrawing every
// frame whole; both have drawn the world's first frame.
class PartAndFull {
 public:
  explicit PartAndFull(const eng::World& world) {
    full.draw->SetFullRedraw(true);
    part.Frame(world);
    full.Frame(world);
  }
  struct Step {
    std::vector<eng::ui::PixelRect> drawn;  // by the partial redraw
    size_t differing = 0;                   // pixels that differ between the two
  };
  Step Next(const eng::World& world) {
    Step s;
    s.drawn = part.draw->Draw(eng::ui::BuildDrawList(world));
    s.differing = Differences(part.Pixels(), full.Frame(world));
    return s;
  }
  Offscreen part, full;
};

}  // namespace testing_support
