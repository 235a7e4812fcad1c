/*
 * Delivers pointer input to components. InstallUi hooks Process into the input phase; it feeds the
 * frame's events to Down, Move and Up, which keep one Touch per pointer id in touches_ from press
 * to release. They ask Raycast what lies under the pointer and reach handlers through Notify,
 * which publishes the touch as currentTouch. While no touch exists, UpdateHover follows the mouse
 * instead.
 */
#include "platform/ui/event_camera.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/ui/draw_list.h"
#include "platform/ui/physics.h"
#include "platform/ui/widgets.h"
#include "platform/world.h"

namespace eng::ui {

void RunTweens(World& world);
void RunContacts(World& world);

namespace {
// Kept as a service of the world, so each world remembers for itself whether it was set up.
struct UiInstalled {
  bool done = false;
};

// Calls fn on each enabled component of the target. A handler may destroy or deactivate the
// target, so that is checked again before each one. The previous currentTouch is put back at the
// end, so a delivery made from inside a handler does not lose the outer touch.
template <class Fn>
void Notify(EventCamera& cam, Touch& touch, Object* target, Fn fn) {
  if (!IsAlive(target) || !target->activeInHierarchy()) return;
  Touch* previous = cam.currentTouch;
  cam.currentTouch = &touch;
  auto comps = target->components();  // a handler may add or remove components
  for (auto& c : comps) {
    if (!IsAlive(target) || !target->activeInHierarchy()) break;
    if (c->isActiveAndEnabled()) fn(*c);
  }
  cam.currentTouch = previous;
}

float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
// Window pixels count y downwards; drag deltas are handed out with y up, like the UI.
Vec2 YUp(Vec2 v) { return {v.x, -v.y}; }
}  // namespace

EventCamera& EventCamera::Of(World& world) { return world.Service<EventCamera>(); }

// Later calls for the same world do nothing; a second set of hooks would process each pointer
// event twice.
void InstallUi(World& world) {
  auto& flag = world.Service<UiInstalled>();
  if (flag.done) return;
  flag.done = true;
  World* w = &world;
  world.AddHook(FramePhase::Input, [w] { EventCamera::Of(*w).Process(*w); });
  world.AddHook(FramePhase::Tweens, [w] { RunTweens(*w); });
  world.AddHook(FramePhase::Contacts, [w] { RunContacts(*w); });
}

// UI units per window pixel, for turning drag deltas into UI distances: at 2 pixels per unit the
// factor is 0.5, and a drag of 10 pixels is 5 units.
float EventCamera::PixelSizeAdjustment(World& world) const {
  return 1.0f / PixelsPerUiUnit(world.input.windowPixels);
}

Vec2 EventCamera::ScreenToUI(World& world, Vec2 px) const { return WindowPixelToUi(px, world.input.windowPixels); }

Vec2 EventCamera::UIToScreen(World& world, Vec2 ui) const { return UiToWindowPixel(ui, world.input.windowPixels); }

Object* EventCamera::Raycast(World& world, Vec2 p, const Object* ignore) const {
  std::vector<Collider2D*> hits;
  world.VisitActive([&](Object& o) {
    // Move and Up pass the dragged object here, so that they find what lies beneath it and not the
    // item under the finger.
    if (ignore && o.IsDescendantOf(ignore)) return true;
    for (auto* c : o.GetComponents<Collider2D>())
      if (!c->isTrigger && c->touchable && c->isActiveAndEnabled() && c->Contains(p)) hits.push_back(c);
    return true;
  });
  if (hits.empty()) return nullptr;
  // A single hit needs no ranking, which saves building the draw list.
  if (hits.size() == 1) return hits[0]->object();
  // Topmost: the object whose own widgets (or its children's) are drawn last.
  auto list = BuildDrawList(world);
  std::unordered_map<const Object*, int> rank;
  for (int i = 0; i < int(list.size()); ++i)
    for (const Object* o = list[size_t(i)].object; o; o = o->parent()) {
      // Each drawn item raises its object and all ancestors to its position plus one. A button
      // without a widget whose label is drawn at index 7 thus ranks 8; 0 is left for objects that
      // draw nothing.
      auto& r = rank[o];
      r = std::max(r, i + 1);
    }
  Object* best = nullptr;
  int bestRank = -1;
  for (auto* c : hits) {  // later in the hierarchy wins a tie
    auto it = rank.find(c->object());
    int r = it == rank.end() ? 0 : it->second;
    if (r >= bestRank) {
      bestRank = r;
      best = c->object();
    }
  }
  return best;
}

void EventCamera::Process(World& world) {
  auto events = world.input.pointerEvents;
  for (auto& e : events) {
    switch (e.type) {
      case PointerEvent::Type::Down: Down(world, e.id, e.pixel); break;
      case PointerEvent::Type::Move: Move(world, e.id, e.pixel); break;
      case PointerEvent::Type::Up: Up(world, e.id, e.pixel); break;
    }
  }
  // Runs after the events, so hover changes wait while any touch is held and catch up in the frame
  // in which the last one ends.
  if (world.input.mousePixel && touches_.empty()) UpdateHover(world, *world.input.mousePixel);
}

void EventCamera::UpdateHover(World& world, Vec2 px) {
  Object* now = Raycast(world, ScreenToUI(world, px));
  // Compared with mouseHover_, not hovered_: touches overwrite hovered_ without sending OnHover,
  // and using it would unbalance the enter and leave calls.
  Object* before = mouseHover_.get();
  if (now == before) return;
  Touch t;
  t.id = -1;
  t.pos = px;
  if (before) Notify(*this, t, before, [](Component& c) { c.OnHover(false); });
  mouseHover_ = now;
  hovered_ = now;
  if (now) Notify(*this, t, now, [](Component& c) { c.OnHover(true); });
}

void EventCamera::Down(World& world, int id, Vec2 px) {
  if (touches_.count(id)) Up(world, id, px);  // a lost release: finish the old touch first
  // Stored even when nothing is hit, so a press on empty space also holds off hover until its
  // release. References into a std::map stay valid when another pointer is added.
  Touch& t = touches_[id];
  t = Touch{};
  t.id = id;
  t.pos = px;
  t.down = true;
  Object* hit = Raycast(world, ScreenToUI(world, px));
  t.pressed = hit;
  t.current = hit;
  t.last = hit;
  hovered_ = hit;
  if (hit) Notify(*this, t, hit, [](Component& c) { c.OnPress(true); });
}

void EventCamera::Move(World& world, int id, Vec2 px) {
  auto it = touches_.find(id);
  // No press came before, as when the mouse moves with no button held.
  if (it == touches_.end()) return;
  Touch& t = it->second;
  t.delta = px - t.pos;
  t.pos = px;
  t.totalDelta = t.totalDelta + t.delta;
  Object* over = Raycast(world, ScreenToUI(world, px), t.dragged.get());
  t.current = over;
  hovered_ = over;
  if (!t.dragStarted && t.pressed) {
    float threshold = id < 0 ? mouseDragThreshold : touchDragThreshold;
    // Measures the straight distance from the press point, not the path, and must exceed the
    // threshold. A slide of (12, 12) is about 17 pixels: a drag for the mouse at 16, still a tap
    // for a finger at 32.
    if (Length(t.totalDelta) > threshold) {
      t.dragStarted = true;
      t.dragged = t.pressed.get();
      Notify(*this, t, t.dragged.get(), [](Component& c) { c.OnDragStart(); });
      // The first move catches up with the finger from the press point.
      Vec2 d = YUp(t.totalDelta);
      Notify(*this, t, t.dragged.get(), [d](Component& c) { c.OnDrag(d); });
      // totalDelta already includes this move; going on would send its delta twice.
      return;
    }
  }
  if (t.dragStarted && t.dragged) {
    Vec2 d = YUp(t.delta);
    Notify(*this, t, t.dragged.get(), [d](Component& c) { c.OnDrag(d); });
  }
}

void EventCamera::Up(World& world, int id, Vec2 px) {
  auto it = touches_.find(id);
  if (it == touches_.end()) return;
  // A release at a new position counts as a move first, so the last stretch reaches OnDrag, and a
  // long jump becomes a drag instead of a click.
  if (px.x != it->second.pos.x || px.y != it->second.pos.y) Move(world, id, px);
  Touch& t = it->second;
  // Cast again even after Move, since its drag handlers may have moved objects.
  Object* over = Raycast(world, ScreenToUI(world, px), t.dragged.get());
  t.current = over;
  hovered_ = over;
  t.down = false;
  // Drag end and drop come before the release, as the dragged item expects its touch to be
  // still pressed when its drag ends.
  if (t.dragStarted) {
    Object* dragged = t.dragged.get();
    if (dragged) Notify(*this, t, dragged, [](Component& c) { c.OnDragEnd(); });
    if (over && dragged) Notify(*this, t, over, [dragged](Component& c) { c.OnDrop(dragged); });
  }
  // Goes to the object that was pressed, wherever the pointer is now, so that each OnPress(true)
  // gets its counterpart.
  if (t.pressed) Notify(*this, t, t.pressed.get(), [](Component& c) { c.OnPress(false); });
  // A click needs a release over the pressed object and no drag, even one that came back to its
  // start.
  if (!t.dragStarted && t.pressed && over == t.pressed.get())
    Notify(*this, t, over, [](Component& c) { c.OnClick(); });
  // Erased last, because `t` refers into the map and the handlers above read it as currentTouch.
  touches_.erase(id);
}

}  // namespace eng::ui
