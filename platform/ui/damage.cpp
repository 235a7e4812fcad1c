/*
 * Works out which output pixels must be redrawn. An item's transformed corners become a pixel box
 * rounded outward, a solid part rounded inward and a hash of its look. Footprints holding such
 * values go into DamageTracker::Update, which matches them with the previous frame's and hands the
 * boxes of what changed to MergeRects. HiddenUnderOpaque and GrowToWhole read the same Footprints,
 * one to find covered items, the other to widen damage around items that must not be clipped. Only
 * the tracker keeps state between calls.
 */
#include "platform/ui/damage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace eng::ui {

// Right and bottom edges are exclusive, so rectangles that merely touch do not intersect: x 0
// width 10 against x 10 width 5 gives x0 = x1 = 10, hence empty.
PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
  int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

// An empty side is ignored rather than joined, or its position would stretch the box. MergeRects
// relies on this when it starts from an empty rectangle.
PixelRect Union(const PixelRect& a, const PixelRect& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Contains(const PixelRect& outer, const PixelRect& inner) {
  if (inner.empty()) return true;
  if (outer.empty()) return false;
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

namespace {
void Corners(const DrawItem& item, const Affine2& uiToPixels, Vec2 out[4]) {
  Affine2 m = uiToPixels * item.transform;
  float x0 = -item.pivot.x * item.size.x, x1 = (1 - item.pivot.x) * item.size.x;
  float y0 = -item.pivot.y * item.size.y, y1 = (1 - item.pivot.y) * item.size.y;
  out[0] = m.Apply({x0, y0});
  out[1] = m.Apply({x1, y0});
  out[2] = m.Apply({x1, y1});
  out[3] = m.Apply({x0, y1});
}

struct Extent {
  float x0, y0, x1, y1;
};
// std::min and std::max keep their first argument when a comparison is false, so a NaN in the
// first corner survives to the end, where callers test for it.
Extent ExtentOf(const Vec2 c[4]) {
  Extent e{c[0].x, c[0].y, c[0].x, c[0].y};
  for (int i = 1; i < 4; ++i) {
    e.x0 = std::min(e.x0, c[i].x), e.y0 = std::min(e.y0, c[i].y);
    e.x1 = std::max(e.x1, c[i].x), e.y1 = std::max(e.y1, c[i].y);
  }
  return e;
}

// Keeps far-off or broken transforms from overflowing int.
int ToPixel(float v) { return static_cast<int>(std::clamp(v, -1.0e8f, 1.0e8f)); }

// Running hash, byte by byte, so the order of calls matters. Floats go in by bit pattern: 0.0 and
// -0.0 differ, which costs at most a needless redraw.
struct Hasher {
  uint64_t h = 1469598103934665603ull;
  void Bytes(const void* p, size_t n) {
    auto* c = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ c[i]) * 1099511628211ull;
  }
  void Float(float f) { Bytes(&f, sizeof f); }
  void Color(const eng::Color& c) { Float(c.r), Float(c.g), Float(c.b), Float(c.a); }
};
}  // namespace

PixelRect QuadBox(const Affine2& m, float x0, float y0, float x1, float y1) {
  Vec2 c[4] = {m.Apply({x0, y0}), m.Apply({x1, y0}), m.Apply({x1, y1}), m.Apply({x0, y1})};
  Extent e = ExtentOf(c);
  // Written as a negated test because comparisons with NaN are false. It must come before ToPixel,
  // whose clamp does not stop a NaN from reaching the int conversion.
  if (!(e.x0 <= e.x1 && e.y0 <= e.y1)) return {};  // not a number
  // Rounds outward, then adds the smoothing pixel: edges 10.3 and 20.6 become 9 and 22, a width of
  // 13.
  int px0 = ToPixel(std::floor(e.x0)) - 1, py0 = ToPixel(std::floor(e.y0)) - 1;
  int px1 = ToPixel(std::ceil(e.x1)) + 1, py1 = ToPixel(std::ceil(e.y1)) + 1;
  return {px0, py0, px1 - px0, py1 - py0};
}

PixelRect ItemBox(const DrawItem& item, const Affine2& uiToPixels) {
  float x0 = -item.pivot.x * item.size.x, x1 = (1 - item.pivot.x) * item.size.x;
  float y0 = -item.pivot.y * item.size.y, y1 = (1 - item.pivot.y) * item.size.y;
  return QuadBox(uiToPixels * item.transform, x0, y0, x1, y1);
}

// Rounds inward, opposite to QuadBox. A solid that is too small merely misses a chance to hide
// something; one that is too large would drop an item that still shows.
PixelRect ItemSolid(const DrawItem& item, const Affine2& uiToPixels) {
  Affine2 m = uiToPixels * item.transform;
  if (std::fabs(m.b) > 1e-6f || std::fabs(m.c) > 1e-6f) return {};
  Vec2 c[4];
  Corners(item, uiToPixels, c);
  Extent e = ExtentOf(c);
  if (!(e.x0 <= e.x1 && e.y0 <= e.y1)) return {};
  // Edges 10.3 and 20.6 become 12 and 19. An item from 10 to 12 gets 11 for both edges and so
  // counts as covering nothing.
  int x0 = ToPixel(std::ceil(e.x0)) + 1, y0 = ToPixel(std::ceil(e.y0)) + 1;
  int x1 = ToPixel(std::floor(e.x1)) - 1, y1 = ToPixel(std::floor(e.y1)) - 1;
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

uint64_t ItemLook(const DrawItem& item, const Affine2& uiToPixels) {
  Hasher h;
  Affine2 m = uiToPixels * item.transform;
  // The transform goes in unrounded, so a move of a fraction of a pixel changes the hash even when
  // the pixel box stays the same.
  for (float f : {m.a, m.b, m.c, m.d, m.tx, m.ty, item.size.x, item.size.y, item.pivot.x, item.pivot.y,
                  item.fontSize, item.outlineWidth})
    h.Float(f);
  h.Color(item.color);
  h.Color(item.outlineColor);
  // Address and file name both count, so another texture object at a reused address still changes
  // the hash if its file differs.
  h.Bytes(&item.texture, sizeof item.texture);
  if (item.texture) h.Bytes(item.texture->file.data(), item.texture->file.size());
  h.Bytes(item.text.data(), item.text.size());
  return h.h;
}

// Unlike ItemLook, leaves out transform, size, pivot and texture address, so the same picture or
// text in the same style hashes alike wherever it is placed.
uint64_t ItemSource(const DrawItem& item) {
  Hasher h;
  h.Float(item.fontSize);
  h.Float(item.outlineWidth);
  h.Color(item.color);
  h.Color(item.outlineColor);
  if (item.texture) h.Bytes(item.texture->file.data(), item.texture->file.size());
  h.Bytes("", 1);  // the file's end: "ab" + "c" is not "a" + "bc"
  h.Bytes(item.text.data(), item.text.size());
  return h.h;
}

// Walks from the last drawn item back, so `above` holds only solids drawn later than the current
// item. A box must fit inside a single solid: two that each cover half of it do not hide it.
std::vector<bool> HiddenUnderOpaque(const std::vector<Footprint>& items) {
  std::vector<bool> hidden(items.size(), false);
  // Only the largest few opaque rectangles above are kept: backgrounds and panels, which do the
  // hiding; small opaque pictures seldom cover anything whole.
  constexpr size_t kKept = 8;
  std::vector<PixelRect> above;
  for (size_t i = items.size(); i-- > 0;) {
    const Footprint& f = items[i];
    for (const PixelRect& s : above)
      if (Contains(s, f.box)) {
        hidden[i] = true;
        break;
      }
    // A hidden item's solid is not kept, as the rectangle that hides it already covers at least as
    // much.
    if (hidden[i] || f.solid.empty()) continue;
    if (above.size() < kKept) {
      above.push_back(f.solid);
    } else {
      auto smallest = std::min_element(above.begin(), above.end(),
                                       [](const PixelRect& a, const PixelRect& b) { return a.area() < b.area(); });
      // With the list full, a new solid only displaces the smallest one, and only if it is larger.
      if (smallest->area() < f.solid.area()) *smallest = f.solid;
    }
  }
  return hidden;
}

// The rectangles returned may still overlap, when joining them would add too many pixels.
std::vector<PixelRect> MergeRects(std::vector<PixelRect> rects, const PixelRect& bounds, size_t maxRects) {
  std::vector<PixelRect> out;
  for (auto& r : rects) {
    PixelRect c = Intersect(r, bounds);
    if (!c.empty()) out.push_back(c);
  }
  if (out.empty()) return out;
  // Too many to weigh pair by pair (a new screen): one box around them all.
  if (out.size() > 64) {
    PixelRect all;
    for (auto& r : out) all = Union(all, r);
    return {all};
  }
  // Pixels a merge would draw that neither rectangle needs.
  auto waste = [](const PixelRect& a, const PixelRect& b) {
    // Union less the area really covered, counting the overlap once. Two 10x10 squares with a gap
    // of 10 between them: 300 - 200 = 100.
    return Union(a, b).area() - (a.area() + b.area() - Intersect(a, b).area());
  };
  // The result stays at i and j is erased, which shifts later indices; callers must not go on with
  // old ones.
  auto mergePair = [&](size_t i, size_t j) {
    out[i] = Union(out[i], out[j]);
    out.erase(out.begin() + static_cast<long>(j));
  };
  // Starts over after each merge, since the larger rectangle may now be near one already passed
  // over. Each merge removes a rectangle, so the loop ends.
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < out.size() && !merged; ++i)
      for (size_t j = i + 1; j < out.size() && !merged; ++j) {
        // Allows 4096 wasted pixels, or a quarter of the summed areas if that is more. Two 100x100
        // rectangles may waste 5000, so side by side they join across a gap of 50 pixels but not
        // 51.
        long long cheap = std::max(4096ll, (out[i].area() + out[j].area()) / 4);
        if (Contains(out[i], out[j]) || waste(out[i], out[j]) <= cheap) mergePair(i, j), merged = true;
        else if (Contains(out[j], out[i])) mergePair(j, i), merged = true;
      }
  }
  // Still too many: join the pair that wastes least, whatever the cost. The limit is at least 1,
  // because with a single rectangle left there is no pair 0 and 1 to merge.
  while (out.size() > std::max<size_t>(maxRects, 1)) {
    size_t bi = 0, bj = 1;
    long long best = -1;
    for (size_t i = 0; i < out.size(); ++i)
      for (size_t j = i + 1; j < out.size(); ++j)
        if (long long w = waste(out[i], out[j]); best < 0 || w < best) best = w, bi = i, bj = j;
    mergePair(bi, bj);
  }
  return out;
}

