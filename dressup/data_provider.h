// The fixed wardrobe: 8 dresses, 8 crowns, 8 earrings, 7 necklaces, 6 pairs of shoes, and 5
// hairstyles and 5 hair colours. Each call builds new
// items in a new list (position i holds item number i + 1), owned by the caller.
#pragma once
#include <vector>

#include "dressup/base_item.h"

class DataProvider {
 public:
  DataProvider() = delete;
  static std::vector<Dress> GetDressData();
  static std::vector<Crown> GetCrownData();
  static std::vector<Earing> GetEaringData();
  static std::vector<Necklace> GetNecklaceData();
  static std::vector<Shoes> GetShoesData();
  // The hairstyles, then the hair colours.
  static std::vector<Hair> GetHairData();
  static constexpr int kHairStyles = 5;
  static constexpr int kHairColours = 5;
};
