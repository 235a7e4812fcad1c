// Copies written straight into a software output give SDL's own pixels, to the byte: a screen
// drawn partly by them and partly by SDL looks the same as one drawn all by SDL.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/sdl/direct_blend.h"

namespace {

struct Copy {
  SDL_Rect from;
  int x, y;
  SDL_Rect clip;
  SDL_Color mod;
  bool blend;
  int flip = SDL_FLIP_NONE;
};

// The same copy made by SDL's software renderer into `bySdl` and by CopyDirect into `direct`,
// both holding the same pixels before; the number of pixels that then differ.
int CopyBoth(SDL_Surface* bySdl, SDL_Surface* direct, const std::vector<uint32_t>& texels, int w, int h, const Copy& c) {
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(bySdl);
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
  SDL_UpdateTexture(t, nullptr, texels.data(), w * 4);
  SDL_SetTextureBlendMode(t, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(t, c.mod.r, c.mod.g, c.mod.b);
  SDL_SetTextureAlphaMod(t, c.mod.a);
  SDL_RenderSetClipRect(r, &c.clip);
  const SDL_FRect to{float(c.x), float(c.y), float(c.from.w), float(c.from.h)};
  SDL_RenderCopyExF(r, t, &c.from, &to, 0, nullptr, static_cast<SDL_RendererFlip>(c.flip));
  SDL_RenderFlush(r);
  SDL_DestroyTexture(t);
  SDL_DestroyRenderer(r);
  // A clip rectangle that a renderer left on the surface is not the copy's.
  const SDL_Rect stale{0, 0, 1, 1};
  SDL_SetClipRect(direct, &stale);
  EXPECT_TRUE(eng::sdl::CopyDirect(direct, c.clip, {texels.data(), w * 4, w, h}, c.from, c.x, c.y, c.mod, c.blend, c.flip));
  int differing = 0;
  for (int y = 0; y < bySdl->h; ++y) {
    const auto* a = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(bySdl->pixels) + y * bySdl->pitch);
    const auto* b = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(direct->pixels) + y * direct->pitch);
    for (int x = 0; x < bySdl->w; ++x) {
      if (a[x] != b[x] && differing < 3)
        ADD_FAILURE() << "at " << x << "," << y << ": SDL " << std::hex << a[x] << ", direct " << b[x];
      differing += a[x] != b[x];
    }
  }
  return differing;
}

SDL_Surface* Filled(Uint32 format, int w, int h, uint32_t (*value)(int x, int y, uint32_t seed), uint32_t seed) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = value(x, y, seed);
  return s;
}

// Every alpha (across) against every channel value (down), all channels differing, over
// destinations of every value: each channel meets each source value, alpha and destination.
TEST(DirectBlend, GivesSdlsPixelsForEverySourceAlphaAndDestination) {
  std::vector<uint32_t> texels(256 * 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x)
      texels[size_t(y) * 256 + size_t(x)] = (uint32_t(x) << 24) | (uint32_t(y) << 16) | (uint32_t(255 - y) << 8) | uint32_t(y ^ 0xa5);
  struct Case {
    const char* name;
    SDL_Color mod;
    int step;  // destinations tried: every step-th value, 255 included
  } cases[] = {
      {"plain", {255, 255, 255, 255}, 1},
      {"faded", {255, 255, 255, 77}, 2},
      {"tinted and faded", {200, 13, 255, 254}, 3},
  };
  for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " " + SDL_GetPixelFormatName(format));
      int differing = 0;
      for (int d = 0; d <= 255 + c.step - 1 && differing == 0; d += c.step) {
        const uint32_t dv = uint32_t(std::min(d, 255));
        auto value = [](int, int y, uint32_t v) { return (uint32_t(y) << 24) | (v << 16) | ((v ^ 0x5a) << 8) | (255 - v); };
        SDL_Surface* bySdl = Filled(format, 256, 256, value, dv);
        SDL_Surface* direct = Filled(format, 256, 256, value, dv);
        differing += CopyBoth(bySdl, direct, texels, 256, 256, {{0, 0, 256, 256}, 0, 0, {0, 0, 256, 256}, c.mod, true});
        SDL_FreeSurface(bySdl);
        SDL_FreeSurface(direct);
      }
      EXPECT_EQ(differing, 0);
    }
}