// Repeats until nothing grows, as a grown or merged rectangle may touch further whole items. If
// nothing grows at all, the input comes back as it was, neither clipped nor merged.
std::vector<PixelRect> GrowToWhole(std::vector<PixelRect> rects, const std::vector<Footprint>& items,
                                   const PixelRect& bounds, size_t maxRects) {
  for (bool grown = true; grown;) {
    grown = false;
    for (PixelRect& r : rects)
      for (const Footprint& f : items) {
        if (!f.whole) continue;
        // Compare with the clipped box: MergeRects cuts rectangles to `bounds`, so a box reaching
        // outside could never be contained and the loop would not end.
        PixelRect seen = Intersect(f.box, bounds);
        if (Intersect(seen, r).empty() || Contains(r, seen)) continue;
        r = Union(r, seen);
        grown = true;
      }
    if (grown) rects = MergeRects(std::move(rects), bounds, maxRects);
  }
  return rects;
}

// Matches items by look and box, not by identity. A moved item therefore counts as one gone and
// one new, and both its old and its new box are reported.
std::vector<PixelRect> DamageTracker::Update(const std::vector<Footprint>& items, const PixelRect& output) {
  std::vector<PixelRect> changed;
  if (!valid_ || !(output == output_)) {
    valid_ = true;
    output_ = output;
    last_ = items;
    if (!output.empty()) changed.push_back(output);
    return changed;
  }
  // Fast path: the same items in the same order (most frames of a still screen).
  if (items.size() == last_.size()) {
    bool same = true;
    for (size_t i = 0; same && i < items.size(); ++i)
      same = items[i].look == last_[i].look && items[i].box == last_[i].box;
    if (same) {
      last_ = items;
      return changed;
    }
  }
  // Every item of the last frame that is not in this one, and the reverse, changed its box. Of
  // items in both, those whose order against another swapped changed where the two overlap,
  // which lies inside the later one's box.
  auto key = [](const Footprint& f) {
    // The casts through uint32_t keep a negative coordinate from filling the upper bits with its
    // sign. Colliding keys do no harm, as look and box are compared again below.
    return f.look ^ (uint64_t(uint32_t(f.box.x)) << 1) ^ (uint64_t(uint32_t(f.box.y)) << 17) ^
           (uint64_t(uint32_t(f.box.w)) << 33) ^ (uint64_t(uint32_t(f.box.h)) << 47);
  };
  std::unordered_multimap<uint64_t, size_t> old;
  old.reserve(last_.size());
  for (size_t i = last_.size(); i-- > 0;) old.emplace(key(last_[i]), i);
  std::vector<bool> used(last_.size(), false);
  long long highest = -1;
  for (const Footprint& f : items) {
    long long match = -1;
    auto [lo, hi] = old.equal_range(key(f));
    for (auto it = lo; it != hi; ++it) {
      size_t i = it->second;
      // Of identical copies, takes the earliest one not yet used, so that they pair up in order
      // and do not look reordered.
      if (!used[i] && last_[i].look == f.look && last_[i].box == f.box && (match < 0 || static_cast<long long>(i) < match))
        match = static_cast<long long>(i);
    }
    if (match < 0) {
      changed.push_back(f.box);
      continue;
    }
    used[static_cast<size_t>(match)] = true;
    // Matched before an item already passed, so the order changed. Last frame A, B, C and now C,
    // A, B: C matches 2, then A (0) and B (1) fall below it and report their boxes, which contain
    // any overlap with C.
    if (match < highest) changed.push_back(f.box);
    highest = std::max(highest, match);
  }
  // What no current item matched has vanished, and its old box must be repainted.
  for (size_t i = 0; i < last_.size(); ++i)
    if (!used[i]) changed.push_back(last_[i].box);
  last_ = items;
  return MergeRects(std::move(changed), output);
}

}  // namespace eng::ui
