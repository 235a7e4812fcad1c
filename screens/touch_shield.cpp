#include "screens/touch_shield.h"

#include "platform/runtime/world.h"

// Every showing that a tap brought about raises the shield again (a screen object reused by the
// menu manager too). Buttons act when the finger lifts, so that tap's release is in this frame's
// input. A screen shown otherwise (the first screen, the back key, a delayed pop) is not the
// target of a double tap and takes presses at once.
void TouchShield::OnActivated() {
  CancelCalls();
  bool tapped = false;
  for (const auto& e : world().input.pointerEvents) tapped = tapped || e.type == eng::PointerEvent::Type::Up;
  if (shield) shield->SetActivation(tapped);
  if (tapped) CallLater("Lift", seconds);
}

void TouchShield::Lift() {
  if (shield) shield->SetActivation(false);
}
