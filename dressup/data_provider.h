// The wardrobe of content/wardrobe.json (core/content_tables.h): the items of each of its kinds.
// Each call builds new items in a new list (position i holds item number i + 1; the hair's: its
// styles, then its colours), owned by the caller.
#pragma once
#include <vector>

#include "dressup/base_item.h"

class DataProvider {
 public:
  DataProvider() = delete;
  static std::vector<WardrobeItem> GetData(const content::WardrobeKind& kind);
  // Every kind's list, in category order (the game manager's wardrobe).
  static std::vector<std::vector<WardrobeItem>> GetWardrobe();
};
