// Picks one of the girls; the spa and dress-up screens dress her by the stored key. Each girl's
// picture calls her own method, OnCharacter_<n>_Clicked, made from the girls table
// (core/content_tables.h) by the registration.
#pragma once
#include <string>

#include "core/base_menu_vellin.h"

class CharacterSelectionPanel : public BaseMenuVellin {
 public:
  void Choose(const std::string& characterKey);
  void OnNextButtonPressed();
  void OnBackButtonPressed();
  void AdsDelayCallback();
};
