// Components are what scene objects carry: the game's behaviours, widgets, tweens, colliders,
// audio sources. The engine calls the lifecycle hooks at fixed moments of the frame.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/runtime/math.h"
#include "platform/runtime/ref.h"

namespace eng {

class Object;
class World;
struct ClassInfo;
namespace ui {
class ContactShape;
}
using ui::ContactShape;

class Component : public std::enable_shared_from_this<Component> {
 public:
  Component() = default;
  // A copy carries the fields (the derived copy constructors copy them) but none of the
  // engine's bookkeeping: it is not attached, not created, not started.
  Component(const Component& other) : std::enable_shared_from_this<Component>(), enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  Object* object() const { return object_; }
  Object& sceneObject() const { return *object_; }
  World& world() const;
  const ClassInfo* classInfo() const { return info_; }
  std::string className() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isRunning() const;
  bool destroyed() const { return destroyed_; }

  // Delayed call of a named method of this component (checked against its class's method table).
  bool CallLater(const std::string& method, float delaySeconds);
  void CancelCalls();
  bool HasPendingCalls() const;
  // Runs `fn` at the end of the current frame unless this component's object is deactivated first.
  void RunAtEndOfFrame(std::function<void()> fn);

  // Lifecycle hooks.
  virtual void OnCreated() {}      // created (inside the attach, or at the object's first activation)
  virtual void OnActivated() {}   // activated
  virtual void BeforeFirstFrame() {}      // once, before the first EachFrame, while active and enabled
  virtual void EachFrame() {}     // each frame
  virtual void OnDeactivated() {}  // deactivated
  virtual void OnDestroyed() {}  // the object (or this component) is destroyed
  virtual void OnContact(ContactShape& /*other*/) {}

  // Input events delivered by the event camera to the components of the object under the touch.
  virtual void OnPressChange(bool /*pressed*/) {}
  virtual void OnTap() {}
  virtual void OnPointerOver(bool /*over*/) {}
  virtual void OnDragBegin() {}
  virtual void OnDragMove(Vec2 /*screenDelta*/) {}
  virtual void OnDragFinish() {}
  virtual void OnDropReceived(Object* /*dropped*/) {}
  // Named messages with a bool argument ("OnPressChange", "OnPointerOver").
  void SendBoolMessage(const std::string& message, bool value);

 private:
  friend class Object;
  friend class World;
  Object* object_ = nullptr;
  const ClassInfo* info_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;  // OnActivated ran and OnDeactivated has not
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyed_ = false;
  bool inUpdateList_ = false;
  uint32_t invokeGeneration_ = 0;
  uint32_t pendingCalls_ = 0;
};

using Behaviour = Component;

}  // namespace eng
