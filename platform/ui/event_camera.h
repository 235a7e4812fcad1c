// The UI's input dispatcher: turns pointer events into touches and delivers press, click,
// hover, drag start, drag, drag end and drop to the components of the objects involved.
// On a release the order is drag end, drop, release (OnPress false), click. OnDrag deltas are
// screen pixels with y up.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/ref.h"

namespace eng {
class World;
}

namespace eng::ui {

// One finger or mouse button: -1 left mouse, -2 right, -3 middle, 0 and up fingers.
struct Touch {
  int id = -1;
  Vec2 pos;          // screen pixels
  Vec2 delta;        // since the last event
  Vec2 totalDelta;   // since the press (screen pixels, y down)
  Ref<Object> pressed;
  Ref<Object> current;
  Ref<Object> dragged;
  Ref<Object> last;
  bool dragStarted = false;
  bool down = false;
};

class EventCamera {
 public:
  static EventCamera& Of(World& world);

  // Movement (screen pixels) before a press becomes a drag.
  float mouseDragThreshold = 16;  // small hands wiggle: a tap that slides a little is still a tap
  float touchDragThreshold = 32;

  // The touch whose event is being delivered; none between events.
  Touch* currentTouch = nullptr;
  Object* hoveredObject() const { return hovered_.get(); }
  void SetHovered(Object* o) { hovered_ = o; }

  // Takes this frame's pointer events from world.input.
  void Process(World& world);
  // The topmost active object with an enabled, non-trigger collider under a UI-space point.
  Object* Raycast(World& world, Vec2 uiPoint, const Object* ignoreSubtree = nullptr) const;
  Vec2 ScreenToUI(World& world, Vec2 pixel) const;
  Vec2 UIToScreen(World& world, Vec2 ui) const;
  float PixelSizeAdjustment(World& world) const;

  const std::map<int, Touch>& touches() const { return touches_; }

 private:
  void Down(World& world, int id, Vec2 px);
  void Move(World& world, int id, Vec2 px);
  void Up(World& world, int id, Vec2 px);
  void UpdateHover(World& world, Vec2 px);
  std::map<int, Touch> touches_;
  Ref<Object> hovered_;
  Ref<Object> mouseHover_;
};

// Installs the toolkit into a world: the event camera, tweens and contacts in their phases.
void InstallUi(World& world);

}  // namespace eng::ui
