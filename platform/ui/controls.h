// Buttons, their colours and press feedback; the drag-drop root and drop containers.
#pragma once
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/registry.h"

namespace eng::ui {

// Click (press and release on it without a drag) calls its bindings. Needs a collider on the
// same object; a disabled collider makes it unpressable.
class Button : public Component {
 public:
  std::vector<Binding> whenTapped;
  void OnTap() override;
};

// Calls bindings on the other touch moments of its object: press, release, drag start, drag end.
class TouchBindings : public Component {
 public:
  std::vector<Binding> whenPressed;
  std::vector<Binding> whenReleased;
  std::vector<Binding> whenDragBegins;
  std::vector<Binding> whenDragEnds;
  void OnPressChange(bool down) override { CallAll(down ? whenPressed : whenReleased); }
  void OnDragBegin() override { CallAll(whenDragBegins); }
  void OnDragFinish() override { CallAll(whenDragEnds); }
};

// Tints a widget on hover and press and puts its default colour back afterwards.
class PressTint : public Component {
 public:
  Ref<Object> visual;  // the object whose widget is tinted (none: this object)
  Color hover{1, 1, 1, 1};
  Color pressed{0.8f, 0.8f, 0.8f, 1};
  Color defaultColor() const;
  void SetDefaultColor(Color c);
  void BeforeFirstFrame() override;
  void OnPointerOver(bool over) override;
  void OnPressChange(bool down) override;
  void OnDeactivated() override;

 private:
  void Apply(Color c);
  Color default_{1, 1, 1, 1};
  bool captured_ = false;
};

// Squeezes an object a little while it is pressed: feedback a small child can see.
class PressSqueeze : public Component {
 public:
  Ref<Object> visual;  // none: this object
  float pressedScale = 0.92f;
  void OnPressChange(bool down) override;
  void OnDeactivated() override;

 private:
  Object* Target() const;
  Vec3 rest_{1, 1, 1};
  bool down_ = false;
};

// Marks the object that holds items while they are dragged.
class DragLayer : public Component {
 public:
  static Object* Find(World& world);
};

// A surface that takes dropped items, under itself or under `dropParent`.
class DropZone : public Component {
 public:
  Ref<Object> dropParent;
};

// Tells the toolkit that an object moved to another parent (its widgets join their new panel).
void NotifyParentChanged(Object* o);

}  // namespace eng::ui
