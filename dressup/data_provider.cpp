/*
 * Builds the wardrobe's item lists from the rows of the content table, numbering each kind's items
 * from 1 and leaving the hair to its own class.
 */
#include "dressup/data_provider.h"

#include <string>

std::vector<WardrobeItem> DataProvider::GetData(const content::WardrobeKind& kind) {
  // The hair is recognised by address, so `kind` must be the table's own row, not a copy.
  if (&kind == &Hair::Kind()) return Hair::Items();
  std::vector<WardrobeItem> list;
  list.reserve(static_cast<size_t>(kind.items));
  for (int k = 1; k <= kind.items; ++k) {
    // Built by appending: g++ 12 at -O3 gives a false -Wrestrict on "literal" + std::string.
    std::string picture = kind.word;
    picture += '_';
    picture += std::to_string(k);
    list.emplace_back(kind, std::to_string(k), kind.word, picture, 0, kind.locked);
  }
  return list;
}

std::vector<std::vector<WardrobeItem>> DataProvider::GetWardrobe() {
  std::vector<std::vector<WardrobeItem>> lists;
  for (const content::WardrobeKind& kind : content::Wardrobe()) lists.push_back(GetData(kind));
  return lists;
}
