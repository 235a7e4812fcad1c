// The wardrobe: what each kind's list holds, and the two picture paths of an item.
#include <gtest/gtest.h>

#include "core/content_tables.h"
#include "dressup/data_provider.h"

TEST(WardrobeCatalogue, EachKindListsItsItemsWithTheirPicturePaths) {
  for (const content::WardrobeKind& kind : content::Wardrobe()) {
    if (&kind == &Hair::Kind()) continue;  // its own test below
    SCOPED_TRACE(kind.kind);
    const std::vector<WardrobeItem> a = DataProvider::GetData(kind), b = DataProvider::GetData(kind);
    ASSERT_EQ(a.size(), size_t(kind.items));
    ASSERT_EQ(b.size(), size_t(kind.items));
    for (size_t i = 0; i < a.size(); ++i) {
      const std::string k = std::to_string(i + 1);
      const std::string image = std::string(kind.word) + "_" + k;
      EXPECT_EQ(a[i].id, k);
      EXPECT_EQ(a[i].name, kind.word);
      EXPECT_EQ(a[i].imageName, image);
      EXPECT_EQ(a[i].coin_price, 0);
      EXPECT_EQ(a[i].isLocked, kind.locked);
      EXPECT_EQ(a[i].kind, &kind);
      EXPECT_EQ(a[i].GridImagePath(), std::string("GridItemsDressup/") + kind.folder + "/" + image + "_grid");
      EXPECT_EQ(a[i].InGameImagePath(), std::string("InGameItemsDressup/") + kind.folder + "/" + image);
      // The dress-up screen finds the in-game picture from the grid texture's name.
      const std::string grid = a[i].getGridImageName();
      EXPECT_EQ(grid.substr(0, grid.size() - GRID_SUFFIX_LENGTH), a[i].getInGameImageName());
      EXPECT_EQ(a[i].getAtlasName(), "");
      // A second call builds new items with the same values.
      EXPECT_NE(&a[i], &b[i]);
      EXPECT_EQ(a[i].GridImagePath(), b[i].GridImagePath());
    }
  }
}

// The first four kinds as the game has always had them (the earrings spelled with one "r"),
// each behind its button and refill by the names the scene binds.
TEST(WardrobeCatalogue, TheFirstFourKinds) {
  struct Row {
    const char* kind;
    int32_t category;
    const char* word;
    int32_t items;
    bool locked;
  };
  for (const Row& r : {Row{"Dress", 1, "dress", 8, true}, Row{"Crown", 2, "crown", 8, false},
                       Row{"Earing", 3, "earing", 8, false}, Row{"Necklace", 4, "necklace", 7, false}}) {
    const content::WardrobeKind* k = content::FindKind(r.kind);
    ASSERT_NE(k, nullptr) << r.kind;
    EXPECT_EQ(k->category, r.category) << r.kind;
    EXPECT_STREQ(k->word, r.word);
    EXPECT_STREQ(k->folder, r.kind);
    EXPECT_EQ(k->items, r.items) << r.kind;
    EXPECT_EQ(k->locked, r.locked) << r.kind;
    EXPECT_EQ(std::string(k->press), std::string("On") + r.kind + "ButtonClicked");
    EXPECT_EQ(std::string(k->refill), std::string("OnPopulate") + r.kind);
  }
  EXPECT_EQ(content::kGridOpensOn, 2) << "the grid opens on the crowns";
}

TEST(WardrobeCatalogue, FifthCrownThroughTheBaseSlots) {
  std::vector<WardrobeItem> crowns = DataProvider::GetData(*content::FindKind("Crown"));
  const BaseItem& fifth = crowns.at(4);
  EXPECT_EQ(fifth.id, "5");
  EXPECT_EQ(fifth.imageName, "crown_5");
  EXPECT_EQ(fifth.getGridImageName(), "crown_5_grid");
  EXPECT_EQ(crowns[4].GridImagePath(), "GridItemsDressup/Crown/crown_5_grid");
  EXPECT_EQ(crowns[4].InGameImagePath(), "InGameItemsDressup/Crown/crown_5");
}

TEST(WardrobeCatalogue, PlainItemHasNoPictureNames) {
  BaseItem plain("1", "thing", "thing_1", 3, true);
  EXPECT_EQ(plain.getAtlasName(), "");
  EXPECT_EQ(plain.getGridImageName(), "");
  EXPECT_EQ(plain.getInGameImageName(), "");
  WardrobeItem empty;
  EXPECT_EQ(empty.id, "");
  EXPECT_FALSE(empty.isLocked);
  EXPECT_EQ(empty.coin_price, 0);
  EXPECT_EQ(empty.GridImagePath(), "") << "an item of no kind has no folder";
}

TEST(WardrobeCatalogue, MakeCloneOverwritesAllFiveFieldsAndTheKind) {
  WardrobeItem source(*content::FindKind("Earing"), "4", "earing", "earing_4", 120, true);  // price before the flag
  EXPECT_EQ(source.coin_price, 120);
  EXPECT_TRUE(source.isLocked);
  WardrobeItem target(*content::FindKind("Dress"), "9", "x", "x_9", 1, false);
  source.makeClone(target);
  EXPECT_EQ(target.id, "4");
  EXPECT_EQ(target.name, "earing");
  EXPECT_EQ(target.imageName, "earing_4");
  EXPECT_EQ(target.coin_price, 120);
  EXPECT_TRUE(target.isLocked);
  EXPECT_EQ(target.InGameImagePath(), "InGameItemsDressup/Earing/earing_4");
}

// The hair: its styles, then its colours, in one list of one kind; each is drawn in every
// combination as a back and a front picture.
TEST(WardrobeCatalogue, HairListsItsStylesThenItsColours) {
  const std::vector<WardrobeItem> hair = DataProvider::GetData(Hair::Kind());
  ASSERT_EQ(hair.size(), size_t(content::kHairStyles + content::kHairColours));
  for (size_t i = 0; i < hair.size(); ++i) {
    const bool style = i < size_t(content::kHairStyles);
    const std::string image = (style ? std::string("hairstyle_") + std::to_string(i + 1)
                                     : std::string("haircolour_") + std::to_string(i + 1 - content::kHairStyles));
    EXPECT_EQ(hair[i].id, std::to_string(i + 1));
    EXPECT_EQ(hair[i].name, "hair");
    EXPECT_EQ(hair[i].imageName, image);
    EXPECT_EQ(hair[i].GridImagePath(), "GridItemsDressup/Hair/" + image + "_grid");
  }
  EXPECT_EQ(Hair::PicturePath(4, 2, "front"), "InGameItemsDressup/Hair/hair_4_2_front");
  struct Name {
    const char* name;
    int style, colour;
  };
  for (const Name& n : {Name{"hairstyle_3", 3, 0}, Name{"haircolour_12", 0, 12}, Name{"hairstyle_", 0, 0},
                        Name{"hairstyle_123", 0, 0}, Name{"hairstyle_2x", 0, 0}, Name{"dress_3", 0, 0}}) {
    EXPECT_EQ(Hair::NumberOf(n.name, Hair::STYLE_WORD), n.style) << n.name;
    EXPECT_EQ(Hair::NumberOf(n.name, Hair::COLOUR_WORD), n.colour) << n.name;
  }
}
