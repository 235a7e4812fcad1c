// The renderers' letterbox agrees with the input's mapping, and items land where they should.
#include <gtest/gtest.h>

#include "platform/services/services.h"
#include "platform/ui/letterbox.h"

using namespace eng;
using namespace eng::ui;

TEST(Letterbox, FitsTheLayoutWholeAndCentredAndAgreesWithWhereTouchesLand) {
  struct Case {
    int w, h;
    float ppu;
    PixelRect layout;
  } cases[] = {
      {1920, 1080, 1, {0, 0, 1920, 1080}},
      {960, 600, 0.5f, {0, 30, 960, 540}},     // bars above and below
      {2560, 1080, 1, {320, 0, 1920, 1080}},  // bars left and right
      {801, 450, 450 / 1080.0f, {1, 0, 800, 450}},  // half a pixel rounds away
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    Letterbox box = FitLayout(c.w, c.h);
    EXPECT_FLOAT_EQ(box.pixelsPerUnit, c.ppu);
    EXPECT_EQ(box.layout.x, c.layout.x);
    EXPECT_EQ(box.layout.y, c.layout.y);
    EXPECT_EQ(box.layout.w, c.layout.w);
    EXPECT_EQ(box.layout.h, c.layout.h);
    // What is drawn at a UI point is where a touch at that pixel lands.
    Vec2 win{float(c.w), float(c.h)};
    for (Vec2 ui : {Vec2{0, 0}, Vec2{-960, 540}, Vec2{960, -540}, Vec2{170, -170}}) {
      Vec2 drawn = box.uiToPixels.Apply(ui), touched = UiToWindowPixel(ui, win);
      EXPECT_NEAR(drawn.x, touched.x, 1e-3);
      EXPECT_NEAR(drawn.y, touched.y, 1e-3);
    }
  }
}

TEST(Letterbox, ItemsAreCopiedUprightWithMirroringOrDrawnAsTurnedCorners) {
  const Affine2 uiToPixels = FitLayout(1920, 1080).uiToPixels;
  DrawItem item;
  item.size = {200, 100};
  item.pivot = {0.5f, 0.5f};

  item.transform = Affine2::FromTRS({100, 50, 0}, 0, {-1, 1, 1});  // mirrored
  Placement at = Place(item, uiToPixels);
  EXPECT_EQ(at.pictureW, 200);
  EXPECT_EQ(at.pictureH, 100);
  Quad q = MapQuad(at.toPixels, at.x0, at.y0, at.x1, at.y1);
  ASSERT_TRUE(q.upright);
  EXPECT_TRUE(q.flipX);
  EXPECT_FALSE(q.flipY);
  EXPECT_FLOAT_EQ(q.x, 960 + 100 - 100);
  EXPECT_FLOAT_EQ(q.y, 540 - 50 - 50);
  EXPECT_FLOAT_EQ(q.w, 200);
  EXPECT_FLOAT_EQ(q.h, 100);

  item.transform = Affine2::FromTRS({0, 0, 0}, 90, {2, 2, 1});  // turned a quarter, twice the size
  at = Place(item, uiToPixels);
  EXPECT_EQ(at.pictureW, 400) << "a picture is rasterised at the size it is drawn";
  EXPECT_EQ(at.pictureH, 200);
  q = MapQuad(at.toPixels, at.x0, at.y0, at.x1, at.y1);
  ASSERT_FALSE(q.upright);
  // The picture's top-left corner: turned anticlockwise, it ends up bottom-left on screen.
  EXPECT_NEAR(q.corners[0].x, 960 - 100, 1e-3);
  EXPECT_NEAR(q.corners[0].y, 540 + 200, 1e-3);
}

TEST(Letterbox, LabelsTooSmallToReadAreSkippedAndSizesComeInSteps) {
  DrawItem label;
  label.size = {400, 100};
  label.pivot = {0.5f, 0.5f};
  label.fontSize = 40;
  label.outlineWidth = 0.01f;
  Placement at = Place(label, FitLayout(1920, 1080).uiToPixels);
  LabelSize s = SizeLabel(label, at);
  EXPECT_FLOAT_EQ(s.pixelSize, 40);
  EXPECT_EQ(s.outline, 1) << "a thin outline is still drawn";
  EXPECT_EQ(QuantiseFontSize(40), QuantiseFontSize(41)) << "a label growing in a tween is not rendered every frame";
  at = Place(label, FitLayout(64, 36).uiToPixels);
  EXPECT_LT(SizeLabel(label, at).pixelSize, 2);
}
