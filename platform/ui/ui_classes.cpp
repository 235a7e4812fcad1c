// The UI toolkit's classes, as scene files name them.
#include "platform/registry.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout.h"
#include "platform/ui/physics.h"
#include "platform/ui/tween.h"
#include "platform/ui/widgets.h"

namespace eng {

namespace {
template <class T>
ClassBuilder<T> WidgetFields(ClassBuilder<T> b) {
  return b.field("size", &ui::Widget::size)
      .field("pivot", &ui::Widget::pivot)
      .field("depth", &ui::Widget::depth)
      .field("color", &ui::Widget::color);
}
template <class T>
ClassBuilder<T> TweenFields(ClassBuilder<T> b) {
  return b.field("duration", &ui::Tweener::duration)
      .field("delay", &ui::Tweener::delay)
      .field("style", &ui::Tweener::style)
      .field("easing", &ui::Tweener::easing)
      .field("ignoreTimeScale", &ui::Tweener::ignoreTimeScale)
      .field("onFinished", &ui::Tweener::onFinished)
      .method("PlayForward", &ui::Tweener::PlayForward)
      .method("PlayReverse", &ui::Tweener::PlayReverse)
      .method("ResetToBeginning", &ui::Tweener::ResetToBeginning);
}
}  // namespace

void ui::Panel::Register() {
  Registry::Get().Add<Panel>("Panel").field("depth", &Panel::depth).field("alpha", &Panel::alpha_);
}

void RegisterUiClasses() {
  using namespace ui;
  auto& r = Registry::Get();
  r.AddEnum<TweenStyle>("TweenStyle", {{"Once", 0}, {"Loop", 1}, {"PingPong", 2}});
  r.AddEnum<TweenEasing>("TweenEasing", {{"Linear", 0}, {"EaseIn", 1}, {"EaseOut", 2}, {"EaseInOut", 3},
                                         {"BounceOut", 4}, {"BackOut", 5}});

  r.Add<Widget>("Widget");
  WidgetFields(r.Add<TextureWidget, Widget>("TextureWidget"))
      .field("texture", &TextureWidget::texturePath)
      .field("pixelPerfect", &TextureWidget::pixelPerfectOnLoad);
  WidgetFields(r.Add<SpriteWidget, Widget>("SpriteWidget"))
      .field("sprite", &SpriteWidget::spriteName)
      .field("pixelPerfect", &SpriteWidget::pixelPerfectOnLoad);
  WidgetFields(r.Add<Label, Widget>("Label"))
      .field("text", &Label::text)
      .field("fontSize", &Label::fontSize)
      .field("outlineColor", &Label::outlineColor)
      .field("outlineWidth", &Label::outlineWidth);
  Panel::Register();
  r.Add<UIRoot>("UIRoot").field("manualWidth", &UIRoot::manualWidth).field("manualHeight", &UIRoot::manualHeight);

  r.Add<Grid>("Grid")
      .field("cellWidth", &Grid::cellWidth)
      .field("cellHeight", &Grid::cellHeight)
      .field("maxPerLine", &Grid::maxPerLine)
      .field("hideInactive", &Grid::hideInactive)
      .field("centered", &Grid::centered)
      .method("Reposition", &Grid::Reposition);
  r.Add<Table>("Table")
      .field("columns", &Table::columns)
      .field("padding", &Table::padding)
      .field("hideInactive", &Table::hideInactive)
      .method("Reposition", &Table::Reposition);
  r.Add<ScrollView>("ScrollView").field("horizontal", &ScrollView::horizontal).field("vertical", &ScrollView::vertical);
  r.Add<DragScrollView>("DragScrollView").field("scrollView", &DragScrollView::scrollView);

  r.Add<Button>("Button").field("onClick", &Button::onClick);
  r.Add<EventTrigger>("EventTrigger")
      .field("onPress", &EventTrigger::onPress)
      .field("onRelease", &EventTrigger::onRelease)
      .field("onDragStart", &EventTrigger::onDragStart)
      .field("onDragEnd", &EventTrigger::onDragEnd);
  r.Add<ButtonColor>("ButtonColor")
      .field("tweenTarget", &ButtonColor::tweenTarget)
      .field("hover", &ButtonColor::hover)
      .field("pressed", &ButtonColor::pressed);
  r.Add<ButtonScale>("ButtonScale")
      .field("tweenTarget", &ButtonScale::tweenTarget)
      .field("pressedScale", &ButtonScale::pressedScale);
  r.Add<DragDropRoot>("DragDropRoot");
  r.Add<DropContainer>("DropContainer").field("reparentTarget", &DropContainer::reparentTarget);

  r.Add<Tweener>("Tweener");
  TweenFields(r.Add<TweenPosition, Tweener>("TweenPosition"))
      .field("from", &TweenPosition::from)
      .field("to", &TweenPosition::to);
  TweenFields(r.Add<TweenScale, Tweener>("TweenScale")).field("from", &TweenScale::from).field("to", &TweenScale::to);
  TweenFields(r.Add<TweenRotation, Tweener>("TweenRotation"))
      .field("from", &TweenRotation::from)
      .field("to", &TweenRotation::to);
  TweenFields(r.Add<TweenAlpha, Tweener>("TweenAlpha")).field("from", &TweenAlpha::from).field("to", &TweenAlpha::to);
  r.Add<SpringPosition>("SpringPosition")
      .field("target", &SpringPosition::target)
      .field("strength", &SpringPosition::strength)
      .field("onFinished", &SpringPosition::onFinished);

  r.Add<Collider2D>("Collider2D");
  r.Add<BoxCollider2D, Collider2D>("BoxCollider2D")
      .field("isTrigger", &Collider2D::isTrigger)
      .field("touchable", &Collider2D::touchable)
      .field("collides", &Collider2D::collides)
      .field("offset", &Collider2D::offset)
      .field("size", &BoxCollider2D::size);
  r.Add<CircleCollider2D, Collider2D>("CircleCollider2D")
      .field("isTrigger", &Collider2D::isTrigger)
      .field("touchable", &Collider2D::touchable)
      .field("collides", &Collider2D::collides)
      .field("offset", &Collider2D::offset)
      .field("radius", &CircleCollider2D::radius);
}

}  // namespace eng
