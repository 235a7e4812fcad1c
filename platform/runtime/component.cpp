/*
 * Links a component to its object and world: activation, delayed calls and end-of-frame work are
 * handed to the world, while bool messages go straight to the components of the same object.
 */
#include "platform/runtime/component.h"

#include "platform/contract/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/registry.h"
#include "platform/runtime/world.h"

namespace eng {

// Without an object this falls back to the current world, which must then exist.
World& Component::world() const { return object_ ? object_->world() : *World::Current(); }

std::string Component::className() const {
  if (info_) return info_->name;
  const ClassInfo* i = Registry::Get().ClassOf(*this);
  return i ? i->name : "Component";
}

// While the object is inactive in the tree only the flag changes, and the world is not told.
void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled || destroyed_) return;
  enabled_ = enabled;
  if (!object_ || !object_->activeInTree()) return;
  if (enabled)
    world().ActivateComponent(this);
  else
    world().DeactivateComponent(this);
}

bool Component::isRunning() const { return enableCalled_ && !destroyed_; }

bool Component::CallLater(const std::string& method, float delaySeconds) {
  return world().CallLater(this, method, delaySeconds);
}
void Component::CancelCalls() { world().CancelCalls(this); }
bool Component::HasPendingCalls() const { return world().HasPendingCalls(this); }
void Component::RunAtEndOfFrame(std::function<void()> fn) { world().RunAtEndOfFrame(this, std::move(fn)); }

void Component::SendBoolMessage(const std::string& message, bool value) {
  if (!object_) return;
  auto comps = object_->components();
  for (auto& c : comps) {
    // Checked at each component's turn, so one destroyed or deactivated by an earlier hook is
    // skipped.
    if (c->destroyed_ || !c->enableCalled_) continue;
    if (message == "OnPressChange")
      c->OnPressChange(value);
    else if (message == "OnPointerOver")
      c->OnPointerOver(value);
  }
}

}  // namespace eng
