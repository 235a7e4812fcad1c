// Taps on the spa screen, for the behaviours that read the touches themselves (tap to apply,
// say it again): a press that is let go near where it began, soon enough, is a tap. Pointer
// events of the mouse wheel and of keys' stand-ins (ids -2 and -3) are not touches.
#pragma once
#include <functional>
#include <limits>
#include <vector>

#include "platform/runtime/math.h"
#include "platform/runtime/world.h"

namespace spa {

class TapTracker {
 public:
  static constexpr float kSlop = 40;  // UI units a tap may wander

  // Follows this frame's pointer events. `takesPress` may refuse a press as it goes down (a
  // refused press makes no tap); `onTap` gets each tap at its place in UI units and returns
  // false to leave the rest of the frame's events unread.
  void Follow(eng::World& world, const std::function<bool(eng::Vec2)>& takesPress,
              const std::function<bool(eng::Vec2)>& onTap,
              double maxSeconds = std::numeric_limits<double>::infinity());
  void Clear() { presses_.clear(); }

 private:
  struct Press {
    int id;
    eng::Vec2 at;
    double time;
  };
  std::vector<Press> presses_;
};

}  // namespace spa
