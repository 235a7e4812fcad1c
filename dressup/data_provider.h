// The fixed wardrobe: 8 dresses, 8 crowns, 8 earrings, 7 necklaces and 6 pairs of shoes. Each call builds new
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
};
