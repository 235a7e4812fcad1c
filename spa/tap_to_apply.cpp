/*
 * Turns two taps, one on a tool and one on the character, into a drag that runs by itself.
 * EachFrame either moves the tool at work or, with the setting on, passes finished taps to
 * OnTapAt, which picks a tool up or hands it to Apply. Apply plans a path over the tool's zones
 * and starts the drag; Advance then follows that path each frame until IsDone, one full sweep or
 * the time limit leads to Finish. held_ and working_ are separate states, and taps are not read
 * while a tool works.
 */
#include "spa/tap_to_apply.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "core/play_settings.h"
#include "dragdrop/ui_drag_drop_item_custom.h"
#include "platform/contract/log.h"
#include "platform/ui/controls.h"
#include "platform/contacts/event_camera.h"
#include "platform/contacts/physics.h"
#include "platform/runtime/world.h"
#include "spa/managers.h"
#include "spa/spa_panel.h"
#include "spa/tool_helpers.h"
#include "spa/tap_tracker.h"
#include "spa/tool_controllers.h"

namespace {
float Length(eng::Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
constexpr float kTapSeconds = 0.8f;   // longer is a hold, not a tap
constexpr float kLetGoSeconds = 0.3f;  // after the step: the finger would lift about then
constexpr float kPourSeconds = 1.3f;   // the bottle is held while it pours

// The zone tag a tool works on, and whether one touch is all its step needs.
struct Work {
  const char* tag = nullptr;
  bool oneTouch = false;
};

// A null tag means the tool has nothing to work on, because it has no controller or its row names
// no zone; CanApply refuses such a tool.
Work WorkOf(eng::Object* tool) {
  ToolController* c = spa::ControllerOf(tool);
  if (!c || !*c->tool().zone) return {};
  switch (c->tool().kind) {
    case spa::table::Kind::kPour: return {c->tool().zone, true};
    case spa::table::Kind::kTwoPasses: {
      auto* game = spa::Game();
      return {c->tool().zone, game && game->isFirstPassOfShowerDone};  // the second pass: one touch
    }
    default: return {c->tool().zone, false};
  }
}

// The tool's working end: its shape that touches the zones and takes no finger.
eng::ContactShape* WorkingEnd(eng::Object* tool) {
  for (auto* c : tool->FindComponents<eng::ContactShape>())
    if (c->collides && !c->touchable) return c;
  return nullptr;
}

// Half the shape's extent along x, so a turned box counts with its full horizontal reach: corners
// from x 100 to 180 give 40.
float HalfWidth(eng::ContactShape* shape) {
  eng::Vec2 corners[4], centre;
  float radius = 0;
  bool circle = false;
  shape->WorldShape(corners, centre, radius, circle);
  if (circle) return radius;
  float lo = corners[0].x, hi = corners[0].x;
  for (auto& p : corners) lo = std::min(lo, p.x), hi = std::max(hi, p.x);
  return (hi - lo) / 2;
}
}  // namespace

// A tool without a controller counts as done. The shower has two ends, so the game's first-pass
// flag chooses which one is asked about; stopOnTriggerEnter alone would report the second pass
// done before it began.
bool TapToApply::IsDone(eng::Object* tool) const {
  ToolController* c = spa::ControllerOf(tool);
  if (!c) return true;
  if (auto* shower = dynamic_cast<TwoPassController*>(c)) {
    auto* game = spa::Game();
    return game && game->isFirstPassOfShowerDone ? shower->isSecondTimeShowerDone : shower->stopOnTriggerEnter;
  }
  return c->Ended();
}

bool TapToApply::InFreePlay() const {
  const SpaPanel* panel = object()->FindComponent<SpaPanel>();
  return panel && panel->inFreePlay();
}

// A tool scaled below half counts as not out. In free play IsDone is not asked, so finished tools
// can be used again, except a bottle that has poured.
bool TapToApply::CanApply(eng::Object* tool) const {
  if (!eng::IsAlive(tool) || !tool->activeInTree() || tool->localScale.x < 0.5f) return false;
  if (std::none_of(tools.begin(), tools.end(), [&](auto& t) { return t.get() == tool; })) return false;
  if (!WorkOf(tool).tag) return false;
  if (InFreePlay()) {
    ToolController* c = spa::ControllerOf(tool);
    return !(c && c->tool().kind == spa::table::Kind::kPour && c->Ended());
  }
  return !IsDone(tool);
}

eng::Object* TapToApply::ToolAt(eng::Object* picked) const {
  for (auto& t : tools)
    if (picked && t && (picked == t.get() || picked->IsDescendantOf(t.get()))) return t.get();
  return nullptr;
}

// The tap is taken into her picture's own space, so the reach follows its scale: at scale 0.5, a
// reach of 230 covers 115 UI units to each side.
bool TapToApply::OnHer(eng::Vec2 ui) const {
  eng::Object* her = character.get();
  if (!her || !her->activeInTree()) return false;
  eng::Vec2 p = her->WorldMatrix().Inverse().Apply(ui);
  return std::fabs(p.x) <= reach.x && std::fabs(p.y) <= reach.y;
}

void TapToApply::EachFrame() {
  // Work comes before the setting is checked, so a tool started through Apply runs on even with
  // the setting off.
  if (working_) {
    Advance();
    return;
  }
  if (!PlaySettings::Of(world()).tapToApply) {
    taps_.Clear();
    if (held_) PutDown();
    return;
  }
  taps_.Follow(world(), nullptr, [&](eng::Vec2 ui) {
    OnTapAt(ui);
    return !working_;
  }, kTapSeconds);
}

void TapToApply::OnTapAt(eng::Vec2 ui) {
  eng::Object* picked = eng::ui::EventCamera::Of(world()).PickAt(world(), ui);
  if (eng::Object* tool = ToolAt(picked)) {
    // A tap on the held tool leaves it held, and a tap on another usable one swaps them. Either
    // way the tap ends here and is not also taken as a tap on her.
    if (tool != held_.get() && CanApply(tool)) PickUp(tool);
    return;
  }
  // Anything that takes touches over her (a panel, the gate) is not her.
  bool herOwn = !picked || (character && picked->IsDescendantOf(character.get()));
  if (held_ && herOwn && OnHer(ui)) {
    // The pointer is kept because PutDown clears held_. If Apply then refuses, the tool simply
    // stays put down.
    eng::Object* tool = held_.get();
    PutDown();
    Apply(tool);
  }
}

void TapToApply::PickUp(eng::Object* tool) {
  if (held_) PutDown();
  held_ = tool;
  tool->localScale = {liftScale, liftScale, 1};
  if (auto* bindings = tool->FindComponent<eng::ui::TouchBindings>()) bindings->OnPressChange(true);
  eng::Log::Info("Tap to apply: " + tool->name + " picked up");
}

void TapToApply::PutDown() {
  eng::Object* tool = held_.get();
  held_ = {};
  if (!tool) return;
  // The exact comparison works because PickUp stored this same value. A scale that something else
  // has changed since then is left alone.
  if (tool->localScale.x == liftScale) tool->localScale = {1, 1, 1};
  if (auto* bindings = tool->FindComponent<eng::ui::TouchBindings>()) bindings->OnPressChange(false);
}

bool TapToApply::Apply(eng::Object* tool) {
  if (working_ || !CanApply(tool)) return false;
  auto* item = tool->FindComponent<UIDragDropItemCustom>();
  eng::ContactShape* end = WorkingEnd(tool);
  Work work = WorkOf(tool);
  if (!item || !end) return false;
  // Putting the tool down first restores its normal scale, so the offset and widths measured below
  // are not those of the lifted tool.
  if (held_.get() == tool) PutDown();

  // The rows of her zones, and how far beyond them a sweep goes so that every row is a new
  // entry into each zone it crosses.
  std::map<int, std::pair<float, float>> rows;  // y -> (left, right) of the zones' centres
  float halfZone = 0;
  for (eng::Object* zone : world().FindAllTagged(work.tag)) {
    auto* shape = zone->activeInTree() ? zone->FindComponent<eng::ContactShape>() : nullptr;
    if (!shape) continue;
    eng::Vec2 c = shape->WorldCentre();
    // Zones whose centres round to the same y share a row: 119.6 and 120.3 both go to 120. Centres
    // at x -80 and 60 then make that row (-80, 60).
    auto [it, fresh] = rows.try_emplace(static_cast<int>(std::lround(c.y)), c.x, c.x);
    if (!fresh) it->second = {std::min(it->second.first, c.x), std::max(it->second.second, c.x)};
    halfZone = std::max(halfZone, HalfWidth(shape));
  }
  if (rows.empty()) return false;

  tip_ = end->WorldCentre() - tool->WorldPosition();
  path_.clear();
  leg_ = 0;
  if (work.oneTouch) {
    const auto& top = *rows.rbegin();
    path_.push_back({(top.second.first + top.second.second) / 2, float(top.first)});
  } else {
    // With half widths of 30 and 20 the margin is 60, which leaves a gap of 10 between the tool's
    // end and the outermost zone. Without that gap the end could turn round while still in
    // contact, and no new entry would be counted.
    const float margin = halfZone + HalfWidth(end) + 10;
    // Directions alternate so that each row starts on the side where the last one ended. Rows at y
    // 300 and 200, both from -140 to 120, give (-140,300), (120,300), (120,200), (-140,200).
    bool rightward = true;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {  // from the top down
      float y = float(it->first), l = it->second.first - margin, r = it->second.second + margin;
      path_.push_back({rightward ? l : r, y});
      path_.push_back({rightward ? r : l, y});
      rightward = !rightward;
    }
  }

  item->StartDragging();
  if (auto* bindings = tool->FindComponent<eng::ui::TouchBindings>()) bindings->OnPressChange(true);
  working_ = tool;
  startedAt_ = world().time();
  doneAt_ = -1;
  // A tool already done would otherwise be stopped by the first Advance, so it gets one sweep
  // instead.
  onceOver_ = InFreePlay() && IsDone(tool);
  eng::Log::Info("Tap to apply: " + tool->name + " at work");
  return true;
}

void TapToApply::Advance() {
  eng::Object* tool = working_.get();
  if (!eng::IsAlive(tool) || !tool->activeInTree()) {
    Finish();
    return;
  }
  // The moment is recorded once. From then on the tool is no longer moved and the time limit no
  // longer applies; only the short wait before Finish remains.
  if (doneAt_ < 0 && !onceOver_ && IsDone(tool)) doneAt_ = world().time();
  if (doneAt_ >= 0) {
    ToolController* c = spa::ControllerOf(tool);
    bool bottle = c && c->tool().kind == spa::table::Kind::kPour;
    if (world().time() - doneAt_ >= (bottle ? kPourSeconds : kLetGoSeconds)) Finish();
    return;
  }
  if (world().time() - startedAt_ > maxSeconds) {
    eng::Log::Warning("Tap to apply: " + tool->name + " could not finish its step");
    Finish();
    return;
  }
  // The tool stands where its working end is on the path; a sweep goes on row after row, and
  // from the last row back to the first, until the step is done.
  eng::Vec2 at = tool->WorldPosition() + tip_;
  // Distance left over at a corner is spent on the next leg, which keeps the speed even: with a
  // budget of 12 and a corner 5 away, 7 go into the new direction.
  float budget = speed * world().frameDelta();
  while (budget > 0) {
    eng::Vec2 target = path_[leg_];
    eng::Vec2 to = target - at;
    float d = Length(to);
    if (d <= budget) {
      at = target;
      budget -= d;
      if (path_.size() == 1) break;  // one touch: stay there
      leg_ = (leg_ + 1) % path_.size();
      if (leg_ == 0 && onceOver_ && doneAt_ < 0) doneAt_ = world().time();  // one sweep across her
      // A step of no length uses up no budget, so points that coincide could keep this loop going
      // for ever.
      if (d == 0) break;
    } else {
      at = at + to * (budget / d);
      budget = 0;
    }
  }
  eng::Object* parent = tool->parent();
  eng::Vec2 place = at - tip_;
  eng::Vec2 local = parent ? parent->WorldMatrix().Inverse().Apply(place) : place;
  // The path is in world space but the position is set in the parent's; z is kept as it was.
  tool->localPosition = {local.x, local.y, tool->localPosition.z};
}

void TapToApply::Finish() {
  eng::Object* tool = working_.get();
  // Cleared before the calls below, so anything they set off already finds no tool at work.
  working_ = {};
  if (!eng::IsAlive(tool)) return;
  if (auto* item = tool->FindComponent<UIDragDropItemCustom>()) item->StopDragging(nullptr);
  if (auto* bindings = tool->FindComponent<eng::ui::TouchBindings>()) bindings->OnPressChange(false);
  eng::Log::Info("Tap to apply: " + tool->name + " done");
}

// Both states are ended because Apply puts down only the tool it is given, so another may still be
// held. Clearing the presses keeps a finger that is still down from making a tap later.
void TapToApply::LetGo() {
  if (working_) Finish();
  PutDown();
  taps_.Clear();
}

void TapToApply::OnDeactivated() { LetGo(); }
