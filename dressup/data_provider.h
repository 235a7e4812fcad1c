// The wardrobe of content/wardrobe.json (core/content_tables.h): its dresses, crowns, earrings,
// necklaces, shoes, and its hairstyles and hair colours. Each call builds new items in a new list
// (position i holds item number i + 1), owned by the caller.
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
  static int HairStyles();
  static int HairColours();
};
