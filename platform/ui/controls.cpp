#include "platform/ui/controls.h"

#include "platform/ui/physics.h"
#include "platform/ui/widgets.h"
#include "platform/world.h"

namespace eng::ui {

void Button::OnClick() {
  // A button whose collider was disabled during this frame's earlier events stays dead.
  if (auto* c = object()->GetComponent<Collider2D>(); c && !c->enabled()) return;
  InvokeAll(onClick);
}

namespace {
Widget* TargetWidget(const Component& self, const Ref<Object>& target) {
  Object* o = target ? target.get() : self.object();
  return o ? o->GetComponent<Widget>() : nullptr;
}
}  // namespace

Color ButtonColor::defaultColor() const { return default_; }
void ButtonColor::SetDefaultColor(Color c) { default_ = c; }
void ButtonColor::Start() {
  if (auto* w = TargetWidget(*this, tweenTarget); w && !captured_) {
    default_ = w->color;
    captured_ = true;
  }
}
void ButtonColor::Apply(Color c) {
  if (auto* w = TargetWidget(*this, tweenTarget)) w->color = c;
}
void ButtonColor::OnHover(bool over) { Apply(over ? hover : default_); }
void ButtonColor::OnPress(bool down) { Apply(down ? pressed : default_); }
void ButtonColor::OnDisable() {
  if (captured_) Apply(default_);
}

Object* ButtonScale::Target() const { return tweenTarget ? tweenTarget.get() : object(); }
void ButtonScale::OnPress(bool down) {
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
void ButtonScale::OnDisable() {
  if (down_) OnPress(false);
}

Object* DragDropRoot::Find(World& world) {
  auto* r = world.FindObjectOfType<DragDropRoot>();
  return r ? r->object() : nullptr;
}

void NotifyParentChanged(Object*) {
  // The draw list is rebuilt from the hierarchy every frame, so a moved widget is already
  // drawn with its new panel; nothing is cached that would need refreshing.
}

}  // namespace eng::ui
