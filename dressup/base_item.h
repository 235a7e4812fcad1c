// One item of the wardrobe. Its kinds are rows of content/wardrobe.json (core/content_tables.h):
// an item of a kind is a WardrobeItem carrying its row, and only the hair, whose items combine,
// has a class of its own. An item's pictures are found by resource path: the grid picture at
// GridItemsDressup/<kind's folder>/<imageName>_grid, the in-game picture (laid over the girl) at
// InGameItemsDressup/<kind's folder>/<imageName>. A grid texture is named after the last part of
// its path, so dropping its last 5 characters ("_grid") gives the in-game picture's name.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/content_tables.h"

// A plain record (never attached to a scene object).
class BaseItem {
 public:
  BaseItem() = default;
  BaseItem(std::string id, std::string name, std::string imageName, int32_t coinPrice, bool isLocked);
  virtual ~BaseItem() = default;

  std::string id;         // number within its kind, "1".."8"
  std::string name;       // the kind word: "dress", "crown", "earing", "necklace", "shoes", "hair"
  std::string imageName;  // kind word, "_" and the number: "dress_3"
  bool isLocked = false;  // carried only; every item can be chosen
  int32_t coin_price = 0; // carried only

  virtual std::string getAtlasName() const { return ""; }
  virtual std::string getGridImageName() const { return ""; }
  virtual std::string getInGameImageName() const { return ""; }

 protected:
  void CopyInto(BaseItem& target) const;
};

// The picture folders of a kind: "GridItemsDressup/Dress/", "InGameItemsDressup/Dress/".
std::string GridFolder(const content::WardrobeKind& kind);
std::string InGameFolder(const content::WardrobeKind& kind);

// An item of one of the wardrobe's kinds; its row gives its folders and its class name.
class WardrobeItem : public BaseItem {
 public:
  WardrobeItem() = default;
  WardrobeItem(const content::WardrobeKind& kind, std::string id, std::string name, std::string imageName,
               int32_t coinPrice, bool isLocked);

  const content::WardrobeKind* kind = nullptr;  // none for an item made empty

  std::string getGridImageName() const override { return imageName + "_grid"; }
  std::string getInGameImageName() const override { return imageName; }
  // Overwrites `other` with this item's fields (its kind too); creates nothing.
  void makeClone(WardrobeItem& other) const;

  // Resource paths of its two pictures: "GridItemsDressup/Dress/dress_3_grid", "InGameItemsDressup/Dress/dress_3".
  std::string GridImagePath() const;
  std::string InGameImagePath() const;
};

// The hair's items are its styles ("hairstyle_1"..) and its colours ("haircolour_1"..), one of
// each worn at a time, drawn as two pictures, hair_<style>_<colour>_back under her picture and
// ..._front over her face, in the hair's in-game folder.
// A class of its own: its items combine, where every other kind lays one picture on its layer.
class Hair {
 public:
  Hair() = delete;
  static constexpr const char* STYLE_WORD = "hairstyle_";
  static constexpr const char* COLOUR_WORD = "haircolour_";
  static const content::WardrobeKind& Kind();  // its row of the wardrobe
  // The styles, then the colours.
  static std::vector<WardrobeItem> Items();
  static std::string PicturePath(int style, int colour, const char* part /* "back" or "front" */);
  // The number of "hairstyle_3" read with STYLE_WORD (1..99); 0 for any other name.
  static int NumberOf(const std::string& name, const char* word);
};

// Length of the grid picture's suffix "_grid".
inline constexpr size_t GRID_SUFFIX_LENGTH = 5;
