#include "dressup/data_provider.h"

#include <string>

namespace {
template <class Kind>
std::vector<Kind> Build(int count, const std::string& word, bool locked) {
  std::vector<Kind> list;
  list.reserve(static_cast<size_t>(count));
  for (int k = 1; k <= count; ++k) list.emplace_back(std::to_string(k), word, word + "_" + std::to_string(k), 0, locked);
  return list;
}
}  // namespace

// Every dress carries the lock flag and nothing else does; nothing reads the flag.
std::vector<Dress> DataProvider::GetDressData() { return Build<Dress>(8, "dress", true); }
std::vector<Crown> DataProvider::GetCrownData() { return Build<Crown>(8, "crown", false); }
std::vector<Earing> DataProvider::GetEaringData() { return Build<Earing>(8, "earing", false); }
std::vector<Necklace> DataProvider::GetNecklaceData() { return Build<Necklace>(7, "necklace", false); }
std::vector<Shoes> DataProvider::GetShoesData() { return Build<Shoes>(6, "shoes", false); }
std::vector<Hair> DataProvider::GetHairData() {
  std::vector<Hair> list;
  int id = 0;
  for (int k = 1; k <= kHairStyles; ++k)
    list.emplace_back(std::to_string(++id), "hair", HAIR_STYLE_WORD + std::to_string(k), 0, false);
  for (int k = 1; k <= kHairColours; ++k)
    list.emplace_back(std::to_string(++id), "hair", HAIR_COLOUR_WORD + std::to_string(k), 0, false);
  return list;
}
