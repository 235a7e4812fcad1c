#include "screens/character_selection_panel.h"

#include "screens/managers.h"

using screens::Cue;

void CharacterSelectionPanel::Choose(const std::string& characterKey) {
  // Stored before the push, so the spa screen comes up with the new key already set.
  if (auto* game = screens::Game()) game->selectedCharacter = characterKey;
  OnNextButtonPressed();
}

// Goes on with whatever girl was chosen last (none yet: the spa screen keeps its scene pictures).
void CharacterSelectionPanel::OnNextButtonPressed() {
  AdsDelayCallback();
  screens::Push(GameState::Spa);
  Cue(&SoundManager::PlayNextBtnSound);
}

void CharacterSelectionPanel::OnBackButtonPressed() {
  Cue(&SoundManager::PlayPrevBtnSound);
  screens::PopTo(GameState::MainMenuPanel);
}

void CharacterSelectionPanel::AdsDelayCallback() { Cue(&SoundManager::PlayVoiceCharacterSelectionSound); }
