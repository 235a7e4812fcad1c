/*
 * Small steps shared by the spa's behaviours: finding a tool's layers and progress bar, changing
 * them, and playing cues by name. The helpers that take an object or component do nothing, or
 * return null, when it or what they look for on it is absent, so callers can chain them without
 * checks.
 */
#include "spa/tool_helpers.h"

#include <algorithm>

#include "platform/contract/log.h"
#include "platform/runtime/registry.h"
#include "platform/ui/tween.h"
#include "spa/managers.h"

namespace spa {

GameManagerVellin* Game() { return GameManagerVellin::Instance(); }
SoundManager* Sound() { return SoundManager::Instance(); }

// The layer is the panel on the direct parent of the zone's object, so the zones must stay
// directly under it.
eng::ui::Panel* ZoneLayer(eng::ContactShape& zone) {
  eng::Object* layer = zone.object() ? zone.object()->parent() : nullptr;
  return layer ? layer->FindComponent<eng::ui::Panel>() : nullptr;
}

eng::ui::Panel* PanelOf(const eng::Ref<eng::Object>& o) {
  return o ? o->FindComponent<eng::ui::Panel>() : nullptr;
}

void AddAlpha(eng::ui::Panel* p, float delta) {
  if (p) p->SetAlpha(p->alpha() + delta);
}

// The bar is the fill's grandparent; another level between them in the scene would make the slide
// and the hiding act on the wrong object.
eng::Object* ProgressBarOf(const eng::Ref<eng::Object>& fill) {
  if (!fill || !fill->parent()) return nullptr;
  return fill->parent()->parent();
}

// Height is a share of the full bar, set as the y scale: 1.05 is shown as 1.
void SetFillHeight(const eng::Ref<eng::Object>& fill, float height) {
  // Strokes past full go on counting, but the fill stays inside its bar.
  if (fill) fill->localScale = {1, std::clamp(height, 0.0f, 1.0f), 1};
}

void ReverseBarTween(const eng::Ref<eng::Object>& fill) {
  eng::Object* bar = ProgressBarOf(fill);
  if (!bar) return;
  if (auto* slide = bar->FindComponent<eng::ui::PositionTween>()) slide->RunBackward();
}

void DeactivateBar(const eng::Ref<eng::Object>& fill) {
  if (eng::Object* bar = ProgressBarOf(fill)) bar->SetActivation(false);
}

void DisableHandPicture(const eng::Ref<eng::Object>& hand) {
  if (!hand) return;
  if (auto* picture = hand->FindComponent<eng::ui::TextureWidget>()) picture->SetEnabled(false);
}

void SetActivation(const eng::Ref<eng::Object>& o, bool active) {
  if (o) o->SetActivation(active);
}

void PlayClosingTween(eng::Object* tool) {
  if (!tool) return;
  if (auto* closing = tool->FindComponent<eng::ui::ScaleTween>()) closing->RunForward();
}

eng::Object* ChildAt(eng::Object* o, size_t index) {
  if (!o || index >= o->childCount()) return nullptr;
  return o->ChildAt(index);
}

}  // namespace spa

namespace spa {

// The cue is a method of the sound manager or, for the praise voices, of the game manager,
// found by its name as the scene's bindings find theirs.
void Cue(const std::string& name) {
  // An empty name is how a table row says there is no sound, so it passes without a warning.
  if (name.empty()) return;
  auto& registry = eng::Registry::Get();
  auto play = [&](eng::Component* on, const eng::ClassInfo* cls) {
    const eng::MethodInfo* m = on && cls ? cls->FindMethod(name) : nullptr;
    if (m && !m->takesObject) m->call(*on, nullptr);
    // A method that takes an object is not called but still counts as found, so the second manager
    // is not tried and nothing is logged.
    return m != nullptr;
  };
  if (play(Sound(), registry.Of<SoundManager>()) || play(Game(), registry.Of<GameManagerVellin>())) return;
  // The warning waits until both managers exist, since before that a cue not found may only mean
  // its manager is absent.
  if (Sound() && Game()) eng::Log::Warning("Spa: no cue named " + name);
}

}  // namespace spa
