#include "platform/ui/controls.h"

#include "platform/contacts/physics.h"
#include "platform/runtime/world.h"
#include "platform/ui/widgets.h"

namespace eng::ui {

void Button::OnTap() {
  // A button whose collider was disabled during this frame's earlier events stays dead.
  if (auto* c = object()->FindComponent<ContactShape>(); c && !c->enabled()) return;
  CallAll(whenTapped);
}

namespace {
Widget* TargetWidget(const Component& self, const Ref<Object>& target) {
  Object* o = target ? target.get() : self.object();
  return o ? o->FindComponent<Widget>() : nullptr;
}
}  // namespace

Color PressTint::defaultColor() const { return default_; }
void PressTint::SetDefaultColor(Color c) { default_ = c; }
void PressTint::BeforeFirstFrame() {
  if (auto* w = TargetWidget(*this, visual); w && !captured_) {
    default_ = w->color;
    captured_ = true;
  }
}
void PressTint::Apply(Color c) {
  if (auto* w = TargetWidget(*this, visual)) w->color = c;
}
void PressTint::OnPointerOver(bool over) { Apply(over ? hover : default_); }
void PressTint::OnPressChange(bool down) { Apply(down ? pressed : default_); }
void PressTint::OnDeactivated() {
  if (captured_) Apply(default_);
}

Object* PressSqueeze::Target() const { return visual ? visual.get() : object(); }
void PressSqueeze::OnPressChange(bool down) {
  Object* t = Target();
  if (!t || down == down_) return;
  down_ = down;
  if (down) {
    rest_ = t->localScale;
    t->localScale = {rest_.x * pressedScale, rest_.y * pressedScale, rest_.z};
  } else {
    t->localScale = rest_;
  }
}
void PressSqueeze::OnDeactivated() {
  if (down_) OnPressChange(false);
}

Object* DragLayer::Find(World& world) {
  auto* r = world.FindFirstOf<DragLayer>();
  return r ? r->object() : nullptr;
}

void NotifyParentChanged(Object*) {
  // The draw list is rebuilt from the hierarchy every frame, so a moved widget is already
  // drawn with its new panel; nothing is cached that would need refreshing.
}

}  // namespace eng::ui
