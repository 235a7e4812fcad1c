#include "dressup/end_game_decoration_panel.h"

#include "platform/contract/log.h"
#include "platform/runtime/object.h"
#include "platform/ui/tween.h"
#include "platform/ui/widgets.h"
#include "screens/managers.h"

// Runs once, at the panel's first activation; showing the same panel again changes nothing.
void EndGameDecorationPanel::BeforeFirstFrame() {
  eng::Log::Info("The look is framed");  // the end of one game, for a replay to follow
  if (navigationArrows) navigationArrows->SetActivation(false);
  CallLater("AdsDelayCallback", kAdsDelay);
  if (frame) {
    // Whatever alpha the scene gave the frame, it fades in from nothing.
    if (auto* widget = frame->FindComponent<eng::ui::TextureWidget>()) widget->SetAlpha(0);
    frame->SetActivation(true);
    if (auto* fade = frame->FindComponent<eng::ui::AlphaTween>()) fade->RunForward();
  }
  if (auto* game = screens::Game()) game->PlayRandomVoices();
}

void EndGameDecorationPanel::OnEatButtonClicked() {
  screens::PopTo(GameState::CharacterSelectionPanel);
  screens::Cue(&SoundManager::PlayNextBtnSound);
}
