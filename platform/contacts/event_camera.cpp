#include "platform/contacts/event_camera.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/contacts/physics.h"
#include "platform/runtime/world.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/widgets.h"

namespace eng::ui {

namespace {
float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
// Window pixels count y downwards; drag deltas are handed out with y up, like the UI.
Vec2 YUp(Vec2 v) { return {v.x, -v.y}; }
}  // namespace

EventCamera& EventCamera::Of(World& world) { return world.Service<EventCamera>(); }

// ---- Touch records ---------------------------------------------------------------------------

const Touch* EventCamera::Find(TouchHandle h) const {
  if (h.index == 0 || h.index > slots_.size()) return nullptr;
  const Slot& s = slots_[h.index - 1];
  return s.live && s.generation == h.generation ? &s.touch : nullptr;
}

Touch* EventCamera::Live(TouchHandle h) { return const_cast<Touch*>(Find(h)); }

TouchHandle EventCamera::HandleOf(int id) const {
  auto it = slotOfId_.find(id);
  if (it == slotOfId_.end()) return {};
  return {it->second, slots_[it->second - 1].generation};
}

TouchHandle EventCamera::Open(int id) {
  uint32_t index = 0;
  for (uint32_t i = 0; i < slots_.size() && index == 0; ++i)
    if (!slots_[i].live) index = i + 1;
  if (index == 0) {
    slots_.emplace_back();
    index = uint32_t(slots_.size());
  }
  Slot& s = slots_[index - 1];
  s.live = true;
  s.touch = Touch{};
  s.touch.id = id;
  slotOfId_[id] = index;
  return {index, s.generation};
}

void EventCamera::Close(TouchHandle h) {
  if (!Find(h)) return;
  Slot& s = slots_[h.index - 1];
  slotOfId_.erase(s.touch.id);
  s.live = false;
  s.touch = Touch{};
  ++s.generation;  // every handle to the ended touch now finds nothing
}

TouchHandle EventCamera::TouchPressing(const Object* o) const {
  if (!o) return {};
  for (uint32_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].live && slots_[i].touch.pressed.get() == o) return {i + 1, slots_[i].generation};
  return {};
}

bool EventCamera::HandOver(TouchHandle h, Object* to) {
  Touch* t = Live(h);
  if (!t) return false;
  t->pressed = to;
  t->current = to;
  t->dragged = to;
  t->last = to;
  return true;
}

void EventCamera::MakeCurrent(TouchHandle h) {
  if (!delivering_ && !lent_ && IsLive(h)) lent_ = h;
}

template <class Fn>
void EventCamera::Notify(TouchHandle h, Object* target, Fn fn) {
  if (!IsAlive(target) || !target->activeInTree()) return;
  TouchHandle previous = delivering_;
  delivering_ = h;
  auto comps = target->components();  // a handler may add or remove components
  for (auto& c : comps) {
    if (!IsAlive(target) || !target->activeInTree()) break;
    if (c->isRunning()) fn(*c);
  }
  delivering_ = previous;
}

// ---- Screen and UI ---------------------------------------------------------------------------

float EventCamera::UnitsPerPixel(World& world) const {
  return 1.0f / PixelsPerUiUnit(world.input.windowPixels);
}

Vec2 EventCamera::ScreenToUI(World& world, Vec2 px) const { return WindowPixelToUi(px, world.input.windowPixels); }

Vec2 EventCamera::UIToScreen(World& world, Vec2 ui) const { return UiToWindowPixel(ui, world.input.windowPixels); }

