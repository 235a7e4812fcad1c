// Where the draw list lands in a renderer's output: the 1920 x 1080 layout fitted whole and
// centred (bars around it), each item's rectangle in output pixels, the size its picture is
// drawn at, and a label's font size. Every renderer shares this maths, so they draw alike.
#pragma once
#include "platform/runtime/math.h"
#include "platform/ui/draw_list.h"

namespace eng::ui {

// Output pixels, x right, y down; empty when w or h <= 0.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
  long long area() const { return empty() ? 0 : 1ll * w * h; }
  bool operator==(const PixelRect&) const = default;
};

struct Letterbox {
  float pixelsPerUnit = 1;  // output pixels per UI unit
  PixelRect layout;         // where the layout lies in the output; the rest is bars
  Affine2 uiToPixels;       // UI units (origin centre, y up) -> output pixels (origin top-left, y down)
};
// For an output of `width` x `height` pixels (both > 0).
Letterbox FitLayout(int width, int height);

// One draw item in output pixels.
struct Placement {
  Affine2 toPixels;              // the item's own units -> output pixels
  float unitX = 0, unitY = 0;    // output pixels per item unit along its own x and y
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // its rectangle in its own units (y up)
  int pictureW = 0, pictureH = 0;        // the size its picture is drawn at (may be 0: nothing)
};
Placement Place(const DrawItem& item, const Affine2& uiToPixels);

// The rectangle (x0, y0) - (x1, y1) in an item's own units (y up) through `toPixels`, with the
// texture's top edge at y1.
struct Quad {
  // Neither rotated nor sheared: a plain copy into (x, y, w, h), mirrored as flagged.
  bool upright = false;
  float x = 0, y = 0, w = 0, h = 0;
  bool flipX = false, flipY = false;
  // Otherwise where the texture's corners go: top-left, top-right, bottom-right, bottom-left.
  Vec2 corners[4];
};
Quad MapQuad(const Affine2& toPixels, float x0, float y0, float x1, float y1);

// A label's text: drawn at `pixelSize` output pixels, rendered at the font size `fontSize`
// (steps of about 10%, so that a label growing in a tween is rendered only a few times) with an
// outline of `outline` font pixels. Nothing to draw when pixelSize < 2.
struct LabelSize {
  float pixelSize = 0;
  int fontSize = 0;
  int outline = 0;
};
LabelSize SizeLabel(const DrawItem& item, const Placement& at);
int QuantiseFontSize(float pixelSize);
// The rendered text (`textW` x `textH` font pixels) centred in the item's rectangle at the size
// wanted (smaller, when it is wider than the rectangle), as a rectangle in the item's own units.
struct UnitRect {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
UnitRect CentreText(const Placement& at, const LabelSize& size, int textW, int textH);

}  // namespace eng::ui
