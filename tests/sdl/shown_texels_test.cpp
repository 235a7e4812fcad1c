// The box around what shows of a raster, and of a stretched copy of it.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/shown_texels.h"

namespace {

bool Same(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

TEST(ShownTexels, BoxesTheTexelsWithAnyAlpha) {
  constexpr int w = 9, h = 7, pitch = 12 * 4;  // rows longer than the picture: only w of each count
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> shown;  // texels with alpha 1; the rest are see-through but coloured
    SDL_Rect box;
  } cases[] = {
      {"nothing shows", {}, {0, 0, 0, 0}},
      {"one texel", {{4, 3}}, {4, 3, 1, 1}},
      {"the four corners", {{0, 0}, {8, 6}}, {0, 0, 9, 7}},
      {"a first texel of a row", {{0, 2}, {3, 5}}, {0, 2, 4, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint32_t> px(size_t(pitch / 4) * h, 0x00ffffffu);
    for (int y = 0; y < h; ++y) px[size_t(y) * (pitch / 4) + w] = 0xff000000u;  // past the row's end
    for (auto [x, y] : c.shown) px[size_t(y) * (pitch / 4) + size_t(x)] = 0x01000000u;
    SDL_Rect got = eng::sdl::ShownTexels(px.data(), w, h, pitch);
    EXPECT_TRUE(Same(got, c.box)) << got.x << "," << got.y << " " << got.w << "x" << got.h;
  }
}

TEST(ShownTexels, AStretchedCopyKeepsTwoPixelsToSpareWithinItself) {
  // Half the size: 40..60 of 100 lands at 20..30 of 50, two pixels wider each side.
  EXPECT_TRUE(Same(eng::sdl::StretchShown({40, 40, 20, 20}, 100, 100, 50, 50), {18, 18, 14, 14}));
  // Reaching the edge: clipped to the copy.
  EXPECT_TRUE(Same(eng::sdl::StretchShown({0, 0, 100, 10}, 100, 100, 200, 200), {0, 0, 200, 22}));
  EXPECT_EQ(eng::sdl::StretchShown({0, 0, 0, 0}, 100, 100, 50, 50).w, 0);
}

}  // namespace
