// The UI toolkit's classes, as scene files name them.
#include "platform/runtime/registry.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout.h"
#include "platform/ui/tween.h"
#include "platform/ui/widgets.h"

namespace eng {

// Being a member, this can name alpha_ whatever its access. The explicit key keeps the trailing
// underscore out of scene data.
void ui::Panel::Register() {
  Registry::Get().Add<Panel>("Panel").field(SCENE_FIELD(Panel, depth)).field(SCENE_FIELD_NAMED(Panel, alpha_, "alpha"));
}

// Each class that names a base is added after that base, so keep Widget and Tween ahead of the
// classes built on them. The strings are what scene data refers to; changing one cuts off the
// scenes that use it.
void RegisterUiClasses() {
  using namespace ui;
  auto& r = Registry::Get();
  // The numbers repeat the values of the enums in tween.h by hand, so a value added or moved there
  // must be changed here too.
  r.AddEnum<TweenRepeat>("TweenRepeat", {{"Once", 0}, {"Loop", 1}, {"BackAndForth", 2}});
  r.AddEnum<EasingCurve>("EasingCurve", {{"Linear", 0}, {"EaseIn", 1}, {"EaseOut", 2}, {"EaseInOut", 3},
                                         {"BounceOut", 4}, {"BackOut", 5}});

  r.Add<Widget>("Widget")
      .field(SCENE_FIELD(Widget, size))
      .field(SCENE_FIELD(Widget, pivot))
      .field(SCENE_FIELD(Widget, depth))
      .field(SCENE_FIELD(Widget, color));
  r.Add<TextureWidget, Widget>("TextureWidget")
      .field(SCENE_FIELD_NAMED(TextureWidget, texturePath, "texture"))
      .field(SCENE_FIELD_NAMED(TextureWidget, fitOnLoad, "fitToPicture"));
  r.Add<SpriteWidget, Widget>("SpriteWidget")
      .field(SCENE_FIELD_NAMED(SpriteWidget, spriteName, "sprite"))
      .field(SCENE_FIELD_NAMED(SpriteWidget, fitOnLoad, "fitToPicture"));
  // fontSize and outlineWidth are in the label's own units, since SizeLabel multiplies both by the
  // item's scale. An outlineWidth of 0 or less draws no outline.
  r.Add<Label, Widget>("Label")
      .field(SCENE_FIELD(Label, text))
      .field(SCENE_FIELD(Label, fontSize))
      .field(SCENE_FIELD(Label, outlineColor))
      .field(SCENE_FIELD(Label, outlineWidth));
  Panel::Register();
  r.Add<LayoutRoot>("LayoutRoot").field(SCENE_FIELD(LayoutRoot, layoutWidth)).field(SCENE_FIELD(LayoutRoot, layoutHeight));

  // A perRow of 0 or less puts all the children in one row. The class arranges itself just before
  // its first frame, so the named method gives data a way to lay it out again after children
  // change.
  r.Add<Grid>("Grid")
      .field(SCENE_FIELD(Grid, cellWidth))
      .field(SCENE_FIELD(Grid, cellHeight))
      .field(SCENE_FIELD(Grid, perRow))
      .field(SCENE_FIELD(Grid, skipInactive))
      .field(SCENE_FIELD(Grid, centered))
      .method("Arrange", &Grid::Arrange);
  r.Add<Table>("Table")
      .field(SCENE_FIELD(Table, columns))
      .field(SCENE_FIELD(Table, padding))
      .field(SCENE_FIELD(Table, skipInactive))
      .method("Arrange", &Table::Arrange);
  r.Add<Scroller>("Scroller").field(SCENE_FIELD(Scroller, horizontal)).field(SCENE_FIELD(Scroller, vertical));
  // With scrollView left empty, a drag does nothing.
  r.Add<DragScroller>("DragScroller").field(SCENE_FIELD(DragScroller, scrollView));

  r.Add<Button>("Button").field(SCENE_FIELD(Button, whenTapped));
  r.Add<TouchBindings>("TouchBindings")
      .field(SCENE_FIELD(TouchBindings, whenPressed))
      .field(SCENE_FIELD(TouchBindings, whenReleased))
      .field(SCENE_FIELD(TouchBindings, whenDragBegins))
      .field(SCENE_FIELD(TouchBindings, whenDragEnds));
  r.Add<PressTint>("PressTint")
      .field(SCENE_FIELD(PressTint, visual))
      .field(SCENE_FIELD(PressTint, hover))
      .field(SCENE_FIELD(PressTint, pressed));
  r.Add<PressSqueeze>("PressSqueeze")
      .field(SCENE_FIELD(PressSqueeze, visual))
      .field(SCENE_FIELD(PressSqueeze, pressedScale));
  r.Add<DragLayer>("DragLayer");
  r.Add<DropZone>("DropZone").field(SCENE_FIELD(DropZone, dropParent));

  // Tween is abstract, so this entry serves to hold the settings and methods its four kinds share.
  // RunForward and RunBackward go on from where the tween stands. Rewind follows the current
  // direction: after RunBackward it jumps to factor 1, not 0.
  r.Add<Tween>("Tween")
      .field(SCENE_FIELD(Tween, duration))
      .field(SCENE_FIELD(Tween, delay))
      .field(SCENE_FIELD(Tween, style))
      .field(SCENE_FIELD(Tween, easing))
      .field(SCENE_FIELD(Tween, onRealClock))
      .field(SCENE_FIELD(Tween, calmJump))
      .field(SCENE_FIELD(Tween, whenFinished))
      .method("RunForward", &Tween::RunForward)
      .method("RunBackward", &Tween::RunBackward)
      .method("Rewind", &Tween::Rewind);
  r.Add<PositionTween, Tween>("PositionTween")
      .field(SCENE_FIELD(PositionTween, from))
      .field(SCENE_FIELD(PositionTween, to));
  r.Add<ScaleTween, Tween>("ScaleTween").field(SCENE_FIELD(ScaleTween, from)).field(SCENE_FIELD(ScaleTween, to));
  // The angles are blended as plain numbers, so from 350 to 10 the rotation passes through 180
  // instead of taking the short way over 0.
  r.Add<RotationTween, Tween>("RotationTween")
      .field(SCENE_FIELD(RotationTween, from))
      .field(SCENE_FIELD(RotationTween, to));
  r.Add<AlphaTween, Tween>("AlphaTween").field(SCENE_FIELD(AlphaTween, from)).field(SCENE_FIELD(AlphaTween, to));
  // Not a Tween, so it has its own whenFinished and no duration. Strength is a rate: at 10, a step
  // of 0.1 seconds covers 1 - e^-1, about 63%, of the distance left. It snaps to the target once
  // less than half a unit away.
  r.Add<SpringMotion>("SpringMotion")
      .field(SCENE_FIELD(SpringMotion, target))
      .field(SCENE_FIELD(SpringMotion, strength))
      .field(SCENE_FIELD(SpringMotion, whenFinished));
}

}  // namespace eng
