// Damage tracking: which output rectangles a frame changed, merged and clipped; items hidden
// under an opaque picture.
#include <gtest/gtest.h>

#include "platform/services/plain_picture.h"
#include "platform/ui/damage.h"

using namespace eng::ui;

namespace {
// Describes drawn items as footprints: a box in output pixels, a number that stands for the look,
// and a solid part if the item is opaque. Lists of them, back to front, go to a tracker that
// remembers the last list and answers with the rectangles to redraw, so the order of the Update
// calls matters. Merging, hiding and growing are also tried alone. Most results are judged by what
// they cover, which leaves the exact split into rectangles open. The last test reads SVG text to
// find pictures that are one flat colour.
Footprint At(int x, int y, int w, int h, uint64_t look = 1, bool solid = false) {
  Footprint f;
  f.box = {x, y, w, h};
  f.look = look;
  if (solid) f.solid = f.box;
  return f;
}
const PixelRect kOutput{0, 0, 1000, 800};

// Overlaps count twice, so the sum is never below the area really covered and can be held against
// an upper limit.
long long Area(const std::vector<PixelRect>& rects) {
  long long a = 0;
  for (auto& r : rects) a += r.area();
  return a;
}
// Each sampled pixel needs only one rectangle around it, so several may share the covering.
bool Covered(const std::vector<PixelRect>& rects, const PixelRect& want) {
  // Every pixel of `want` lies in some rectangle (checked on a coarse grid of its pixels).
  for (int y = want.y; y < want.y + want.h; y += 3)
    for (int x = want.x; x < want.x + want.w; x += 3) {
      bool in = false;
      for (auto& r : rects) in = in || Contains(r, {x, y, 1, 1});
      if (!in) return false;
    }
  return true;
}
}  // namespace

TEST(Damage, FirstFrameIsAllOfItAndAnUnchangedFrameIsNothing) {
  DamageTracker t;
  std::vector<Footprint> items = {At(0, 0, 1000, 800, 7, true), At(10, 10, 50, 50, 8)};
  EXPECT_EQ(t.Update(items, kOutput), std::vector<PixelRect>{kOutput});
  EXPECT_TRUE(t.Update(items, kOutput).empty());
  EXPECT_TRUE(t.Update(items, kOutput).empty());
  // The items are the same, but a new output has none of the old pixels, so all of it is due.
  EXPECT_EQ(t.Update(items, {0, 0, 640, 480}), (std::vector<PixelRect>{{0, 0, 640, 480}})) << "a new output size";
  // Forgets the last frame: the next Update gives the whole output though neither items nor size
  // changed.
  t.Invalidate();
  EXPECT_EQ(t.Update(items, {0, 0, 640, 480}), (std::vector<PixelRect>{{0, 0, 640, 480}}));
}

TEST(Damage, ChangesCoverTheOldAndNewPlacesOfWhatChanged) {
  const Footprint bg = At(0, 0, 1000, 800, 1, true);
  // a and b share the square from 120 to 150 on both axes, which is the only place where swapping
  // their order can show. c lies far from both.
  const Footprint a = At(100, 100, 50, 50, 2), b = At(120, 120, 50, 50, 3), c = At(700, 500, 40, 40, 4);
  struct Case {
    const char* what;
    std::vector<Footprint> before, after;
    std::vector<PixelRect> mustCover;
  };
  Footprint aMoved = At(300, 100, 50, 50, 22);
  // Same box with another look, so only the look number can give the change away.
  Footprint aTinted = a;
  aTinted.look = 99;
  const Case cases[] = {
      {"moved", {bg, a, c}, {bg, aMoved, c}, {a.box, aMoved.box}},
      {"new look in place", {bg, a, c}, {bg, aTinted, c}, {a.box}},
      {"appeared", {bg, c}, {bg, a, c}, {a.box}},
      {"gone", {bg, a, c}, {bg, c}, {a.box}},
      {"two swapped their order", {bg, a, b, c}, {bg, b, a, c}, {Intersect(a.box, b.box)}},
  };
  for (const Case& k : cases) {
    DamageTracker t;
    // The first frame always yields the whole output, so it is spent here and the second Update
    // reports only the difference.
    t.Update(k.before, kOutput);
    auto rects = t.Update(k.after, kOutput);
    ASSERT_FALSE(rects.empty()) << k.what;
    for (auto& want : k.mustCover) EXPECT_TRUE(Covered(rects, want)) << k.what;
    // The limit is 80000 pixels. The move needs 2 x 2500, and even one rectangle around both
    // places would be 250 x 50 = 12500.
    EXPECT_LT(Area(rects), kOutput.area() / 10) << k.what << ": only the changed places";
    // In "appeared" and "gone" the still item changes its index in the list, so items compared by
    // index alone would wrongly mark it.
    for (auto& r : rects) EXPECT_TRUE(Intersect(c.box, r).empty()) << k.what << ": the still item far away is left alone";
  }
}

