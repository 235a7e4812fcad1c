#include "spa/hint_hands.h"

#include "ambient/ambient.h"
#include "platform/runtime/world.h"
#include "platform/ui/widgets.h"
#include "spa/spa_panel.h"

namespace spa {

namespace {
void HideOthers(eng::Object& o, const eng::Object* keep) {
  if (!o.activeFlag()) return;
  if (&o != keep && o.FindComponent<HandIndicator>()) {
    o.SetActivation(false);
    return;
  }
  for (auto& child : o.children()) HideOthers(*child, keep);
}
}  // namespace

void ShowOnlyHand(eng::Object* hand) {
  if (!eng::IsAlive(hand)) return;
  auto* picture = hand->FindComponent<eng::ui::TextureWidget>();
  if (picture && !picture->enabled()) return;
  // A tool being dragged lies under the drag layer, outside the screen: its hand is hidden
  // while it is held anyway.
  if (auto* screen = hand->world().FindFirstOf<SpaPanel>()) HideOthers(*screen->object(), hand);
  // Shown anew (its way may have changed too): it sets off on its way at once.
  hand->SetActivation(true);
  if (auto* loop = hand->FindComponent<HandIndicator>()) loop->Restart();
}

}  // namespace spa
