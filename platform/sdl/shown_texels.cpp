/*
 * Scans 32-bit rasters row by row for the tight box around the texels that count, and maps such a
 * box into a stretched copy. Both scans widen the box by the first and last counting texel of each
 * row. They differ in the test, alpha alone or the whole value, and in the answer when nothing
 * counts. No state is kept between calls.
 */
#include "platform/sdl/shown_texels.h"

#include <algorithm>
#include <cmath>

namespace eng::sdl {

SDL_Rect ShownTexels(const void* pixels, int w, int h, int pitch) {
  if (w <= 0 || h <= 0) return {0, 0, 0, 0};
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) + size_t(y) * size_t(pitch));
    if ((row[0] >> 24) == 0) {
      // A see-through row (most of a picture's margins) in one pass that the compiler widens.
      uint32_t any = 0;
      for (int x = 0; x < w; ++x) any |= row[x];
      if ((any >> 24) == 0) continue;
    }
    // Row[0] or the OR above has shown that some texel here counts, so neither walk can run off
    // the row.
    int first = 0;
    while ((row[first] >> 24) == 0) ++first;
    int last = w - 1;
    while ((row[last] >> 24) == 0) --last;
    x0 = std::min(x0, first), x1 = std::max(x1, last);
    y0 = std::min(y0, y), y1 = y;
  }
  if (x1 < 0) return {0, 0, 0, 0};
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

SDL_Rect KeptTexels(const void* pixels, int w, int h, int pitch) {
  if (w <= 0 || h <= 0) return {0, 0, 1, 1};
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) + size_t(y) * size_t(pitch));
    // A non-zero texel at either end already bounds both walks, so such a row needs no OR pass.
    if (row[0] == 0 && row[w - 1] == 0) {
      uint32_t any = 0;
      for (int x = 0; x < w; ++x) any |= row[x];
      if (any == 0) continue;
    }
    int first = 0;
    while (row[first] == 0) ++first;
    int last = w - 1;
    while (row[last] == 0) --last;
    x0 = std::min(x0, first), x1 = std::max(x1, last);
    y0 = std::min(y0, y), y1 = y;
  }
  if (x1 < 0) return {0, 0, 1, 1};
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

SDL_Rect StretchShown(const SDL_Rect& shown, int fromW, int fromH, int toW, int toH) {
  if (shown.w <= 0 || shown.h <= 0 || fromW <= 0 || fromH <= 0) return {0, 0, 0, 0};
  const double sx = double(toW) / fromW, sy = double(toH) / fromH;
  // A smoothed stretch reads a texel either side of where a pixel lands: two pixels to spare.
  constexpr int mx = 2, my = 2;
  // Edges round outward before the spare is added: x 10 and width 5, doubled, span 20 to 30, hence
  // 18 to 32 before clipping.
  int x0 = std::max(0, static_cast<int>(std::floor(shown.x * sx)) - mx);
  int y0 = std::max(0, static_cast<int>(std::floor(shown.y * sy)) - my);
  int x1 = std::min(toW, static_cast<int>(std::ceil((shown.x + shown.w) * sx)) + mx);
  int y1 = std::min(toH, static_cast<int>(std::ceil((shown.y + shown.h) * sy)) + my);
  if (x1 <= x0 || y1 <= y0) return {0, 0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace eng::sdl
