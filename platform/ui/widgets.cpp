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

void UIRoot::Awake() { SetScreenSize(manualWidth, manualHeight); }

void UIRoot::SetScreenSize(float w, float h) {
  if (w <= 0 || h <= 0) return;
  // Letterboxed: the whole 1920 x 1080 layout fits, with bars on the longer side.
  float pixelsPerUnit = std::min(w / manualWidth, h / manualHeight);
  adjustment_ = pixelsPerUnit > 0 ? 1.0f / pixelsPerUnit : 1.0f;
}

}  // namespace eng::ui
