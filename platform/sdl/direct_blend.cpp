#include "platform/sdl/direct_blend.h"

#include <algorithm>
#include <cstring>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng::sdl {
namespace {

// SDL's arithmetic, found by comparing with its blitter over every source, alpha and destination:
// - a plain blended copy: a texel of alpha 0 leaves the pixel, one of 255 replaces it, and the
//   rest give (s * a >> 8) + (d * (255 - a) >> 8) in each channel, the alpha channel taking 255
//   for s (the output's top byte too, when it has no alpha);
// - a modulated one: a = a * am / 255, s = s * m / 255, then s * a / 255 + d * (255 - a) / 255,
//   the same in the alpha channel with s = 255; an output without alpha gets 0 in its top byte,
//   under see-through texels too.
inline uint32_t Div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }  // x / 255 for x up to 255 * 255

inline uint32_t BlendPixel(uint32_t s, uint32_t d) {
  const uint32_t a = s >> 24;
  if (a == 0) return d;
  if (a == 255) return s;
  const uint32_t ia = 255 - a;
  uint32_t v = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const uint32_t sc = shift == 24 ? 255 : (s >> shift) & 0xff, dc = (d >> shift) & 0xff;
    v |= (((sc * a) >> 8) + ((dc * ia) >> 8)) << shift;
  }
  return v;
}

struct Modulation {
  uint32_t m[4];  // b, g, r, and 255 for alpha
  uint32_t am;
  uint32_t keep;  // 0x00ffffff on an output without alpha
};

inline uint32_t ModulatedPixel(uint32_t s, uint32_t d, const Modulation& k) {
  const uint32_t a = Div255((s >> 24) * k.am), ia = 255 - a;
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) {
    const uint32_t sc = i == 3 ? 255 : (s >> (8 * i)) & 0xff, dc = (d >> (8 * i)) & 0xff;
    v |= (Div255(Div255(sc * k.m[i]) * a) + Div255(dc * ia)) << (8 * i);
  }
  return v & k.keep;
}

#if defined(__SSE2__)
inline __m128i Select(__m128i mask, __m128i a, __m128i b) {  // a where mask, else b
  return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
}
// Each pixel's alpha (a 32-bit lane holding 0..255) in all four 16-bit channels of the low and
// the high two pixels.
inline void Spread(__m128i a32, __m128i& lo, __m128i& hi) {
  const __m128i a2 = _mm_or_si128(a32, _mm_slli_epi32(a32, 16));
  lo = _mm_unpacklo_epi32(a2, a2);
  hi = _mm_unpackhi_epi32(a2, a2);
}
inline __m128i Div255x8(__m128i x) {
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}
#endif

// An opaque copy onto an output without alpha: its top byte 0, as SDL leaves it.
void CopyRowNoAlpha(uint32_t* d, const uint32_t* s, int n) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i rgb = _mm_set1_epi32(0x00ffffff);
  for (; i + 8 <= n; i += 8) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 4));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_and_si128(a, rgb));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i + 4), _mm_and_si128(b, rgb));
  }
#endif
  for (; i < n; ++i) d[i] = s[i] & 0x00ffffffu;
}

void BlendRow(uint32_t* d, const uint32_t* s, int n) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), ff = _mm_set1_epi16(255);
  const __m128i alphaOne = _mm_set1_epi32(int(0xff000000u));
  for (; i + 4 <= n; i += 4) {
    // Whole runs of 16 see-through or 16 opaque texels (the margins and the insides of pictures)
    // go at once.
    while (i + 16 <= n) {
      const __m128i* at = reinterpret_cast<const __m128i*>(s + i);
      const __m128i v0 = _mm_loadu_si128(at), v1 = _mm_loadu_si128(at + 1), v2 = _mm_loadu_si128(at + 2),
                    v3 = _mm_loadu_si128(at + 3);
      const __m128i any = _mm_and_si128(_mm_or_si128(_mm_or_si128(v0, v1), _mm_or_si128(v2, v3)), alphaOne);
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(any, zero)) == 0xffff) {
        i += 16;
        continue;
      }
      const __m128i all = _mm_and_si128(_mm_and_si128(_mm_and_si128(v0, v1), _mm_and_si128(v2, v3)), alphaOne);
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(all, alphaOne)) == 0xffff) {
        __m128i* to = reinterpret_cast<__m128i*>(d + i);
        _mm_storeu_si128(to, v0), _mm_storeu_si128(to + 1, v1), _mm_storeu_si128(to + 2, v2), _mm_storeu_si128(to + 3, v3);
        i += 16;
        continue;
      }
      break;
    }
    if (i + 4 > n) break;
    const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const __m128i a32 = _mm_srli_epi32(sv, 24);
    const __m128i none = _mm_cmpeq_epi32(a32, zero);
    if (_mm_movemask_epi8(none) == 0xffff) continue;  // all four see-through
    const __m128i whole = _mm_cmpeq_epi32(a32, _mm_set1_epi32(255));
    if (_mm_movemask_epi8(whole) == 0xffff) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), sv);
      continue;
    }
    const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    __m128i aLo, aHi;
    Spread(a32, aLo, aHi);
    const __m128i s1 = _mm_or_si128(sv, alphaOne);  // 255 in for the alpha channel
    auto mix = [&](__m128i sc, __m128i dc, __m128i a) {
      return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(sc, a), 8),
                           _mm_srli_epi16(_mm_mullo_epi16(dc, _mm_sub_epi16(ff, a)), 8));
    };
    const __m128i lo = mix(_mm_unpacklo_epi8(s1, zero), _mm_unpacklo_epi8(dv, zero), aLo);
    const __m128i hi = mix(_mm_unpackhi_epi8(s1, zero), _mm_unpackhi_epi8(dv, zero), aHi);
    const __m128i v = Select(none, dv, Select(whole, sv, _mm_packus_epi16(lo, hi)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), v);
  }
