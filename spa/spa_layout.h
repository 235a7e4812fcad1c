// The places the spa code moves things to, which the scene also gives them: the progress bar
// and the shower come back to where the scene put them, and the blink and the mask sit where
// they belong on each girl's picture. The shipped scene is checked against these
// (tests/game/shipped_scene_test.cpp), so the generator and the code cannot drift apart.
#pragma once
#include "platform/runtime/math.h"

namespace spa::layout {

inline constexpr eng::Vec3 kBarRest{-313, 0, 0};
inline constexpr eng::Vec3 kBarEntrance{-1003, 0, 0};  // off the left edge, where it slides in from
inline constexpr eng::Vec3 kBarExit{-1313, 0, 0};      // where it leaves to at the end

inline constexpr eng::Vec3 kShowerRest{394, 0, 0};
inline constexpr eng::Vec3 kShowerBelow{394, -656, 0};  // below the screen, where its second pass rises from

// On the girl's picture (a child of the character).
inline constexpr eng::Vec3 kBlinkOnPicture{-13, 157, 0};
inline constexpr eng::Vec3 kMaskOnPicture{61, 165, 0};

}  // namespace spa::layout
