// A screen that a tap has just opened takes no press for a moment: the second tap of a child's
// double tap (on Play, on Play again, on a girl) would otherwise land on whatever the first tap
// opened. Sits on the screen's own object; `shield` is a see-through object over the whole
// window, drawn above everything of the screen, whose collider swallows the presses.
#pragma once
#include "platform/runtime/component.h"
#include "platform/runtime/object.h"
#include "platform/runtime/ref.h"

class TouchShield : public eng::Behaviour {
 public:
  eng::Ref<eng::Object> shield;
  float seconds = 0.35f;  // longer than the gap between the two taps of a double tap

  void OnActivated() override;
  void Lift();  // delayed step: the screen takes presses from now on
};
