// The UI's input dispatcher: turns pointer events into touches and delivers press, click,
// hover, drag start, drag, drag end and drop to the components of the objects involved.
// On a release the order is drag end, drop, release (OnPressChange false), click. OnDragMove deltas are
// screen pixels with y up.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/math.h"
#include "platform/runtime/object.h"
#include "platform/runtime/ref.h"

namespace eng {
class World;
}

namespace eng::ui {

// Names one touch across frames: the slot its record lives in and that slot's generation. The
// slot's generation moves on when the touch ends, so a handle kept past the end of its touch
// finds nothing, even once the slot holds a newer touch. TouchHandle{} (all zero) is none.
struct TouchHandle {
  uint32_t index = 0;  // 1-based slot number; 0 is none
  uint32_t generation = 0;
  explicit operator bool() const { return index != 0; }
  bool operator==(const TouchHandle&) const = default;
};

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
  float mouseSlop = 16;  // small hands wiggle: a tap that slides a little is still a tap
  float fingerSlop = 32;

  // The touch whose event is being delivered; none between events (but see MakeCurrent).
  TouchHandle current() const { return delivering_ ? delivering_ : lent_; }
  // The record of a touch that is still down; none once it has ended.
  const Touch* Find(TouchHandle h) const;
  bool IsLive(TouchHandle h) const { return Find(h) != nullptr; }
  // The live touch that pressed `o`; none when no finger holds it.
  TouchHandle TouchPressing(const Object* o) const;
  // The rest of a live touch's gesture goes to `to`: it becomes the touch's pressed, current,
  // dragged and last object. False (and nothing changes) when the touch has ended.
  bool HandOver(TouchHandle h, Object* to);
  // Outside event delivery, with no touch current: makes a live touch the current one until
  // the next frame's events are taken (a drag begun by a held press speaks for its touch).
  void MakeCurrent(TouchHandle h);

  Object* objectUnderPointer() const { return hovered_.get(); }

  // Takes this frame's pointer events from world.input.
  void Process(World& world);
  // The topmost active object with an enabled, non-trigger collider under a UI-space point.
  Object* PickAt(World& world, Vec2 uiPoint, const Object* ignoreSubtree = nullptr) const;
  Vec2 ScreenToUI(World& world, Vec2 pixel) const;
  Vec2 UIToScreen(World& world, Vec2 ui) const;
  float UnitsPerPixel(World& world) const;

 private:
  struct Slot {
    Touch touch;
    uint32_t generation = 1;
    bool live = false;
  };
  Touch* Live(TouchHandle h);
  TouchHandle Open(int id);
  void Close(TouchHandle h);
  TouchHandle HandleOf(int id) const;
  template <class Fn>
  void Notify(TouchHandle h, Object* target, Fn fn);
  void Down(World& world, int id, Vec2 px);
  void Move(World& world, int id, Vec2 px);
  void Up(World& world, int id, Vec2 px);
  void UpdateHover(World& world, Vec2 px);

  std::vector<Slot> slots_;
  std::map<int, uint32_t> slotOfId_;  // pointer id -> slot number of its live touch
  TouchHandle delivering_;
  TouchHandle lent_;
  Ref<Object> hovered_;
  Ref<Object> mouseHover_;
  std::optional<Vec2> hoverAt_;  // where the hover was last picked (none: pick at the next frame)
};

}  // namespace eng::ui