#endif
  for (; i < n; ++i) d[i] = BlendPixel(s[i], d[i]);
}

void ModulatedRow(uint32_t* d, const uint32_t* s, int n, const Modulation& k) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), ff = _mm_set1_epi16(255);
  const __m128i alphaOne = _mm_set1_epi32(int(0xff000000u)), keep = _mm_set1_epi32(int(k.keep));
  const __m128i m = _mm_set_epi16(short(k.m[3]), short(k.m[2]), short(k.m[1]), short(k.m[0]), short(k.m[3]),
                                  short(k.m[2]), short(k.m[1]), short(k.m[0]));
  const __m128i am = _mm_set1_epi32(int(k.am));
  for (; i + 4 <= n; i += 4) {
    const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    // a * am fits 16 bits: worked out in the low half of each 32-bit lane.
    const __m128i a32 = Div255x8(_mm_mullo_epi16(_mm_srli_epi32(sv, 24), am));
    __m128i aLo, aHi;
    Spread(a32, aLo, aHi);
    const __m128i s1 = _mm_or_si128(sv, alphaOne);
    auto mix = [&](__m128i sc, __m128i dc, __m128i a) {
      const __m128i tinted = Div255x8(_mm_mullo_epi16(sc, m));
      return _mm_add_epi16(Div255x8(_mm_mullo_epi16(tinted, a)), Div255x8(_mm_mullo_epi16(dc, _mm_sub_epi16(ff, a))));
    };
    const __m128i lo = mix(_mm_unpacklo_epi8(s1, zero), _mm_unpacklo_epi8(dv, zero), aLo);
    const __m128i hi = mix(_mm_unpackhi_epi8(s1, zero), _mm_unpackhi_epi8(dv, zero), aHi);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_and_si128(_mm_packus_epi16(lo, hi), keep));
  }
#endif
  for (; i < n; ++i) d[i] = ModulatedPixel(s[i], d[i], k);
}

}  // namespace

bool CopyDirect(SDL_Surface* out, const SDL_Rect& clip, const Texels& src, const SDL_Rect& from, int x, int y,
                SDL_Color mod, bool blend, int flip) {
  if (!out || !src.pixels || SDL_MUSTLOCK(out)) return false;
  const Uint32 format = out->format->format;
  if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) return false;
  const bool alpha = format == SDL_PIXELFORMAT_ARGB8888;
  const bool tinted = mod.r != 255 || mod.g != 255 || mod.b != 255;
  if (!blend && tinted) return false;
  const bool flipX = flip & SDL_FLIP_HORIZONTAL, flipY = flip & SDL_FLIP_VERTICAL;
  // Clipped as SDL_BlitSurface clips: the source rectangle to the texture, then the output
  // rectangle to the clip and the output. A mirrored copy is mirrored first, then clipped.
  const SDL_Rect whole{0, 0, src.w, src.h};
  SDL_Rect s;
  if (!SDL_IntersectRect(&from, &whole, &s)) return true;
  if ((flipX || flipY) && !SDL_RectEquals(&s, &from)) return false;
  const SDL_Rect to{x + (s.x - from.x), y + (s.y - from.y), s.w, s.h};
  const SDL_Rect bounds{0, 0, out->w, out->h};
  SDL_Rect within, area;
  if (!SDL_IntersectRect(&bounds, &clip, &within) || !SDL_IntersectRect(&within, &to, &area)) return true;
  // The texel under the area's first pixel, and (mirrored) under its last one.
  const int sx = flipX ? s.x + s.w - (area.x - to.x) - area.w : s.x + (area.x - to.x);
  const Modulation k{{mod.b, mod.g, mod.r, 255}, mod.a, alpha ? 0xffffffffu : 0x00ffffffu};
  const bool modulated = tinted || mod.a != 255;
  static thread_local std::vector<uint32_t> mirrored;
  if (flipX) mirrored.resize(size_t(area.w));
  for (int row = 0; row < area.h; ++row) {
    auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + size_t(area.y + row) * size_t(out->pitch)) +
              area.x;
    const int at = area.y + row - to.y;
    const int sy = flipY ? s.y + s.h - 1 - at : s.y + at;
    const auto* t = reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(src.pixels) + size_t(sy) * size_t(src.pitch)) + sx;
    if (flipX) {
      std::reverse_copy(t, t + area.w, mirrored.begin());
      t = mirrored.data();
    }
    if (!blend) {
      if (alpha) {
        std::memcpy(d, t, size_t(area.w) * 4);
      } else {
        CopyRowNoAlpha(d, t, area.w);
      }
    } else if (modulated) {
      ModulatedRow(d, t, area.w, k);
    } else {
      BlendRow(d, t, area.w);
    }
  }
  return true;
}

}  // namespace eng::sdl
