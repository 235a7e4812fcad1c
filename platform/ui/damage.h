// Which parts of the output changed since the last frame, so that a backend redraws only those
// (and presents nothing when none did), and which items are hidden under an opaque picture.
// Backends give each drawn item a footprint: its pixel box, a hash of everything that decides
// its pixels, and whether it covers its box opaquely.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/runtime/math.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/letterbox.h"

namespace eng::ui {

PixelRect Intersect(const PixelRect& a, const PixelRect& b);
PixelRect Union(const PixelRect& a, const PixelRect& b);  // the box around both
bool Contains(const PixelRect& outer, const PixelRect& inner);

struct Footprint {
  PixelRect box;         // every pixel the item may touch (already widened for smoothing)
  PixelRect solid;       // pixels it covers opaquely; empty when it blends
  uint64_t look = 0;     // hash of what decides its pixels
  // Drawn whole or not at all: a rotated or scaled copy, whose pixels inside a clip rectangle
  // can differ from the same pixels of an unclipped copy.
  bool whole = false;
};

// The pixel box of the rectangle (x0, y0) - (x1, y1) through `toPixels`, one pixel wider on each
// side for the smoothed edges of scaled and rotated copies.
PixelRect QuadBox(const Affine2& toPixels, float x0, float y0, float x1, float y1);
// The whole pixel box of an item's rectangle through `uiToPixels`, one pixel wider on each side
// for the smoothed edges of scaled and rotated copies.
PixelRect ItemBox(const DrawItem& item, const Affine2& uiToPixels);
// The pixels an axis-aligned copy of the item surely covers (its box less a pixel on each side);
// empty when it is rotated.
PixelRect ItemSolid(const DrawItem& item, const Affine2& uiToPixels);
// A hash of the item's picture, text, colours and transform (through `uiToPixels`).
uint64_t ItemLook(const DrawItem& item, const Affine2& uiToPixels);

// For each footprint, in drawing order: true when a later opaque footprint covers all of it, so
// drawing it would change no pixel.
std::vector<bool> HiddenUnderOpaque(const std::vector<Footprint>& items);

// Overlapping or nearby rectangles joined while that adds little area, clipped to `bounds`; at most
// `maxRects` remain.
std::vector<PixelRect> MergeRects(std::vector<PixelRect> rects, const PixelRect& bounds, size_t maxRects = 8);

// Grows each rectangle until every `whole` footprint it touches lies inside it (clipped to
// `bounds`), then merges them again.
std::vector<PixelRect> GrowToWhole(std::vector<PixelRect> rects, const std::vector<Footprint>& items,
                                   const PixelRect& bounds, size_t maxRects = 8);

// Compares each frame's footprints (those of the visible items, in drawing order) with the last
// frame's and gives the output rectangles whose pixels may differ.
class DamageTracker {
 public:
  // The first call, and the first after Invalidate() or a change of `output`, gives all of it.
  std::vector<PixelRect> Update(const std::vector<Footprint>& items, const PixelRect& output);
  void Invalidate() { valid_ = false; }

 private:
  std::vector<Footprint> last_;
  PixelRect output_;
  bool valid_ = false;
};

}  // namespace eng::ui
