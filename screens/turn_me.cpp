#include "screens/turn_me.h"

#include "platform/contract/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/world.h"

void TurnMe::EachFrame() {
  eng::Object* b = board.get();
  if (!b) return;
  const eng::Vec2 window = world().input.windowPixels;
  const bool upright = window.y > window.x * tallness;
  if (b->activeFlag() == upright) return;
  b->SetActivation(upright);
  eng::Log::Info(upright ? "Held upright: asking to turn" : "Held sideways");
}
