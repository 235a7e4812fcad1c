#include "screens/turn_me.h"

#include "dragdrop/ui_drag_drop_item_custom.h"
#include "platform/contract/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/world.h"
#include "spa/tap_to_apply.h"

namespace {
// The board takes every touch, the one holding a tool too: whatever is being dragged is let go
// where it is, and a tool that tap to apply set to work stops, so that nothing goes on working
// on her unseen.
void LetGoOfEverything(eng::World& world) {
  auto dragged = UIDragDropItemCustom::draggedItems(world);  // a copy: letting go takes it off the list
  for (auto& item : dragged)
    if (UIDragDropItemCustom* i = item.get()) i->StopDragging(nullptr);
  for (TapToApply* applier : world.FindAllOf<TapToApply>()) applier->LetGo();
}
}  // namespace

void TurnMe::EachFrame() {
  eng::Object* b = board.get();
  if (!b) return;
  const eng::Vec2 window = world().input.windowPixels;
  const bool upright = window.y > window.x * tallness;
  if (b->activeFlag() == upright) return;
  if (upright) LetGoOfEverything(world());
  b->SetActivation(upright);
  eng::Log::Info(upright ? "Held upright: asking to turn" : "Held sideways");
}
