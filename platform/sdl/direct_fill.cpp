/*
 * Turns a float rectangle into whole pixels and fills a rectangle directly in a 32-bit surface's
 * memory. A fill is first cut to the surface and the clip, then takes one of three paths: a plain
 * store for an opaque colour, packed arithmetic for the common channel order, or a division per
 * channel for other orders. The blending paths give equal results, so a change to the rounding in
 * one must be made in the others.
 */
#include "platform/sdl/direct_fill.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng::sdl {

SDL_Rect FillPixels(const SDL_FRect& r) {
  auto clampInt = [](float v) { return static_cast<int>(std::clamp(v, -1.0e8f, 1.0e8f)); };
  // The casts drop the fraction, and a width or height below 1 still fills one pixel: 0.4 becomes
  // 1.
  return {clampInt(r.x), clampInt(r.y), std::max(clampInt(r.w), 1), std::max(clampInt(r.h), 1)};
}

bool FillDirect(SDL_Surface* out, const SDL_Rect& r, const SDL_Rect& clip, SDL_Color c) {
  if (!out || out->format->BytesPerPixel != 4 || SDL_MUSTLOCK(out)) return false;
  SDL_Rect bounds{0, 0, out->w, out->h}, within, area;
  // An empty intersection is a finished fill, not a refusal, hence true.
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
  // The blends below shift and mask whole 8-bit channels; opaque fills have already returned, as
  // SDL_MapRGBA packs narrower ones itself.
  if (f->Rloss || f->Gloss || f->Bloss || (f->Amask && f->Aloss)) return false;
  // SDL's blend: the colour multiplied by its alpha once, then each pixel d * (255 - a) / 255 + c.
  const unsigned a = c.a, inva = 255 - a;
  // Rounded down here and again per pixel: 200 at alpha 128 gives 100, and over 50 adds 127 * 50 /
  // 255 = 24, making 124. The two parts are at most a and 255 - a, so no sum passes 255 into the
  // next channel.
  const unsigned r0 = c.r * a / 255, g0 = c.g * a / 255, b0 = c.b * a / 255;
  if (f->Rshift == 16 && f->Gshift == 8 && f->Bshift == 0 && (!f->Amask || f->Ashift == 24)) {
    // Two channels at a time, each in 16 bits of a word: x / 255 is (x + 1 + (x >> 8)) >> 8
    // for every x up to 255 * 255.
    const uint32_t addRB = (r0 << 16) | b0, addAG = (f->Amask ? (a << 16) : 0) | g0;
    const uint32_t keepAG = f->Amask ? 0x00ff00ffu : 0x000000ffu;
    // The largest half, 65025, grows to 65280, so nothing carries into the upper one.
    auto div255 = [](uint32_t x) { return ((x + 0x00010001u + ((x >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu; };
#if defined(__SSE2__)
    // Four pixels at a time, a channel in each 16 bits.
    const short ka = f->Amask ? short(inva) : 0, kc = short(inva);
    // Arguments run from the highest lane down, matching ARGB; a zero multiplier clears the unused
    // byte.
    const __m128i mul = _mm_set_epi16(ka, kc, kc, kc, ka, kc, kc, kc);
    const short aa = f->Amask ? short(a) : 0;
    const __m128i add = _mm_set_epi16(aa, short(r0), short(g0), short(b0), aa, short(r0), short(g0), short(b0));
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
    auto blend = [&](__m128i x) {
      x = _mm_mullo_epi16(x, mul);
      // Products can exceed 32767, so the shifts must be logical, not arithmetic.
      x = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
      return _mm_add_epi16(x, add);
    };
#endif
    for (int y = area.y; y < area.y + area.h; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + size_t(y) * size_t(out->pitch)) + area.x;
      int x = 0;
#if defined(__SSE2__)
      for (; x + 4 <= area.w; x += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        const __m128i lo = blend(_mm_unpacklo_epi8(d, zero)), hi = blend(_mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_packus_epi16(lo, hi));
      }
#endif
      // Takes the last pixels of a row, or the whole row without SSE2.
      for (; x < area.w; ++x) {
        const uint32_t d = row[x];
        const uint32_t rb = div255((d & 0x00ff00ffu) * inva) + addRB;
        const uint32_t ag = div255(((d >> 8) & keepAG) * inva) + addAG;
        row[x] = rb | (ag << 8);
      }
    }
    return true;
  }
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
