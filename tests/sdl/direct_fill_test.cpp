// Fills written straight into a software output give SDL's own pixels: the partial and the
// whole redraw both use them, and the look does not move by a shade against SDL's fill.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "platform/sdl/direct_fill.h"

namespace {

// A background where every channel, alpha included, takes many values.
SDL_Surface* Varied(Uint32 format) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, format);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      uint32_t v = uint32_t(x * 2654435761u) ^ uint32_t(y * 40503u) ^ uint32_t((x * y) << 24);
      static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = v;
    }
  return s;
}

TEST(DirectFill, GivesTheSamePixelsAsSdlsFill) {
  struct Case {
    const char* name;
    SDL_FRect rect;
    SDL_Color color;
    SDL_Rect clip;
  } cases[] = {
      {"the popup's dim over all", {0, 0, 64, 48}, {40, 20, 60, 110}, {0, 0, 64, 48}},
      {"half-pixel edges", {3.5f, 2.25f, 20.7f, 9.5f}, {255, 255, 255, 1}, {0, 0, 64, 48}},
      {"clipped, nearly opaque", {-10, -10, 50, 80}, {200, 100, 0, 254}, {5, 6, 30, 20}},
      {"opaque", {10.9f, 1.1f, 0.4f, 30}, {9, 8, 7, 255}, {0, 0, 64, 48}},
      {"off the surface", {60, 40, 30, 30}, {1, 2, 3, 128}, {0, 0, 64, 48}},
  };
  for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " " + SDL_GetPixelFormatName(format));
      SDL_Surface* bySdl = Varied(format);
      SDL_Surface* direct = Varied(format);
      SDL_Renderer* r = SDL_CreateSoftwareRenderer(bySdl);
      ASSERT_TRUE(r);
      SDL_RenderSetClipRect(r, &c.clip);
      SDL_SetRenderDrawBlendMode(r, c.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
      SDL_RenderFillRectF(r, &c.rect);
      SDL_RenderFlush(r);
      // A clip rectangle that the renderer left on the surface is not the fill's.
      const SDL_Rect stale{0, 0, 2, 2};
      SDL_SetClipRect(direct, &stale);
      ASSERT_TRUE(eng::sdl::FillDirect(direct, eng::sdl::FillPixels(c.rect), c.clip, c.color));
      int differing = 0;
      for (int y = 0; y < bySdl->h; ++y)
        differing += std::memcmp(static_cast<uint8_t*>(bySdl->pixels) + y * bySdl->pitch,
                                 static_cast<uint8_t*>(direct->pixels) + y * direct->pitch, size_t(bySdl->w) * 4) != 0;
      EXPECT_EQ(differing, 0) << "rows differ";
      SDL_DestroyRenderer(r);
      SDL_FreeSurface(bySdl);
      SDL_FreeSurface(direct);
    }
}

TEST(DirectFill, LeavesFormatsItDoesNotKnowToSdl) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 16, SDL_PIXELFORMAT_RGB565);
  EXPECT_FALSE(eng::sdl::FillDirect(s, {0, 0, 8, 8}, {0, 0, 8, 8}, {1, 2, 3, 100}));
  SDL_FreeSurface(s);
}

}  // namespace
