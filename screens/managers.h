// The three managers as the screens reach them. Each accessor may hand back none while the game
// is shutting down, so every caller checks; a cue that cannot be played is simply skipped.
#pragma once
#include "audio/sound_manager.h"
#include "core/game_manager_vellin.h"
#include "core/menu_manager_vellin.h"
#include "platform/runtime/object.h"
#include "platform/ui/tween.h"

namespace screens {

inline GameManagerVellin* Game() { return GameManagerVellin::Instance(); }
inline MenuManagerVellin* Menu() { return MenuManagerVellin::Instance(); }
inline SoundManager* Sound() { return SoundManager::Instance(); }

// Calls `cue` on the sound manager when there is one: Cue(&SoundManager::PlayClickSoundSound).
inline void Cue(void (SoundManager::*cue)()) {
  if (auto* s = Sound()) (s->*cue)();
}
inline void Push(GameState g) {
  if (auto* m = Menu()) m->PushMenu(g);
}
inline void Pop() {
  if (auto* m = Menu()) m->PopMenu();
}
inline void PopTo(GameState g) {
  if (auto* m = Menu()) m->PopMenuToState(g);
}

// The confirmation panels grow in with their own scale tween each time they are shown and shrink
// back with it when they close. Replaying it on every show matters when a panel object is reused
// (Objects mode): its tween stands at the small end after the last close.
inline void GrowIn(eng::Object& panel) {
  if (auto* scale = panel.FindComponent<eng::ui::ScaleTween>()) scale->RunForward();
}
inline void ShrinkAway(eng::Object& panel) {
  if (auto* scale = panel.FindComponent<eng::ui::ScaleTween>()) scale->RunBackward();
}

}  // namespace screens
