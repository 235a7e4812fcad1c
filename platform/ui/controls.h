// Buttons, their colours and press feedback; the drag-drop root and drop containers.
#pragma once
#include <vector>

#include "platform/component.h"
#include "platform/registry.h"

namespace eng::ui {

// Click (press and release on it without a drag) calls its bindings. Needs a collider on the
// same object; a disabled collider makes it unpressable.
class Button : public Component {
 public:
  std::vector<Binding> onClick;
  void OnClick() override;
};

// Calls bindings on the other touch moments of its object: press, release, drag start, drag end.
class EventTrigger : public Component {
 public:
  std::vector<Binding> onPress;
  std::vector<Binding> onRelease;
  std::vector<Binding> onDragStart;
  std::vector<Binding> onDragEnd;
  void OnPress(bool down) override { InvokeAll(down ? onPress : onRelease); }
  void OnDragStart() override { InvokeAll(onDragStart); }
  void OnDragEnd() override { InvokeAll(onDragEnd); }
};

// Tints a widget on hover and press and puts its default colour back afterwards.
class ButtonColor : public Component {
 public:
  Ref<Object> tweenTarget;  // the object whose widget is tinted (none: this object)
  Color hover{1, 1, 1, 1};
  Color pressed{0.8f, 0.8f, 0.8f, 1};
  Color defaultColor() const;
  void SetDefaultColor(Color c);
  void Start() override;
  void OnHover(bool over) override;
  void OnPress(bool down) override;
  void OnDisable() override;

 private:
  void Apply(Color c);
  Color default_{1, 1, 1, 1};
  bool captured_ = false;
};

// Squeezes an object a little while it is pressed: feedback a small child can see.
class ButtonScale : public Component {
 public:
  Ref<Object> tweenTarget;  // none: this object
  float pressedScale = 0.92f;
  void OnPress(bool down) override;
  void OnDisable() override;

 private:
  Object* Target() const;
  Vec3 rest_{1, 1, 1};
  bool down_ = false;
};

// Marks the object that holds items while they are dragged.
class DragDropRoot : public Component {
 public:
  static Object* Find(World& world);
};

// A surface that takes dropped items, under itself or under `reparentTarget`.
class DropContainer : public Component {
 public:
  Ref<Object> reparentTarget;
};

// Tells the toolkit that an object moved to another parent (its widgets join their new panel).
void NotifyParentChanged(Object* o);

}  // namespace eng::ui
