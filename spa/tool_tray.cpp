#include "spa/tool_tray.h"

#include <algorithm>
#include <cmath>

#include "dragdrop/ui_drag_drop_item_custom.h"
#include "platform/contacts/physics.h"
#include "platform/ui/tween.h"

namespace {
constexpr float kAtHome = 2;          // UI units from its place: it lies there
constexpr float kHiddenShare = 0.3f;  // of the smaller tool's picture covered: it is hidden

struct Box {
  eng::Vec2 min, max;
};
// The picture a tool is grabbed by (its touchable box), in UI space.
bool BoxOf(const eng::Object* tool, Box& out) {
  for (auto* shape : tool->FindComponents<eng::ui::BoxShape>()) {
    if (!shape->touchable) continue;
    eng::Vec2 c = shape->WorldCentre();
    eng::Vec2 half{shape->size.x * 0.5f * std::fabs(tool->localScale.x), shape->size.y * 0.5f * std::fabs(tool->localScale.y)};
    out = {c - half, c + half};
    return true;
  }
  return false;
}
}  // namespace

ToolTray* ToolTray::Of(eng::Object* tool) {
  return tool && tool->parent() ? tool->parent()->FindComponent<ToolTray>() : nullptr;
}

void ToolTray::BeforeFirstFrame() {
  if (known_) return;
  known_ = true;
  for (auto& t : tools)
    if (t) places_.push_back({t, t->localPosition});
}

ToolTray::Place* ToolTray::PlaceOf(const eng::Object* tool) {
  BeforeFirstFrame();
  for (auto& p : places_)
    if (p.tool.get() == tool) return &p;
  return nullptr;
}

bool ToolTray::Lying(const eng::Object* tool) const {
  if (!tool || !tool->activeInTree() || tool->parent() != object() || std::fabs(tool->localScale.x) < 0.05f) return false;
  if (auto* item = tool->FindComponent<UIDragDropItemCustom>(); item && (item->isPressed() || item->isDragging())) return false;
  auto* fly = tool->FindComponent<eng::ui::PositionTween>();
  return !(fly && fly->isRunning());
}

bool ToolTray::AtHome(const Place& p) const {
  const eng::Object* t = p.tool.get();
  eng::Vec3 d = t->localPosition - p.home;
  return std::hypot(d.x, d.y) <= kAtHome;
}

bool ToolTray::Hides(const eng::Object* a, const eng::Object* b) const {
  Box ba, bb;
  if (!BoxOf(a, ba) || !BoxOf(b, bb)) return false;
  float w = std::min(ba.max.x, bb.max.x) - std::max(ba.min.x, bb.min.x);
  float h = std::min(ba.max.y, bb.max.y) - std::max(ba.min.y, bb.min.y);
  if (w <= 0 || h <= 0) return false;
  auto area = [](const Box& x) { return (x.max.x - x.min.x) * (x.max.y - x.min.y); };
  return w * h >= kHiddenShare * std::min(area(ba), area(bb));
}

void ToolTray::SendHome(Place& p) {
  eng::Object* t = p.tool.get();
  eng::ui::PositionTween::Begin(t, flySeconds, p.home);
}

// Every tool lying over the place of `mine` goes back to its own place (none lies at home
// there: the places do not overlap).
void ToolTray::ClearHome(Place& mine) {
  eng::Object* tool = mine.tool.get();
  const eng::Vec3 was = tool->localPosition;
  tool->localPosition = mine.home;  // it may still be on its way there
  std::vector<Place*> inTheWay;
  for (auto& other : places_) {
    eng::Object* o = other.tool.get();
    if (o && o != tool && Lying(o) && Hides(tool, o)) inTheWay.push_back(&other);
  }
  tool->localPosition = was;
  for (auto* other : inTheWay) SendHome(*other);
}

bool ToolTray::HomeOf(const eng::Object* tool, eng::Vec3& home) {
  Place* mine = PlaceOf(tool);
  if (mine) home = mine->home;
  return mine != nullptr;
}

void ToolTray::BroughtOut(eng::Object* tool) {
  Place* mine = PlaceOf(tool);
  if (!mine) return;
  tool->SetAsLastSibling();
  ClearHome(*mine);
}

void ToolTray::OnToolReleased(eng::Object* tool) {
  Place* mine = PlaceOf(tool);
  if (!mine || !Lying(tool)) return;
  tool->SetAsLastSibling();
  for (auto& other : places_) {
    eng::Object* o = other.tool.get();
    if (!o || o == tool || !Lying(o) || !Hides(tool, o)) continue;
    // The one away from its own place goes back there; a tool's own place is never covered
    // by another's, so that ends it.
    if (AtHome(other)) {
      SendHome(*mine);
      ClearHome(*mine);
      return;
    }
    SendHome(other);
  }
}
