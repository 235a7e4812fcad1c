#include "dressup/data_provider.h"

#include <string>

#include "core/content_tables.h"
#include "dressup/dressup_panel.h"

namespace {
// The items of the wardrobe's kind of that category (none when the wardrobe has no such kind).
template <class Kind>
std::vector<Kind> Build(int32_t category) {
  const content::WardrobeKind* kind = content::FindKind(category);
  if (!kind) return {};
  const int count = kind->items;
  const std::string word = kind->word;
  const bool locked = kind->locked;
  std::vector<Kind> list;
  list.reserve(static_cast<size_t>(count));
  for (int k = 1; k <= count; ++k) list.emplace_back(std::to_string(k), word, word + "_" + std::to_string(k), 0, locked);
  return list;
}
}  // namespace

// Only the dresses carry the lock flag (wardrobe.json), and nothing reads it.
std::vector<Dress> DataProvider::GetDressData() { return Build<Dress>(DressupPanel::DRESS); }
std::vector<Crown> DataProvider::GetCrownData() { return Build<Crown>(DressupPanel::CROWN); }
std::vector<Earing> DataProvider::GetEaringData() { return Build<Earing>(DressupPanel::EARING); }
std::vector<Necklace> DataProvider::GetNecklaceData() { return Build<Necklace>(DressupPanel::NECKLACE); }
std::vector<Shoes> DataProvider::GetShoesData() { return Build<Shoes>(DressupPanel::SHOES); }
int DataProvider::HairStyles() { return content::kHairStyles; }
int DataProvider::HairColours() { return content::kHairColours; }
std::vector<Hair> DataProvider::GetHairData() {
  std::vector<Hair> list;
  int id = 0;
  for (int k = 1; k <= HairStyles(); ++k)
    list.emplace_back(std::to_string(++id), "hair", HAIR_STYLE_WORD + std::to_string(k), 0, false);
  for (int k = 1; k <= HairColours(); ++k)
    list.emplace_back(std::to_string(++id), "hair", HAIR_COLOUR_WORD + std::to_string(k), 0, false);
  return list;
}
