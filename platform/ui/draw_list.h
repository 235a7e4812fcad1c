// What would be drawn this frame, in order: by panel depth, then widget depth, then hierarchy
// order. Backends draw it; tests read it.
#pragma once
#include <string>
#include <vector>

#include "platform/runtime/math.h"
#include "platform/services/resources.h"

namespace eng {
class World;
class Object;
}  // namespace eng

namespace eng::ui {

struct DrawItem {
  const Texture* texture = nullptr;  // none for text
  std::string text;                  // labels
  float fontSize = 0;
  Color outlineColor{0, 0, 0, 0};
  float outlineWidth = 0;
  // Maps the widget's rectangle (x from -pivot.x*w to (1-pivot.x)*w, y likewise, y up) to UI space.
  Affine2 transform;
  Vec2 size;
  Vec2 pivot;
  Color color;  // tint, alpha already multiplied by every panel above
  const Object* object = nullptr;
};

std::vector<DrawItem> BuildDrawList(const World& world);

// A label carries a few words; what the renderer gets of its text is cut to this many bytes
// (at a character boundary) and lines, so a runaway text cannot stall or exhaust it.
constexpr size_t kMaxLabelBytes = 1000;
constexpr size_t kMaxLabelLines = 10;
std::string CapLabelText(const std::string& text);

}  // namespace eng::ui
