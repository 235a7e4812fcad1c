// Unscaled copies of a software texture's texels written straight into a software output, with
// the pixels SDL's own blitter gives for the same copy: SDL's blended copy is most of what a drawn
// frame and an idle second cost, and this one skips see-through runs and copies opaque ones.
#pragma once
#include <SDL.h>

#include <cstdint>

namespace eng::sdl {

// The texels of a texture in SDL_PIXELFORMAT_ARGB8888: rows `pitch` bytes apart.
struct Texels {
  const uint32_t* pixels = nullptr;
  int pitch = 0;
  int w = 0, h = 0;
};

// Copies `from` of `src` to (x, y) of `out`, within `clip` and the output, as SDL's software
// renderer copies a texture of blend mode SDL_BLENDMODE_BLEND (`blend`) or SDL_BLENDMODE_NONE,
// colour modulation (mod.r, mod.g, mod.b) and alpha modulation mod.a, mirrored by `flip`
// (SDL_RendererFlip bits). False, having drawn nothing, for an output other than ARGB8888 or
// RGB888, for an unblended copy with a colour modulation and for a mirrored copy of texels
// beyond the texture.
bool CopyDirect(SDL_Surface* out, const SDL_Rect& clip, const Texels& src, const SDL_Rect& from, int x, int y,
                SDL_Color mod, bool blend, int flip = SDL_FLIP_NONE);

}  // namespace eng::sdl
