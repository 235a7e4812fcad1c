// Components are what scene objects carry: the game's behaviours, widgets, tweens, colliders,
// audio sources. The engine calls the lifecycle hooks at fixed moments of the frame.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/math.h"
#include "platform/ref.h"

namespace eng {

class Object;
class World;
struct ClassInfo;
namespace ui {
class Collider2D;
}
using ui::Collider2D;

class Component : public std::enable_shared_from_this<Component> {
 public:
  Component() = default;
  // A copy carries the fields (the derived copy constructors copy them) but none of the
  // engine's bookkeeping: it is not attached, not created, not started.
  Component(const Component& other) : std::enable_shared_from_this<Component>(), enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  Object* object() const { return object_; }
  Object& gameObject() const { return *object_; }
  World& world() const;
  const ClassInfo* classInfo() const { return info_; }
  std::string className() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool destroyed() const { return destroyed_; }

  // Delayed call of a named method of this component (checked against its class's method table).
  bool Invoke(const std::string& method, float delaySeconds);
  void CancelInvoke();
  bool IsInvoking() const;
  // Runs `fn` at the end of the current frame unless this component's object is deactivated first.
  void RunAtEndOfFrame(std::function<void()> fn);

  // Lifecycle hooks.
  virtual void Awake() {}      // created (inside the attach, or at the object's first activation)
  virtual void OnEnable() {}   // activated
  virtual void Start() {}      // once, before the first Update, while active and enabled
  virtual void Update() {}     // each frame
  virtual void OnDisable() {}  // deactivated
  virtual void OnDestroy() {}  // the object (or this component) is destroyed
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}

  // Input events delivered by the event camera to the components of the object under the touch.
  virtual void OnPress(bool /*pressed*/) {}
  virtual void OnClick() {}
  virtual void OnHover(bool /*over*/) {}
  virtual void OnDragStart() {}
  virtual void OnDrag(Vec2 /*screenDelta*/) {}
  virtual void OnDragEnd() {}
  virtual void OnDrop(Object* /*dropped*/) {}
  // Named messages with a bool argument ("OnPress", "OnHover").
  void SendBoolMessage(const std::string& message, bool value);

 private:
  friend class Object;
  friend class World;
  Object* object_ = nullptr;
  const ClassInfo* info_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyed_ = false;
  bool inUpdateList_ = false;
  uint32_t invokeGeneration_ = 0;
  uint32_t pendingCalls_ = 0;
};

using Behaviour = Component;

}  // namespace eng
