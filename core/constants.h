// Fixed texts of the game.
#pragma once

struct Constants {
  // The only values of GameManagerVellin::selectedCharacter; they also begin the names of the
  // girls' pictures ("character_2_spa", "character_2_dressup", "character_2_blink").
  static constexpr const char* CHARACTER_1 = "character_1";
  static constexpr const char* CHARACTER_2 = "character_2";
  static constexpr const char* CHARACTER_3 = "character_3";
};
