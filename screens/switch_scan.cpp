/*
 * Lets one key work the screen by moving a highlight and acting on whatever it rests on. Each
 * frame either chooses, steps or waits; a step builds the list of targets afresh, looks up the
 * present one in it and shows the one after. Only current_ and the time of the next step are kept
 * between frames, so a screen that changes is taken in at the next step. Show and Hide are the
 * places where current_ changes, together with the ring.
 */
#include "screens/switch_scan.h"

#include <algorithm>
#include <cmath>

#include "core/play_settings.h"
#include "platform/contacts/event_camera.h"
#include "platform/contacts/physics.h"
#include "platform/contract/log.h"
#include "platform/runtime/world.h"
#include "platform/ui/controls.h"
#include "spa/tap_to_apply.h"

namespace {
constexpr float kRowHeight = 100;      // targets this close in height are one row, read left to right
constexpr float kLookAgainSeconds = 0.25f;  // nothing to choose (a screen coming in): look again soon

// The box of the object's touchable shapes, in UI units; false when it has none that takes touches.
bool TouchBox(eng::Object& o, eng::Vec2& lo, eng::Vec2& hi) {
  bool any = false;
  for (auto* shape : o.FindComponents<eng::ContactShape>()) {
    if (shape->isSensor || !shape->touchable || !shape->isRunning()) continue;
    eng::Vec2 corners[4], centre;
    float radius = 0;
    bool circle = false;
    shape->WorldShape(corners, centre, radius, circle);
    // A circle has no corners, so the two opposite ones of its box are each entered twice. Centre
    // (100, 200) with radius 50 gives (50, 150) and (150, 250).
    if (circle) corners[0] = centre - eng::Vec2{radius, radius}, corners[1] = centre + eng::Vec2{radius, radius},
                corners[2] = corners[0], corners[3] = corners[1];
    for (auto& p : corners) {
      if (!any) lo = hi = p, any = true;
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
  }
  return any;
}
}  // namespace

std::vector<SwitchScan::Target> SwitchScan::Targets() {
  std::vector<Target> out;
  auto add = [&](eng::Object& o, bool tool) {
    eng::Vec2 lo, hi;
    if (!TouchBox(o, lo, hi)) return;
    out.push_back({eng::Ref<eng::Object>(&o), (lo + hi) * 0.5f, hi - lo, tool});
  };
  std::vector<TapToApply*> appliers = world().FindAllOf<TapToApply>();
  world().VisitActive([&](eng::Object& o) {
    if (auto* button = o.FindComponent<eng::ui::Button>(); button && button->isRunning()) add(o, false);
    return true;
  });
  for (TapToApply* applier : appliers)
    for (auto& tool : applier->tools)
      if (applier->CanApply(tool.get())) add(*tool.get(), true);
  // Only what a tap at its centre would reach: nothing under a panel, a dim or the gate.
  auto& cam = eng::ui::EventCamera::Of(world());
  // The pick may land on a child of the button or tool, such as its picture, so descent is tested
  // and not equality.
  std::erase_if(out, [&](const Target& t) {
    eng::Object* picked = cam.PickAt(world(), t.centre);
    return !picked || !picked->IsDescendantOf(t.object.get());
  });
  std::stable_sort(out.begin(), out.end(), [](const Target& a, const Target& b) {
    // Rows are fixed bands, which keeps the order consistent for the sort. The minus puts higher
    // targets first: heights 130 and 110 both give -2, and 40 gives -1, a later row.
    float ra = std::floor(-a.centre.y / kRowHeight), rb = std::floor(-b.centre.y / kRowHeight);
    return ra != rb ? ra < rb : a.centre.x < b.centre.x;
  });
  return out;
}

void SwitchScan::EachFrame() {
  const PlaySettings& settings = PlaySettings::Of(world());
  if (!settings.oneSwitch) {
    if (current_.object) Hide();
    return;
  }
  auto& in = world().input;
  const float now = world().realClock();
  if (in.selectKeyDown) {
    Choose();
    // Choose has cleared the highlight, so it stays away for one full pace: 1500 ms gives 1.5 s.
    nextStepAt_ = now + settings.switchPaceMs / 1000.0f;
    return;
  }
  eng::Object* shown = current_.object.get();
  bool lost = current_.object && (!eng::IsAlive(shown) || !shown->activeInTree());
  if (in.stepKeyDown || lost || now >= nextStepAt_) {
    Step();
    nextStepAt_ = now + (current_.object ? settings.switchPaceMs / 1000.0f : kLookAgainSeconds);
  }
}

void SwitchScan::Step() {
  std::vector<Target> targets = Targets();
  if (targets.empty()) {
    Hide();
    return;
  }
  // Stays 0 when the present target is no longer in the list, so the scan begins again at the
  // first. From the last of five, (4 + 1) % 5 also leads back to 0.
  size_t next = 0;
  for (size_t i = 0; i < targets.size(); ++i)
    if (targets[i].object.get() == current_.object.get()) next = (i + 1) % targets.size();
  Show(targets[next]);
}

void SwitchScan::Choose() {
  eng::Object* chosen = current_.object.get();
  // Copied before Hide, which empties current_.
  bool tool = current_.tool;
  Hide();
  if (!eng::IsAlive(chosen) || !chosen->activeInTree()) return;
  eng::Log::Info("Switch chose: " + chosen->name);
  if (tool) {
    for (TapToApply* applier : world().FindAllOf<TapToApply>())
      if (applier->Apply(chosen)) return;
    return;
  }
  if (auto* button = chosen->FindComponent<eng::ui::Button>()) button->OnTap();
}

void SwitchScan::Show(const Target& t) {
  current_ = t;
  eng::Log::Info("Switch: " + t.object->name);
  eng::Object* ring = highlight.get();
  if (!ring) return;
  eng::Object* parent = ring->parent();
  // localPosition counts from the ring's parent, so the centre is brought into the parent's space
  // first.
  eng::Vec2 at = parent ? parent->WorldMatrix().Inverse().Apply(t.centre) : t.centre;
  ring->localPosition = {at.x, at.y, 0};
  // With a margin of 24 and a ring of 240, a box of 192 by 96 gives scales of 1 and 0.6.
  ring->localScale = {(t.size.x + 2 * ringMargin) / ringSize.x, (t.size.y + 2 * ringMargin) / ringSize.y, 1};
  ring->SetActivation(true);
}

void SwitchScan::Hide() {
  current_ = {};
  if (highlight) highlight->SetActivation(false);
}