Object* EventCamera::PickAt(World& world, Vec2 p, const Object* ignore) const {
  std::vector<ContactShape*> hits;
  world.VisitActive([&](Object& o) {
    if (ignore && o.IsDescendantOf(ignore)) return true;
    for (auto* c : o.FindComponents<ContactShape>())
      if (!c->isSensor && c->touchable && c->isRunning() && c->Contains(p)) hits.push_back(c);
    return true;
  });
  if (hits.empty()) return nullptr;
  if (hits.size() == 1) return hits[0]->object();
  // Topmost: the object whose own widgets (or its children's) are drawn last.
  auto list = BuildDrawList(world);
  std::unordered_map<const Object*, int> rank;
  for (int i = 0; i < int(list.size()); ++i)
    for (const Object* o = list[size_t(i)].object; o; o = o->parent()) {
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
  lent_ = {};  // a touch made current last frame speaks for itself again through its events
  auto events = world.input.pointerEvents;
  for (auto& e : events) {
    // Only the left button and fingers press: a right or middle click is no touch at all.
    if (e.id == PointerEvent::kRightButton || e.id == PointerEvent::kMiddleButton) continue;
    switch (e.type) {
      case PointerEvent::Type::Down: Down(world, e.id, e.pixel); break;
      case PointerEvent::Type::Move: Move(world, e.id, e.pixel); break;
      case PointerEvent::Type::Up: Up(world, e.id, e.pixel); break;
    }
  }
  if (!events.empty()) hoverAt_.reset();
  // The hover follows the pointer: a pointer resting on a still screen is not picked for anew
  // every frame (with overlapping shapes under it, a pick builds the whole draw list).
  auto mouse = world.input.mousePixel;
  if (mouse && slotOfId_.empty() && hoverAt_ != mouse) {
    UpdateHover(world, *mouse);
    hoverAt_ = mouse;
  }
}

void EventCamera::UpdateHover(World& world, Vec2 px) {
  Object* now = PickAt(world, ScreenToUI(world, px));
  Object* before = mouseHover_.get();
  if (now == before) return;
  // Hovering is no touch: no touch is current while it is delivered.
  if (before) Notify({}, before, [](Component& c) { c.OnPointerOver(false); });
  mouseHover_ = now;
  hovered_ = now;
  if (now) Notify({}, now, [](Component& c) { c.OnPointerOver(true); });
}

void EventCamera::Down(World& world, int id, Vec2 px) {
  if (HandleOf(id)) Up(world, id, px);  // a lost release: finish the old touch first
  TouchHandle h = Open(id);
  Touch& t = *Live(h);
  t.pos = px;
  t.down = true;
  Object* hit = PickAt(world, ScreenToUI(world, px));
  t.pressed = hit;
  t.current = hit;
  t.last = hit;
  hovered_ = hit;
  if (hit) Notify(h, hit, [](Component& c) { c.OnPressChange(true); });
}

void EventCamera::Move(World& world, int id, Vec2 px) {
  TouchHandle h = HandleOf(id);
  Touch* t = Live(h);
  if (!t) return;
  t->delta = px - t->pos;
  t->pos = px;
  t->totalDelta = t->totalDelta + t->delta;
  Object* over = PickAt(world, ScreenToUI(world, px), t->dragged.get());
  t->current = over;
  hovered_ = over;
  if (!t->dragStarted && t->pressed) {
    float threshold = id < 0 ? mouseSlop : fingerSlop;
    if (Length(t->totalDelta) > threshold) {
      t->dragStarted = true;
      t->dragged = t->pressed.get();
      Notify(h, t->dragged.get(), [](Component& c) { c.OnDragBegin(); });
      // The first move catches up with the finger from the press point.
      if (!(t = Live(h))) return;
      Vec2 d = YUp(t->totalDelta);
      Notify(h, t->dragged.get(), [d](Component& c) { c.OnDragMove(d); });
      return;
    }
  }
  if (t->dragStarted && t->dragged) {
    Vec2 d = YUp(t->delta);
    Notify(h, t->dragged.get(), [d](Component& c) { c.OnDragMove(d); });
  }
}

void EventCamera::Up(World& world, int id, Vec2 px) {
  TouchHandle h = HandleOf(id);
  Touch* t = Live(h);
  if (!t) return;
  if (px.x != t->pos.x || px.y != t->pos.y) Move(world, id, px);
  if (!(t = Live(h))) return;
  Object* over = PickAt(world, ScreenToUI(world, px), t->dragged.get());
  t->current = over;
  hovered_ = over;
  t->down = false;
  // Drag end and drop come before the release, as the dragged item expects its touch to be
  // still pressed when its drag ends.
  if (t->dragStarted) {
    Object* dragged = t->dragged.get();
    if (dragged) Notify(h, dragged, [](Component& c) { c.OnDragFinish(); });
    if (over && dragged) Notify(h, over, [dragged](Component& c) { c.OnDropReceived(dragged); });
  }
  if (Object* pressed = t->pressed.get()) Notify(h, pressed, [](Component& c) { c.OnPressChange(false); });
  if (!(t = Live(h))) return;
  if (!t->dragStarted && t->pressed && over == t->pressed.get()) Notify(h, over, [](Component& c) { c.OnTap(); });
  Close(h);
}

}  // namespace eng::ui
