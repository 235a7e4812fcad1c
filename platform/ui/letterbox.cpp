/*
 * Works out where drawing lands in the output, in floats until a whole pixel count is needed.
 * FitLayout makes the UI-to-pixel transform, Place combines it with an item's own, and MapQuad
 * takes a rectangle through the result. For text, SizeLabel reads the scale from the Placement,
 * and CentreText then needs both of these plus the size of the rendered text. The functions keep
 * no state between calls.
 */
#include "platform/ui/letterbox.h"

#include <algorithm>
#include <cmath>

namespace eng::ui {
namespace {
float ColumnLength(float x, float y) { return std::sqrt(x * x + y * y); }
}  // namespace

Letterbox FitLayout(int outW, int outH) {
  Letterbox box;
  // The smaller ratio keeps the whole layout visible: 2560 x 1080 gives min(1.33, 1) = 1, so the
  // layout is 1920 wide with 320-pixel bars left and right.
  float ppu = std::min(outW / 1920.0f, outH / 1080.0f);
  box.pixelsPerUnit = ppu;
  box.layout = {static_cast<int>(std::lround(outW * 0.5f - 960 * ppu)), static_cast<int>(std::lround(outH * 0.5f - 540 * ppu)),
                static_cast<int>(std::lround(1920 * ppu)), static_cast<int>(std::lround(1080 * ppu))};
  box.uiToPixels = {ppu, 0, 0, -ppu, outW * 0.5f, outH * 0.5f};
  return box;
}

Placement Place(const DrawItem& item, const Affine2& uiToPixels) {
  Placement p;
  p.toPixels = uiToPixels * item.transform;
  const Affine2& m = p.toPixels;
  // The length of a column is the scale along that axis even when the item is rotated, where a and
  // d alone would come out too small.
  p.unitX = ColumnLength(m.a, m.b);
  p.unitY = ColumnLength(m.c, m.d);
  p.x0 = -item.pivot.x * item.size.x;
  p.x1 = (1 - item.pivot.x) * item.size.x;
  p.y0 = -item.pivot.y * item.size.y;
  p.y1 = (1 - item.pivot.y) * item.size.y;
  p.pictureW = static_cast<int>(std::lround(std::fabs(item.size.x) * p.unitX));
  p.pictureH = static_cast<int>(std::lround(std::fabs(item.size.y) * p.unitY));
  return p;
}

Quad MapQuad(const Affine2& toPixels, float x0, float y0, float x1, float y1) {
  Quad q;
  // A half turn passes this test and comes out as both flips; a quarter turn has large b and c and
  // takes the corner path below.
  if (std::fabs(toPixels.b) < 1e-6f && std::fabs(toPixels.c) < 1e-6f) {
    Vec2 p0 = toPixels.Apply({x0, y1}), p1 = toPixels.Apply({x1, y0});
    q.upright = true;
    q.flipX = p1.x < p0.x;
    q.flipY = p1.y < p0.y;
    q.x = std::min(p0.x, p1.x);
    q.y = std::min(p0.y, p1.y);
    q.w = std::fabs(p1.x - p0.x);
    q.h = std::fabs(p1.y - p0.y);
    return q;
  }
  q.corners[0] = toPixels.Apply({x0, y1});
  q.corners[1] = toPixels.Apply({x1, y1});
  q.corners[2] = toPixels.Apply({x1, y0});
  q.corners[3] = toPixels.Apply({x0, y0});
  return q;
}

int QuantiseFontSize(float px) {
  if (px < 4) return static_cast<int>(std::ceil(px));
  // Rounding the logarithm gives steps of a tenth: 20 is nearest to 1.1^31 = 19.19 and becomes 19,
  // while 21 is nearest to 1.1^32 = 21.11 and stays 21.
  float step = std::log(1.1f);
  return static_cast<int>(std::lround(std::exp(std::round(std::log(px) / step) * step)));
}

LabelSize SizeLabel(const DrawItem& item, const Placement& at) {
  LabelSize s;
  s.pixelSize = item.fontSize * at.unitY;
  // fontSize stays 0 here and CentreText divides by it, so callers must check pixelSize first.
  if (s.pixelSize < 2) return s;
  s.fontSize = QuantiseFontSize(s.pixelSize);
  // The width is converted to font pixels, and at least 1 is kept so that a thin outline does not
  // round away.
  s.outline = item.outlineWidth > 0
                  ? std::max(1, static_cast<int>(std::lround(item.outlineWidth * at.unitY * s.fontSize / s.pixelSize)))
                  : 0;
  return s;
}

UnitRect CentreText(const Placement& at, const LabelSize& size, int textW, int textH) {
  float cx = (at.x0 + at.x1) * 0.5f, cy = (at.y0 + at.y1) * 0.5f;
  // pixelSize / fontSize undoes the rounding of the font size: 190 font pixels rendered at 19 for
  // a wanted 20 become 200 output pixels, which unitX turns into item units.
  float hw = textW * (size.pixelSize / size.fontSize) / at.unitX * 0.5f;
  float hh = textH * (size.pixelSize / size.fontSize) / at.unitY * 0.5f;
  // A text longer than its label (a long word in German or Russian) is drawn smaller, whole
  // and inside the label's width, never cut or out over its board.
  const float room = (at.x1 - at.x0) * 0.5f;
  // An item of negative width has a negative room; scaling by it would turn the text over, so the
  // fit is skipped.
  if (hw > room && room > 0) {
    hh *= room / hw;
    hw = room;
  }
  return {cx - hw, cy - hh, cx + hw, cy + hh};
}

}  // namespace eng::ui
