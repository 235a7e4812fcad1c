#include "platform/sdl/direct_fill.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace eng::sdl {

SDL_Rect FillPixels(const SDL_FRect& r) {
  auto clampInt = [](float v) { return static_cast<int>(std::clamp(v, -1.0e8f, 1.0e8f)); };
  return {clampInt(r.x), clampInt(r.y), std::max(clampInt(r.w), 1), std::max(clampInt(r.h), 1)};
}

bool FillDirect(SDL_Surface* out, const SDL_Rect& r, const SDL_Rect& clip, SDL_Color c) {
  if (!out || out->format->BytesPerPixel != 4 || SDL_MUSTLOCK(out)) return false;
  SDL_Rect bounds{0, 0, out->w, out->h}, within, area;
  if (!SDL_IntersectRect(&bounds, &clip, &within) || !SDL_IntersectRect(&within, &r, &area)) return true;
  const SDL_PixelFormat* f = out->format;
  if (c.a == 255) {
    // Not SDL_FillRect: that keeps to the clip rectangle the renderer last gave the surface.
    const uint32_t v = SDL_MapRGBA(f, c.r, c.g, c.b, 255);
    for (int y = area.y; y < area.y + area.h; ++y)
      std::fill_n(reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + size_t(y) * size_t(out->pitch)) + area.x,
                  area.w, v);
    return true;
  }
  if (f->Rloss || f->Gloss || f->Bloss || (f->Amask && f->Aloss)) return false;
  // SDL's blend: the colour multiplied by its alpha once, then each pixel d * (255 - a) / 255 + c.
  const unsigned a = c.a, inva = 255 - a;
  const unsigned r0 = c.r * a / 255, g0 = c.g * a / 255, b0 = c.b * a / 255;
  const int rs = f->Rshift, gs = f->Gshift, bs = f->Bshift, as = f->Ashift;
  const uint32_t amask = f->Amask;
  for (int y = area.y; y < area.y + area.h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + size_t(y) * size_t(out->pitch)) + area.x;
    for (int x = 0; x < area.w; ++x) {
      const uint32_t d = row[x];
      const uint32_t dr = (d >> rs) & 0xff, dg = (d >> gs) & 0xff, db = (d >> bs) & 0xff;
      uint32_t v = ((inva * dr / 255 + r0) << rs) | ((inva * dg / 255 + g0) << gs) | ((inva * db / 255 + b0) << bs);
      if (amask) v |= (inva * ((d >> as) & 0xff) / 255 + a) << as;
      row[x] = v;
    }
  }
  return true;
}

}  // namespace eng::sdl
