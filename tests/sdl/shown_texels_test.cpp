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

// The kept box holds every texel that is not 0: a see-through texel's colour counts (a stretch
// smooths it into the texels beside it), so that the whole raster is the kept box with 0 around.
TEST(ShownTexels, KeptTexelsBoxEveryTexelThatIsNotZero) {
  constexpr int w = 9, h = 7, pitch = 12 * 4;
  struct Case {
    const char* name;
    std::vector<std::pair<std::pair<int, int>, uint32_t>> texels;  // the rest are 0
    SDL_Rect box;
  } cases[] = {
      {"all 0: one texel", {}, {0, 0, 1, 1}},
      {"one shown texel", {{{4, 3}, 0x80102030u}}, {4, 3, 1, 1}},
      {"a see-through texel with a colour", {{{1, 5}, 0x00ffffffu}, {{4, 3}, 0xff000000u}}, {1, 3, 4, 3}},
      {"only alpha", {{{8, 0}, 0x01000000u}}, {8, 0, 1, 1}},
      {"the four corners", {{{0, 0}, 1u}, {{8, 6}, 1u}}, {0, 0, 9, 7}},
      {"a last texel of a row", {{{8, 2}, 1u}, {{3, 4}, 1u}}, {3, 2, 6, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint32_t> px(size_t(pitch / 4) * h, 0);
    for (int y = 0; y < h; ++y) px[size_t(y) * (pitch / 4) + w] = 0xffffffffu;  // past the row's end
    for (auto [at, v] : c.texels) px[size_t(at.second) * (pitch / 4) + size_t(at.first)] = v;
    SDL_Rect got = eng::sdl::KeptTexels(px.data(), w, h, pitch);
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