// Random texels, a third of them see-through and a third opaque, in runs and alone, copied in
// part, clipped, at odd widths, off the edges, blended or not.
TEST(DirectBlend, GivesSdlsPixelsForClippedAndPartCopies) {
  constexpr int kW = 37, kH = 29;
  std::mt19937 rng(7);
  std::vector<uint32_t> texels(size_t(kW) * kH);
  for (auto& t : texels) {
    const uint32_t v = rng(), kind = rng() % 3;
    t = kind == 0 ? v & 0x00ffffffu : kind == 1 ? v | 0xff000000u : v;
  }
  for (int i = 0; i < 40; ++i) texels[size_t(i)] = 0;  // a see-through run along the top
  for (int i = 0; i < 30; ++i) texels[size_t(2 * kW + 3 + i)] |= 0xff000000u;  // an opaque run
  for (int i = 0; i < 20; ++i) texels[size_t(4 * kW + 5 + i)] &= 0x00ffffffu;  // see-through within a row
  struct Case {
    const char* name;
    Copy copy;
  } cases[] = {
      {"whole", {{0, 0, kW, kH}, 5, 4, {0, 0, 64, 48}, {255, 255, 255, 255}, true}},
      {"part, odd width", {{3, 2, 13, 9}, 20, 30, {0, 0, 64, 48}, {255, 255, 255, 255}, true}},
      {"clipped", {{0, 0, kW, kH}, 5, 4, {9, 7, 11, 13}, {255, 255, 255, 255}, true}},
      {"off the top left", {{0, 0, kW, kH}, -9, -5, {0, 0, 64, 48}, {255, 255, 255, 255}, true}},
      {"off the bottom right", {{1, 1, kW - 1, kH - 1}, 50, 40, {0, 0, 64, 48}, {255, 255, 255, 255}, true}},
      {"faded, clipped", {{2, 0, 30, kH}, 3, 3, {4, 0, 33, 48}, {255, 255, 255, 128}, true}},
      {"tinted", {{0, 0, kW, kH}, 10, 10, {0, 0, 64, 48}, {90, 255, 180, 255}, true}},
      {"nearly gone", {{0, 0, kW, kH}, 10, 10, {0, 0, 64, 48}, {255, 255, 255, 1}, true}},
      {"unblended, clipped", {{0, 0, kW, kH}, 1, 2, {5, 5, 21, 40}, {255, 255, 255, 255}, false}},
      {"outside the output", {{0, 0, kW, kH}, 70, 10, {0, 0, 64, 48}, {255, 255, 255, 255}, true}},
      {"mirrored", {{0, 0, kW, kH}, 5, 4, {0, 0, 64, 48}, {255, 255, 255, 255}, true, SDL_FLIP_HORIZONTAL}},
      {"mirrored part, clipped", {{3, 2, 29, 19}, -4, 7, {2, 0, 20, 48}, {255, 255, 255, 255}, true, SDL_FLIP_HORIZONTAL}},
      {"upside down, faded", {{1, 0, 30, kH}, 5, 30, {0, 0, 64, 48}, {255, 255, 255, 90}, true, SDL_FLIP_VERTICAL}},
      {"both ways, tinted, clipped", {{0, 0, kW, kH}, 40, -3, {0, 0, 60, 48}, {70, 255, 10, 200}, true,
                                      SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL}},
      {"mirrored, unblended", {{2, 2, 33, 25}, 9, 9, {0, 0, 64, 48}, {255, 255, 255, 255}, false, SDL_FLIP_HORIZONTAL}},
  };
  auto value = [](int x, int y, uint32_t seed) { return uint32_t(x * 2654435761u) ^ uint32_t(y * 40503u) ^ seed; };
  for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " " + SDL_GetPixelFormatName(format));
      SDL_Surface* bySdl = Filled(format, 64, 48, value, 0x12345678);
      SDL_Surface* direct = Filled(format, 64, 48, value, 0x12345678);
      EXPECT_EQ(CopyBoth(bySdl, direct, texels, kW, kH, c.copy), 0);
      SDL_FreeSurface(bySdl);
      SDL_FreeSurface(direct);
    }
}

TEST(DirectBlend, LeavesToSdlWhatItDoesNotDo) {
  const uint32_t texel = 0x80ff0000u;
  const eng::sdl::Texels one{&texel, 4, 1, 1};
  SDL_Surface* s565 = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 16, SDL_PIXELFORMAT_RGB565);
  EXPECT_FALSE(eng::sdl::CopyDirect(s565, {0, 0, 8, 8}, one, {0, 0, 1, 1}, 0, 0, {255, 255, 255, 255}, true));
  SDL_FreeSurface(s565);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  EXPECT_FALSE(eng::sdl::CopyDirect(s, {0, 0, 8, 8}, one, {0, 0, 1, 1}, 0, 0, {255, 0, 255, 255}, false));
  SDL_FreeSurface(s);
}

}  // namespace
