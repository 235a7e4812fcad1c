// One item of the wardrobe and its four kinds. An item's pictures are found by resource path:
// the grid picture at <kind's grid folder><imageName>_grid, the in-game picture (laid over the
// girl) at <kind's in-game folder><imageName>. A grid texture is named after the last part of
// its path, so dropping its last 5 characters ("_grid") gives the in-game picture's name.
#pragma once
#include <cstdint>
#include <string>
#include <utility>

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

#define WARDROBE_KIND(Kind, Folder)                                                             \
  class Kind : public BaseItem {                                                                \
   public:                                                                                      \
    static constexpr const char* GRID_IMAGE_FOLDER = "GridItemsDressup/" Folder "/";            \
    static constexpr const char* IN_GAME_IMAGE_FOLDER = "InGameItemsDressup/" Folder "/";       \
    Kind() = default;                                                                           \
    Kind(std::string id, std::string name, std::string imageName, int32_t coinPrice, bool isLocked) \
        : BaseItem(std::move(id), std::move(name), std::move(imageName), coinPrice, isLocked) {} \
    std::string getGridImageName() const override { return imageName + "_grid"; }              \
    std::string getInGameImageName() const override { return imageName; }                      \
    /* Overwrites `other` with this item's fields; creates nothing. */                          \
    void makeClone(Kind& other) const { CopyInto(other); }                                      \
  };

WARDROBE_KIND(Dress, "Dress")
WARDROBE_KIND(Crown, "Crown")
WARDROBE_KIND(Earing, "Earing")
WARDROBE_KIND(Necklace, "Necklace")
WARDROBE_KIND(Shoes, "Shoes")
WARDROBE_KIND(Hair, "Hair")

#undef WARDROBE_KIND

// The hair items are its styles ("hairstyle_1"..) and its colours ("haircolour_1"..): she wears one
// of each at a time, drawn as two pictures, hair_<style>_<colour>_back under her picture and
// ..._front over her face, in the Hair in-game folder.
inline constexpr const char* HAIR_STYLE_WORD = "hairstyle_";
inline constexpr const char* HAIR_COLOUR_WORD = "haircolour_";
inline std::string HairPicturePath(int style, int colour, const char* part /* "back" or "front" */) {
  return std::string(Hair::IN_GAME_IMAGE_FOLDER) + "hair_" + std::to_string(style) + "_" + std::to_string(colour) + "_" + part;
}

// Length of the grid picture's suffix "_grid".
inline constexpr size_t GRID_SUFFIX_LENGTH = 5;

// Resource paths of an item's two pictures: GridImagePath(dress) == "GridItemsDressup/Dress/dress_3_grid".
template <class Kind>
std::string GridImagePath(const Kind& item) {
  return std::string(Kind::GRID_IMAGE_FOLDER) + item.getGridImageName();
}
template <class Kind>
std::string InGameImagePath(const Kind& item) {
  return std::string(Kind::IN_GAME_IMAGE_FOLDER) + item.getInGameImageName();
}
