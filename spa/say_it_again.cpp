#include "spa/say_it_again.h"

#include <algorithm>
#include <cmath>

#include "dragdrop/ui_drag_drop_item_custom.h"
#include "platform/contract/log.h"
#include "platform/contacts/event_camera.h"
#include "platform/ui/widgets.h"
#include "platform/runtime/world.h"
#include "spa/managers.h"
#include "spa/tool_helpers.h"
#include "spa/tap_to_apply.h"

bool SayItAgain::OnFace(eng::Vec2 ui) const {
  eng::Object* her = character.get();
  if (!her || !her->activeInTree()) return false;
  eng::Vec2 p = her->WorldMatrix().Inverse().Apply(ui) - faceCentre;
  return std::fabs(p.x) <= faceHalf.x && std::fabs(p.y) <= faceHalf.y;
}

bool SayItAgain::OnHand(eng::Vec2 ui) const {
  for (auto& ref : hands) {
    eng::Object* hand = ref.get();
    auto* picture = hand && hand->activeInTree() ? hand->FindComponent<eng::ui::TextureWidget>() : nullptr;
    if (!picture || !picture->enabled()) continue;  // a finished tool's hand shows nothing
    eng::Vec2 d = hand->WorldPosition() - ui;
    if (std::fabs(d.x) <= handHalf && std::fabs(d.y) <= handHalf) return true;
  }
  return false;
}

bool SayItAgain::SomethingHeld() {
  if (!UIDragDropItemCustom::draggedItems(world()).empty()) return true;
  for (TapToApply* applier : world().FindAllOf<TapToApply>())
    if (applier->held() || applier->working()) return true;
  return false;
}

void SayItAgain::EachFrame() {
  auto& cam = eng::ui::EventCamera::Of(world());
  // Held tools are let go at the release: what counts is that none is held when she is tapped.
  taps_.Follow(world(), [&](eng::Vec2) { return !SomethingHeld(); }, [&](eng::Vec2 ui) {
    if (SomethingHeld()) return true;
    // Nothing over her that takes the touch (a panel, the gate): her own zones do not take touches.
    eng::Object* picked = cam.PickAt(world(), ui);
    bool face = OnFace(ui) && (!picked || (character && picked->IsDescendantOf(character.get())));
    if (!face && !OnHand(ui)) return true;
    if (auto* sound = spa::Sound(); sound && sound->RepeatInstruction()) eng::Log::Info("Said again");
    return true;
  });
}
