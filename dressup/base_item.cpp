/*
 * Holds the data of wardrobe items and builds their picture paths from the kind's folder and the
 * image name. Hair lists its styles and colours as such items, with the number written behind a
 * word in the image name, and NumberOf reads that number back.
 */
#include "dressup/base_item.h"

#include <utility>

BaseItem::BaseItem(std::string id_, std::string name_, std::string imageName_, int32_t coinPrice, bool locked)
    : id(std::move(id_)), name(std::move(name_)), imageName(std::move(imageName_)), isLocked(locked),
      coin_price(coinPrice) {}

void BaseItem::CopyInto(BaseItem& target) const {
  target.id = id;
  target.name = name;
  target.imageName = imageName;
  target.coin_price = coin_price;
  target.isLocked = isLocked;
}

std::string GridFolder(const content::WardrobeKind& kind) { return std::string("GridItemsDressup/") + kind.folder + "/"; }
std::string InGameFolder(const content::WardrobeKind& kind) {
  return std::string("InGameItemsDressup/") + kind.folder + "/";
}

// Only the address of the kind is kept, so the kind must outlive the item and its clones.
WardrobeItem::WardrobeItem(const content::WardrobeKind& kind_, std::string id_, std::string name_,
                           std::string imageName_, int32_t coinPrice, bool locked)
    : BaseItem(std::move(id_), std::move(name_), std::move(imageName_), coinPrice, locked), kind(&kind_) {}

void WardrobeItem::makeClone(WardrobeItem& other) const {
  CopyInto(other);
  other.kind = kind;
}

std::string WardrobeItem::GridImagePath() const { return kind ? GridFolder(*kind) + getGridImageName() : ""; }
std::string WardrobeItem::InGameImagePath() const { return kind ? InGameFolder(*kind) + getInGameImageName() : ""; }

const content::WardrobeKind& Hair::Kind() {
  // The content check makes sure the wardrobe has it: each girl's own hair is one of its styles.
  return *content::FindKind("Hair");
}

std::vector<WardrobeItem> Hair::Items() {
  const content::WardrobeKind& hair = Kind();
  std::vector<WardrobeItem> list;
  // The id runs on through both loops while k restarts: after 4 styles, the first colour would
  // have id 5 but number 1.
  int id = 0;
  for (int k = 1; k <= content::kHairStyles; ++k)
    list.emplace_back(hair, std::to_string(++id), hair.word, STYLE_WORD + std::to_string(k), 0, false);
  for (int k = 1; k <= content::kHairColours; ++k)
    list.emplace_back(hair, std::to_string(++id), hair.word, COLOUR_WORD + std::to_string(k), 0, false);
  return list;
}

std::string Hair::PicturePath(int style, int colour, const char* part) {
  return InGameFolder(Kind()) + "hair_" + std::to_string(style) + "_" + std::to_string(colour) + "_" + part;
}

// Accepts the word followed by one or two digits. For the word "ab", "ab12" gives 1 * 10 + 2 = 12,
// while "ab", "ab123" and "ab1x" give 0, the answer for no match.
int Hair::NumberOf(const std::string& name, const char* word) {
  const std::string prefix = word;
  if (name.size() <= prefix.size() || name.size() > prefix.size() + 2 || name.compare(0, prefix.size(), prefix) != 0)
    return 0;
  int n = 0;
  for (char ch : name.substr(prefix.size())) {
    if (ch < '0' || ch > '9') return 0;
    n = n * 10 + (ch - '0');
  }
  return n;
}