TEST(Damage, RectanglesAreMergedAndClipped) {
  // Overlapping ones become one; far ones stay apart; off-screen parts are cut.
  auto merged = MergeRects({{10, 10, 100, 100}, {50, 50, 100, 100}, {800, 600, 20, 20}, {-50, -50, 70, 70}}, kOutput);
  // The last rectangle is cut to 0, 0, 20, 20 and overlaps the first, which overlaps the second:
  // together they span 0 to 150. The one at 800, 600 touches none of them, which makes two.
  ASSERT_EQ(merged.size(), 2u);
  for (auto& r : merged) EXPECT_TRUE(Contains(kOutput, r));
  EXPECT_TRUE(Covered(merged, {0, 0, 150, 150}));
  EXPECT_TRUE(Covered(merged, {800, 600, 20, 20}));
  // Many scattered ones are held to the cap, still covering all of them.
  std::vector<PixelRect> many;
  // The remainders scatter the boxes but keep x below 900 and y below 700, so none is clipped and
  // each can be asked for in full.
  for (int i = 0; i < 30; ++i) many.push_back({(i * 97) % 900, (i * 53) % 700, 12, 12});
  auto capped = MergeRects(many, kOutput, 4);
  EXPECT_LE(capped.size(), 4u);
  for (auto& r : many) EXPECT_TRUE(Covered(capped, r));
  EXPECT_TRUE(MergeRects({{-100, -100, 50, 50}}, kOutput).empty()) << "wholly off-screen";
}

TEST(Damage, ItemsUnderAnOpaquePictureAreHidden) {
  std::vector<Footprint> items = {At(0, 0, 1000, 800, 1, true),   // ground under the background
                                  At(20, 20, 100, 100, 2),         // under the background too
                                  At(0, 0, 1000, 800, 3, true),   // the opaque background
                                  At(50, 50, 100, 100, 4),         // on it
                                  At(40, 40, 300, 300, 5, true),  // an opaque panel
                                  At(900, 700, 200, 200, 6)};      // reaching past the panel's edge
  // Only a later item can hide an earlier one. The background hides the two before it, the first
  // with a box equal to its own; the panel spans 40 to 340 and hides the box from 50 to 150. The
  // last item has nothing after it.
  std::vector<bool> hidden = HiddenUnderOpaque(items);
  EXPECT_EQ(hidden, (std::vector<bool>{true, true, false, true, false, false}));
  Footprint blended = At(0, 0, 1000, 800, 7);  // not opaque: hides nothing
  EXPECT_EQ(HiddenUnderOpaque({At(10, 10, 10, 10), blended}), (std::vector<bool>{false, false}));
}

TEST(Damage, WholeItemsAreNeverCutByARectangle) {
  Footprint spun = At(100, 100, 200, 200);
  // Marks an item that must be redrawn in full once any part of it is touched. The small rectangle
  // lies inside its box from 100 to 300, so it has to grow to that box, 40000 of 800000 pixels.
  spun.whole = true;
  auto grown = GrowToWhole({{250, 250, 20, 20}}, {spun, At(0, 0, 1000, 800)}, kOutput);
  ASSERT_EQ(grown.size(), 1u);
  EXPECT_TRUE(Contains(grown[0], spun.box));
  EXPECT_LT(grown[0].area(), kOutput.area()) << "a plain copy under it does not grow the rectangle";
}

TEST(PlainPicture, OnlyOneRectangleOverTheWholeViewIsAPlainFill) {
  // The view is 16 x 16, so a plain fill must start at 0, 0 and span 16 both ways. A rect without
  // x and y starts there by SVG's defaults.
  const std::string head = R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">)";
  struct Case {
    const char* what;
    std::string svg;
    std::optional<eng::Color> colour;
  };
  // No colour means the picture cannot be replaced by a flat fill. The gradient's raw string needs
  // its own delimiter because the text holds a bracket followed by a quote, which would end it
  // early.
  const Case cases[] = {
      {"white square", head + R"(<rect x="0" y="0" width="16" height="16" fill="#ffffff"/></svg>)", eng::Color{1, 1, 1, 1}},
      {"short colour, half opaque", head + R"(<rect width="16" height="16" fill="#f00" fill-opacity="0.5"/></svg>)",
       eng::Color{1, 0, 0, 0.5f}},
      {"single quotes, spaces around '=', a line break", head + "<rect width = '16'\n height='16' fill= '#00f'/></svg>",
       eng::Color{0, 0, 1, 1}},
      {"leaves a strip", head + R"(<rect x="1" y="0" width="15" height="16" fill="#ffffff"/></svg>)", std::nullopt},
      {"rounded", head + R"(<rect width="16" height="16" rx="3" fill="#ffffff"/></svg>)", std::nullopt},
      {"a second shape", head + R"(<rect width="16" height="16" fill="#fff"/><circle r="3" fill="#000"/></svg>)",
       std::nullopt},
      {"a gradient", head + R"x(<rect width="16" height="16" fill="url(#g)"/></svg>)x", std::nullopt},
      {"not an svg", "<html><rect width=\"16\" height=\"16\" fill=\"#fff\"/>", std::nullopt},
  };
  // Exact comparison works because the channels used are 0, 0.5 and 1, which a float holds
  // exactly.
  for (const Case& c : cases) EXPECT_EQ(eng::PlainFillOf(c.svg), c.colour) << c.what;
}
