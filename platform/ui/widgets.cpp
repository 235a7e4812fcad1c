/*
 * Widgets turn their scene data into drawable state when created: pictures come through the
 * world's resources and may set the widget's size, label numbers are bounded, and the layout root
 * converts window pixels to layout units.
 */
#include "platform/ui/widgets.h"

#include <algorithm>

#include "platform/contract/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/text_escape.h"
#include "platform/runtime/world.h"

namespace eng::ui {

void Widget::FitToPicture() {
  if (const Texture* t = texture()) size = {float(t->width), float(t->height)};
}

void TextureWidget::LoadTexture(const std::string& resourcePath) {
  picture_ = world().resources.LoadTexture(resourcePath);
}

void TextureWidget::OnCreated() {
  if (!picture_ && !texturePath.empty()) LoadTexture(texturePath);
  if (fitOnLoad) FitToPicture();
}

void SpriteWidget::SetSprite(const std::string& name) {
  spriteName = name;
  // The same name is skipped only while a picture is held, so a load that gave none is tried again
  // on the next call.
  if (name == loadedName_ && texture_) return;
  loadedName_ = name;
  texture_ = name.empty() ? nullptr : world().resources.LoadTexture("sprites/" + name);
}

void SpriteWidget::OnCreated() {
  SetSprite(spriteName);
  if (fitOnLoad) FitToPicture();
}

void Label::OnCreated() {
  auto cap = [this](float& value, float most, const char* what) {
    if (value <= most) return;  // NaN too
    // NaN fails both comparisons and becomes 0. Infinity is reported instead, with the min keeping
    // its integer cast defined.
    if (!(value > most)) value = 0;
    else {
      Log::Error("Label on '" + OneLine(object()->name) + "': " + what + " " + std::to_string(int64_t(std::min(value, 1e9f))) +
                 " is more than " + std::to_string(int(most)) + "; it is drawn at " + std::to_string(int(most)));
      value = most;
    }
  };
  cap(fontSize, kMaxFontSize, "font size");
  cap(outlineWidth, kMaxOutlineWidth, "outline width");
}

// A 1280 x 1080 window gives min(0.667, 1), so 1.5 units per pixel; an empty window or layout
// gives 1.
float LayoutRoot::unitsPerPixel() const {
  Vec2 win = world().input.windowPixels;
  if (win.x <= 0 || win.y <= 0 || layoutWidth <= 0 || layoutHeight <= 0) return 1;
  // Letterboxed: the whole 1920 x 1080 layout fits, with bars on the longer side.
  return 1.0f / std::min(win.x / layoutWidth, win.y / layoutHeight);
}

}  // namespace eng::ui
