// Picks one of the three girls; the spa and dress-up screens dress her by the stored key.
#pragma once
#include <string>

#include "core/base_menu_vellin.h"

class CharacterSelectionPanel : public BaseMenuVellin {
 public:
  void OnCharacter_1_Clicked();
  void OnCharacter_2_Clicked();
  void OnCharacter_3_Clicked();
  void OnNextButtonPressed();
  void OnBackButtonPressed();
  void AdsDelayCallback();

 private:
  void Choose(const std::string& characterKey);
};
