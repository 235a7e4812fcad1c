// The wardrobe: what each list holds, and the two picture paths of an item.
#include <gtest/gtest.h>

#include <functional>

#include "core/content_tables.h"
#include "dressup/data_provider.h"
#include "dressup/dressup_panel.h"

namespace {
struct Row {
  std::string id, name, imageName, grid, gridPath, inGamePath;
  int32_t price;
  bool locked;
  const BaseItem* item;
};

template <class Kind>
std::vector<Row> Rows(const std::vector<Kind>& list) {
  std::vector<Row> rows;
  for (auto& it : list)
    rows.push_back({it.id, it.name, it.imageName, it.getGridImageName(), GridImagePath(it), InGameImagePath(it),
                    it.coin_price, it.isLocked, &it});
  return rows;
}

struct Kind {
  int32_t category;  // its row of the wardrobe's table: the words, folder, count and lock it must have
  std::function<std::vector<Row>()> first;   // two separate calls of the same operation
  std::function<std::vector<Row>()> second;
};

TEST(WardrobeCatalogue, EachKindListsItsItemsWithTheirPicturePaths) {
  // Keep the lists alive while their rows point into them.
  std::vector<Dress> d1, d2;
  std::vector<Crown> c1, c2;
  std::vector<Earing> e1, e2;
  std::vector<Necklace> n1, n2;
  std::vector<Shoes> s1, s2;
  const std::vector<Kind> kinds = {
      {DressupPanel::DRESS, [&] { return Rows(d1 = DataProvider::GetDressData()); },
       [&] { return Rows(d2 = DataProvider::GetDressData()); }},
      {DressupPanel::CROWN, [&] { return Rows(c1 = DataProvider::GetCrownData()); },
       [&] { return Rows(c2 = DataProvider::GetCrownData()); }},
      {DressupPanel::EARING, [&] { return Rows(e1 = DataProvider::GetEaringData()); },
       [&] { return Rows(e2 = DataProvider::GetEaringData()); }},
      {DressupPanel::NECKLACE, [&] { return Rows(n1 = DataProvider::GetNecklaceData()); },
       [&] { return Rows(n2 = DataProvider::GetNecklaceData()); }},
      {DressupPanel::SHOES, [&] { return Rows(s1 = DataProvider::GetShoesData()); },
       [&] { return Rows(s2 = DataProvider::GetShoesData()); }},
  };
  for (const Kind& k : kinds) {
    const content::WardrobeKind* kind = content::FindKind(k.category);
    ASSERT_NE(kind, nullptr) << "the wardrobe has no kind of category " << k.category;
    SCOPED_TRACE(kind->word);
    std::vector<Row> a = k.first(), b = k.second();
    ASSERT_EQ(a.size(), size_t(kind->items));
    ASSERT_EQ(b.size(), size_t(kind->items));
    for (size_t i = 0; i < a.size(); ++i) {
      const std::string k = std::to_string(i + 1);
      const std::string image = std::string(kind->word) + "_" + k;
      EXPECT_EQ(a[i].id, k);
      EXPECT_EQ(a[i].name, kind->word);
      EXPECT_EQ(a[i].imageName, image);
      EXPECT_EQ(a[i].price, 0);
      EXPECT_EQ(a[i].locked, kind->locked);
      EXPECT_EQ(a[i].gridPath, std::string("GridItemsDressup/") + kind->folder + "/" + image + "_grid");
      EXPECT_EQ(a[i].inGamePath, std::string("InGameItemsDressup/") + kind->folder + "/" + image);
      // The dress-up screen finds the in-game picture from the grid texture's name.
      EXPECT_EQ(a[i].grid.substr(0, a[i].grid.size() - GRID_SUFFIX_LENGTH), a[i].item->getInGameImageName());
      EXPECT_EQ(a[i].item->getAtlasName(), "");
      // A second call builds new items with the same values.
      EXPECT_NE(a[i].item, b[i].item);
      EXPECT_EQ(a[i].gridPath, b[i].gridPath);
    }
  }
}

TEST(WardrobeCatalogue, FifthCrownThroughTheBaseSlots) {
  std::vector<Crown> crowns = DataProvider::GetCrownData();
  const BaseItem& fifth = crowns.at(4);
  EXPECT_EQ(fifth.id, "5");
  EXPECT_EQ(fifth.imageName, "crown_5");
  EXPECT_EQ(fifth.getGridImageName(), "crown_5_grid");
  EXPECT_EQ(GridImagePath(crowns[4]), "GridItemsDressup/Crown/crown_5_grid");
  EXPECT_EQ(InGameImagePath(crowns[4]), "InGameItemsDressup/Crown/crown_5");
}

TEST(WardrobeCatalogue, PlainItemHasNoPictureNames) {
  BaseItem plain("1", "thing", "thing_1", 3, true);
  EXPECT_EQ(plain.getAtlasName(), "");
  EXPECT_EQ(plain.getGridImageName(), "");
  EXPECT_EQ(plain.getInGameImageName(), "");
  Necklace empty;
  EXPECT_EQ(empty.id, "");
  EXPECT_FALSE(empty.isLocked);
  EXPECT_EQ(empty.coin_price, 0);
}

TEST(WardrobeCatalogue, MakeCloneOverwritesAllFiveFields) {
  Earing source("4", "earing", "earing_4", 120, true);  // price before the flag
  EXPECT_EQ(source.coin_price, 120);
  EXPECT_TRUE(source.isLocked);
  Earing target("9", "x", "x_9", 1, false);
  source.makeClone(target);
  EXPECT_EQ(target.id, "4");
  EXPECT_EQ(target.name, "earing");
  EXPECT_EQ(target.imageName, "earing_4");
  EXPECT_EQ(target.coin_price, 120);
  EXPECT_TRUE(target.isLocked);
}
}  // namespace

// The hair: its styles, then its colours, in one list of one kind; each is drawn in every
// combination as a back and a front picture.
TEST(WardrobeCatalogue, HairListsItsStylesThenItsColours) {
  const std::vector<Hair> hair = DataProvider::GetHairData();
  ASSERT_EQ(hair.size(), size_t(DataProvider::HairStyles() + DataProvider::HairColours()));
  for (size_t i = 0; i < hair.size(); ++i) {
    const bool style = i < size_t(DataProvider::HairStyles());
    const std::string image = (style ? std::string("hairstyle_") + std::to_string(i + 1)
                                     : std::string("haircolour_") + std::to_string(i + 1 - DataProvider::HairStyles()));
    EXPECT_EQ(hair[i].id, std::to_string(i + 1));
    EXPECT_EQ(hair[i].name, "hair");
    EXPECT_EQ(hair[i].imageName, image);
    EXPECT_EQ(GridImagePath(hair[i]), "GridItemsDressup/Hair/" + image + "_grid");
  }
  EXPECT_EQ(HairPicturePath(4, 2, "front"), "InGameItemsDressup/Hair/hair_4_2_front");
}
