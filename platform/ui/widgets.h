// UI widgets: what is drawn. Sizes and positions are UI units (1920 x 1080 reference screen,
// origin at its centre, y up).
#pragma once
#include <memory>
#include <string>

#include "platform/runtime/component.h"
#include "platform/runtime/math.h"
#include "platform/services/resources.h"

namespace eng::ui {

class Panel;

class Widget : public Component {
 public:
  Vec2 size{100, 100};
  Vec2 pivot{0.5f, 0.5f};  // 0,0 bottom-left .. 1,1 top-right
  int32_t depth = 0;
  Color color{1, 1, 1, 1};  // tint; its alpha is the widget's alpha

  float alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a < 0 ? 0 : (a > 1 ? 1 : a); }
  void SetColor(Color c) { color = c; }
  // The picture to draw, or none (draws nothing, or only text for a label).
  virtual const Texture* texture() const { return nullptr; }
  // Sizes the widget to its picture's pixel size.
  virtual void FitToPicture();
};

// A picture loaded by resource path.
class TextureWidget : public Widget {
 public:
  std::string texturePath;  // scene data; loaded when created
  bool fitOnLoad = false;

  const Texture* texture() const override { return picture_.get(); }
  const std::shared_ptr<Texture>& picture() const { return picture_; }
  // Sets the shown picture (none: shows nothing).
  void SetTexture(std::shared_ptr<Texture> t) { picture_ = std::move(t); }
  // Loads and shows the picture at a resource path; a missing one leaves the widget empty.
  void LoadTexture(const std::string& resourcePath);
  void OnCreated() override;

 private:
  std::shared_ptr<Texture> picture_;
};

// A named sprite of the game's sprite set (pictures under "sprites/"), tinted by `color`.
class SpriteWidget : public Widget {
 public:
  std::string spriteName;
  bool fitOnLoad = false;

  const std::string& sprite() const { return spriteName; }
  void SetSprite(const std::string& name);
  const Texture* texture() const override { return texture_.get(); }
  void OnCreated() override;

 private:
  std::shared_ptr<Texture> texture_;
  std::string loadedName_;
};

// A line or two of text (the few words on screen: consent text, captions).
class Label : public Widget {
 public:
  // The largest font size and outline, in layout units (the screens use up to 72 and 4):
  // a font of thousands of units takes gigabytes to draw. Bigger ones are drawn at these,
  // with one error line.
  static constexpr float kMaxFontSize = 240;
  static constexpr float kMaxOutlineWidth = 24;
  std::string text;
  float fontSize = 48;
  Color outlineColor{0, 0, 0, 0};
  float outlineWidth = 0;
  void OnCreated() override;
};

// A container whose alpha multiplies everything drawn under it; its alpha stays in [0, 1].
class Panel : public Component {
 public:
  int32_t depth = 0;
  float alpha() const { return alpha_; }
  void SetAlpha(float a) { alpha_ = a < 0 ? 0 : (a > 1 ? 1 : a); }
  void OnCreated() override { SetAlpha(alpha_); }
  static void Register();

 private:
  float alpha_ = 1;
};

// The top of the UI: fits the 1920 x 1080 layout into the real screen.
class LayoutRoot : public Component {
 public:
  float layoutWidth = 1920;
  float layoutHeight = 1080;
  // Screen pixels -> UI units, for the window size the backend reports in world().input.
  float unitsPerPixel() const;
};

}  // namespace eng::ui
