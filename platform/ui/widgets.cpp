#include "platform/ui/widgets.h"

#include <algorithm>

#include "platform/object.h"
#include "platform/world.h"

namespace eng::ui {

void Widget::MakePixelPerfect() {
  if (const Texture* t = texture()) size = {float(t->width), float(t->height)};
}

void TextureWidget::LoadTexture(const std::string& resourcePath) {
  mainTexture_ = world().resources.LoadTexture(resourcePath);
}

void TextureWidget::Awake() {
  if (!mainTexture_ && !texturePath.empty()) LoadTexture(texturePath);
  if (pixelPerfectOnLoad) MakePixelPerfect();
}

void SpriteWidget::SetSprite(const std::string& name) {
  spriteName = name;
  if (name == loadedName_ && texture_) return;
  loadedName_ = name;
  texture_ = name.empty() ? nullptr : world().resources.LoadTexture("sprites/" + name);
}

void SpriteWidget::Awake() {
  SetSprite(spriteName);
  if (pixelPerfectOnLoad) MakePixelPerfect();
}

float UIRoot::pixelSizeAdjustment() const {
  Vec2 win = world().input.windowPixels;
  if (win.x <= 0 || win.y <= 0 || manualWidth <= 0 || manualHeight <= 0) return 1;
  // Letterboxed: the whole 1920 x 1080 layout fits, with bars on the longer side.
  return 1.0f / std::min(win.x / manualWidth, win.y / manualHeight);
}

}  // namespace eng::ui
