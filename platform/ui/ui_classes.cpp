// The UI toolkit's classes, as scene files name them.
#include "platform/registry.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout.h"
#include "platform/ui/physics.h"
#include "platform/ui/tween.h"
#include "platform/ui/widgets.h"

namespace eng {

// A member function may name alpha_ even where outside code could not. The key "alpha" is given by
// hand because the member's own name ends in an underscore.
void ui::Panel::Register() {
  Registry::Get().Add<Panel>("Panel").field(SCENE_FIELD(Panel, depth)).field(SCENE_FIELD_NAMED(Panel, alpha_, "alpha"));
}

// The order matters to a reader adding a class: a base goes in first, then the classes that name
// it as their second template argument. SCENE_FIELD is given no key of its own, so renaming such a
// member also changes what scene data must say; SCENE_FIELD_NAMED keeps the key apart from the
// member.
void RegisterUiClasses() {
  using namespace ui;
  // Held by reference, so that the entries go into the shared registry and not into a copy.
  auto& r = Registry::Get();
  // Names and numbers are paired by hand, so a change to the values of either enum has to be
  // repeated here.
  r.AddEnum<TweenStyle>("TweenStyle", {{"Once", 0}, {"Loop", 1}, {"PingPong", 2}});
  r.AddEnum<TweenEasing>("TweenEasing", {{"Linear", 0}, {"EaseIn", 1}, {"EaseOut", 2}, {"EaseInOut", 3},
                                         {"BounceOut", 4}, {"BackOut", 5}});

  // The three classes that follow name Widget as their base and list just what they add, so size,
  // pivot, depth and color are registered in this one place.
  r.Add<Widget>("Widget")
      .field(SCENE_FIELD(Widget, size))
      .field(SCENE_FIELD(Widget, pivot))
      .field(SCENE_FIELD(Widget, depth))
      .field(SCENE_FIELD(Widget, color));
  r.Add<TextureWidget, Widget>("TextureWidget")
      .field(SCENE_FIELD_NAMED(TextureWidget, texturePath, "texture"))
      .field(SCENE_FIELD_NAMED(TextureWidget, pixelPerfectOnLoad, "pixelPerfect"));
  // The key "pixelPerfect" is the same as on TextureWidget, but the picture is given under
  // "sprite" here and under "texture" there.
  r.Add<SpriteWidget, Widget>("SpriteWidget")
      .field(SCENE_FIELD_NAMED(SpriteWidget, spriteName, "sprite"))
      .field(SCENE_FIELD_NAMED(SpriteWidget, pixelPerfectOnLoad, "pixelPerfect"));
  r.Add<Label, Widget>("Label")
      .field(SCENE_FIELD(Label, text))
      .field(SCENE_FIELD(Label, fontSize))
      .field(SCENE_FIELD(Label, outlineColor))
      .field(SCENE_FIELD(Label, outlineWidth));
  // Panel is added by its own function, called from here; it names no base, which is why it
  // registers a depth of its own.
  Panel::Register();
  r.Add<UIRoot>("UIRoot").field(SCENE_FIELD(UIRoot, manualWidth)).field(SCENE_FIELD(UIRoot, manualHeight));

  // The compiler checks the pointer &Grid::Reposition but not the string beside it. If the method
  // is renamed, keep the string as it is, or data that calls it by name no longer finds it.
  r.Add<Grid>("Grid")
      .field(SCENE_FIELD(Grid, cellWidth))
      .field(SCENE_FIELD(Grid, cellHeight))
      .field(SCENE_FIELD(Grid, maxPerLine))
      .field(SCENE_FIELD(Grid, hideInactive))
      .field(SCENE_FIELD(Grid, centered))
      .method("Reposition", &Grid::Reposition);
  r.Add<Table>("Table")
      .field(SCENE_FIELD(Table, columns))
      .field(SCENE_FIELD(Table, padding))
      .field(SCENE_FIELD(Table, hideInactive))
      .method("Reposition", &Table::Reposition);
  r.Add<ScrollView>("ScrollView").field(SCENE_FIELD(ScrollView, horizontal)).field(SCENE_FIELD(ScrollView, vertical));
  // The axis switches are registered on ScrollView alone; this class has just the reference to
  // one.
  r.Add<DragScrollView>("DragScrollView").field(SCENE_FIELD(DragScrollView, scrollView));

  r.Add<Button>("Button").field(SCENE_FIELD(Button, onClick));
  r.Add<EventTrigger>("EventTrigger")
      .field(SCENE_FIELD(EventTrigger, onPress))
      .field(SCENE_FIELD(EventTrigger, onRelease))
      .field(SCENE_FIELD(EventTrigger, onDragStart))
      .field(SCENE_FIELD(EventTrigger, onDragEnd));
  r.Add<ButtonColor>("ButtonColor")
      .field(SCENE_FIELD(ButtonColor, tweenTarget))
      .field(SCENE_FIELD(ButtonColor, hover))
      .field(SCENE_FIELD(ButtonColor, pressed));
  r.Add<ButtonScale>("ButtonScale")
      .field(SCENE_FIELD(ButtonScale, tweenTarget))
      .field(SCENE_FIELD(ButtonScale, pressedScale));
  // It has no fields to set, but still needs an entry so that a scene can name it.
  r.Add<DragDropRoot>("DragDropRoot");
  r.Add<DropContainer>("DropContainer").field(SCENE_FIELD(DropContainer, reparentTarget));

  // Timing, easing, the finish handlers and the play methods are registered once here, for the
  // four tweens below that name Tweener as their base.
  r.Add<Tweener>("Tweener")
      .field(SCENE_FIELD(Tweener, duration))
      .field(SCENE_FIELD(Tweener, delay))
      .field(SCENE_FIELD(Tweener, style))
      .field(SCENE_FIELD(Tweener, easing))
      .field(SCENE_FIELD(Tweener, ignoreTimeScale))
      .field(SCENE_FIELD(Tweener, onFinished))
      .method("PlayForward", &Tweener::PlayForward)
      .method("PlayReverse", &Tweener::PlayReverse)
      .method("ResetToBeginning", &Tweener::ResetToBeginning);
  // from and to are not part of the Tweener entry, so each kind of tween registers its own pair. A
  // new kind has to do the same or its end points cannot be set from a scene.
  r.Add<TweenPosition, Tweener>("TweenPosition")
      .field(SCENE_FIELD(TweenPosition, from))
      .field(SCENE_FIELD(TweenPosition, to));
  r.Add<TweenScale, Tweener>("TweenScale").field(SCENE_FIELD(TweenScale, from)).field(SCENE_FIELD(TweenScale, to));
  r.Add<TweenRotation, Tweener>("TweenRotation")
      .field(SCENE_FIELD(TweenRotation, from))
      .field(SCENE_FIELD(TweenRotation, to));
  r.Add<TweenAlpha, Tweener>("TweenAlpha").field(SCENE_FIELD(TweenAlpha, from)).field(SCENE_FIELD(TweenAlpha, to));
  // It names no base, so onFinished is listed again, and settings such as duration, delay and
  // easing do not apply to it.
  r.Add<SpringPosition>("SpringPosition")
      .field(SCENE_FIELD(SpringPosition, target))
      .field(SCENE_FIELD(SpringPosition, strength))
      .field(SCENE_FIELD(SpringPosition, onFinished));

  // The settings that do not depend on shape sit on this base; the box adds just its size and the
  // circle just its radius.
  r.Add<Collider2D>("Collider2D")
      .field(SCENE_FIELD(Collider2D, isTrigger))
      .field(SCENE_FIELD(Collider2D, touchable))
      .field(SCENE_FIELD(Collider2D, collides))
      .field(SCENE_FIELD(Collider2D, offset));
  r.Add<BoxCollider2D, Collider2D>("BoxCollider2D").field(SCENE_FIELD(BoxCollider2D, size));
  r.Add<CircleCollider2D, Collider2D>("CircleCollider2D").field(SCENE_FIELD(CircleCollider2D, radius));
}

}  // namespace eng
