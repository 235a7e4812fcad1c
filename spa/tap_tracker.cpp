/*
 * Pairs each pointer's Down with its later Up, by id and across frames, and reports the pair as a
 * tap if it was short and close enough. presses_ holds the pointers still down.
 */
#include "spa/tap_tracker.h"

#include <algorithm>
#include <cmath>

#include "platform/contacts/event_camera.h"

namespace spa {

void TapTracker::Follow(eng::World& world, const std::function<bool(eng::Vec2)>& takesPress,
                        const std::function<bool(eng::Vec2)>& onTap, double maxSeconds) {
  auto& cam = eng::ui::EventCamera::Of(world);
  for (const auto& e : world.input.pointerEvents) {
    if (e.id == -2 || e.id == -3) continue;
    eng::Vec2 ui = cam.ScreenToUI(world, e.pixel);
    auto same = [&](const Press& p) { return p.id == e.id; };
    if (e.type == eng::PointerEvent::Type::Down) {
      // A press whose Up was never read is replaced here, so an id has at most one entry.
      std::erase_if(presses_, same);
      if (!takesPress || takesPress(ui)) presses_.push_back({e.id, ui, world.realClock()});
      continue;
    }
    if (e.type != eng::PointerEvent::Type::Up) continue;
    auto it = std::find_if(presses_.begin(), presses_.end(), same);
    if (it == presses_.end()) continue;
    Press p = *it;
    presses_.erase(it);
    eng::Vec2 d = ui - p.at;
    // Only the start and end points are compared: a shift of (24, 32) is exactly 40 and still a
    // tap.
    if (std::sqrt(d.x * d.x + d.y * d.y) > kSlop || world.realClock() - p.time > maxSeconds) continue;
    if (!onTap(ui)) break;
  }
}

}  // namespace spa
