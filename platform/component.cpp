/*
 * Connects a component to its world: enabling, delayed calls and end-of-frame work are handed on
 * to the world, while named bool messages go straight to the components of the same object.
 */
#include "platform/component.h"

#include "platform/log.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/world.h"

namespace eng {

World& Component::world() const { return object_ ? object_->world() : *World::Current(); }

std::string Component::className() const {
  if (info_) return info_->name;
  const ClassInfo* i = Registry::Get().ClassOf(*this);
  return i ? i->name : "Component";
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled || destroyed_) return;
  enabled_ = enabled;
  // On an inactive object only the flag changes.
  if (!object_ || !object_->activeInHierarchy()) return;
  if (enabled)
    world().ActivateComponent(this);
  else
    world().DeactivateComponent(this);
}

// The enabled flag alone is not enough: OnEnable must have run without a later OnDisable.
bool Component::isActiveAndEnabled() const { return enableCalled_ && !destroyed_; }

bool Component::Invoke(const std::string& method, float delaySeconds) {
  return world().Invoke(this, method, delaySeconds);
}
void Component::CancelInvoke() { world().CancelInvoke(this); }
bool Component::IsInvoking() const { return world().IsInvoking(this); }
void Component::RunAtEndOfFrame(std::function<void()> fn) { world().RunAtEndOfFrame(this, std::move(fn)); }

void Component::SendBoolMessage(const std::string& message, bool value) {
  if (!object_) return;
  // Loops over a copy, since a handler may add or remove components; the check below skips those
  // destroyed meanwhile.
  auto comps = object_->components();
  for (auto& c : comps) {
    if (c->destroyed_ || !c->enableCalled_) continue;
    if (message == "OnPress")
      c->OnPress(value);
    else if (message == "OnHover")
      c->OnHover(value);
  }
}

}  // namespace eng
