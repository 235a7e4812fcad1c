#include "screens/menus.h"

#include "platform/contacts/physics.h"
#include "platform/contract/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/world.h"
#include "platform/ui/tween.h"
#include "platform/ui/widgets.h"
#include "screens/managers.h"

using screens::Cue;

// The button shows, and switches, the sound the child hears: the listener volume that every bar
// shares. A bar that kept its own idea of it (another bar may have switched sound off since)
// showed one thing and did another.
void Menus::BeforeFirstFrame() { EachFrame(); }

void Menus::EachFrame() {
  const bool on = world().audio().ListenerVolume() != 0;
  if (shown_ && on == isSoundEnabled) return;
  isSoundEnabled = on;
  ShowSoundSprite(on);
  shown_ = true;
}

void Menus::ShowSoundSprite(bool on) {
  // A bar with fewer than two buttons, or a sound button without a sprite, shows nothing.
  if (buttons.size() < 2 || !buttons[1]) return;
  if (auto* sprite = buttons[1]->FindComponent<eng::ui::SpriteWidget>()) sprite->SetSprite(on ? kSoundOnSprite : kSoundOffSprite);
}

void Menus::OnMenuButtonPressed() {
  Cue(&SoundManager::PlayClickSoundSound);
  const bool wasOut = flag;
  // Buttons that are gone, or lack their tween or collider, skip that step only.
  for (auto& ref : buttons) {
    eng::Object* button = ref.get();
    auto* tween = button ? button->FindComponent<eng::ui::PositionTween>() : nullptr;
    auto* collider = button ? button->FindComponent<eng::ui::ContactShape>() : nullptr;
    if (wasOut) {
      if (tween) tween->RunBackward();
      if (collider) collider->SetEnabled(false);
      flag = false;
      eng::Log::Info("true");
    } else {
      if (tween) tween->RunForward();
      if (collider) collider->SetEnabled(true);
      flag = true;
    }
  }
}

void Menus::OnHomeButtonPressed() {
  screens::PopTo(GameState::MainMenuPanel);
  Cue(&SoundManager::PlayClickSoundSound);
}

void Menus::OnReplayButtonPressed() {
  screens::PopTo(GameState::CharacterSelectionPanel);
  Cue(&SoundManager::PlayClickSoundSound);
}

void Menus::OnSoundButtonPressed() {
  Cue(&SoundManager::PlayClickSoundSound);
  world().audio().SetListenerVolume(world().audio().ListenerVolume() == 0 ? 1.0f : 0.0f);
  EachFrame();
}
