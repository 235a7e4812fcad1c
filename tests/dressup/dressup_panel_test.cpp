// The dress-up screen: category presses refill the grid 0.75 s later, a cell puts its item on the
// girl, Next moves the grid away and frames the result, Back and Replay leave.
#include <memory>

#include "dressup/dressup_panel.h"
#include "platform/ui/tween.h"
#include "platform/ui/widgets.h"
#include "tests/screens/screen_fixture.h"

using namespace screens_test;
using Clips = std::vector<std::string>;
using States = std::vector<GameState>;

namespace {
class Dressup : public ScreenTest {
 protected:
  void Open(const std::string& who = "character_2", int cells = 8) {
    Load(DressupSceneJson(who, cells));
    Frames(1);
    menus()->PushMenu(GameState::Spa);
    menus()->PushMenu(GameState::Dressup);
    Frames(1);  // the screen's first frame
  }
  DressupPanel* panel() { return Find("Dressup")->FindComponent<DressupPanel>(); }
  eng::ui::TextureWidget* Widget(const std::string& path) { return Find(path)->FindComponent<eng::ui::TextureWidget>(); }
  // Name of the picture an object shows, "" for none.
  std::string Shows(const std::string& path) {
    auto* w = Widget(path);
    return w && w->picture() ? w->picture()->name : "";
  }
  std::string Cell(int k) { return Shows("Dressup/Grid/Cell" + std::to_string(k)); }
  void TapCell(int k) { TapAt("Dressup/Grid/Cell" + std::to_string(k)); }
  // Presses a category and waits for its refill and the grid's return.
  void Category(const std::string& button) {
    TapAt("Dressup/" + button);
    Seconds(1.2f);
  }
  std::vector<std::string> NonPraiseCues() {
    std::vector<std::string> out;
    for (auto& c : Cues())
      if (!IsPraise(c)) out.push_back(c);
    return out;
  }
  size_t PraiseCount() {
    size_t n = 0;
    for (auto& c : Cues()) n += IsPraise(c);
    return n;
  }
};
}  // namespace

TEST_F(Dressup, SetUpShowsTheChosenGirlAndPraisesHer) {
  Open();
  EXPECT_EQ(Shows("Dressup/Character"), "character_2_dressup");
  EXPECT_EQ(Shows("Dressup/Character/Blink"), "character_2_blink");
  EXPECT_EQ(Widget("Dressup/Character")->size.x, float(Widget("Dressup/Character")->picture()->width));
  EXPECT_EQ(panel()->selectedCategory(), content::FindKind("Crown")->category);
  EXPECT_EQ(PraiseCount(), 1u);
  EXPECT_EQ(Cell(1), "crown_1_grid") << "the grid keeps the scene's pictures until a category is pressed";
}

TEST_F(Dressup, UnknownGirlKeepsTheScenePicturesButIsStillPraised) {
  Open("nobody");
  EXPECT_EQ(Shows("Dressup/Character"), "character_1_spa");
  EXPECT_EQ(Shows("Dressup/Character/Blink"), "character_1_blink");
  EXPECT_EQ(PraiseCount(), 1u);
}

// Within 0.75 s a second press of the same category does nothing, not even a click; one refill
// runs. After the refill the whole cycle runs again.
TEST_F(Dressup, SameCategoryTwiceWithinTheDelayRefillsOnce) {
  Open();
  ClearCues();
  auto* tween = Find("Dressup/Grid")->FindComponent<eng::ui::PositionTween>();
  TapAt("Dressup/DressButton");
  EXPECT_FALSE(tween->playingForward());
  EXPECT_EQ(panel()->selectedCategory(), content::FindKind("Dress")->category);
  Seconds(0.3f);
  TapAt("Dressup/DressButton");
  EXPECT_EQ(Cues(), (Clips{"clickSound"}));

  Seconds(0.35f);  // about 0.7 s after the first press
  EXPECT_EQ(Cell(1), "crown_1_grid");
  Seconds(0.1f);
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(Cell(k), "dress_" + std::to_string(k) + "_grid");
  EXPECT_TRUE(tween->playingForward());
  EXPECT_EQ(Cues(), (Clips{"clickSound", "gridItemClick"}));
  Seconds(0.5f);
  EXPECT_EQ(Cues(), (Clips{"clickSound", "gridItemClick"}));
  EXPECT_FLOAT_EQ(Find("Dressup/Grid")->localPosition.y, -300.0f) << "the filled grid is back in view";

  Category("DressButton");
  EXPECT_EQ(Cues(), (Clips{"clickSound", "gridItemClick", "clickSound", "gridItemClick"}));
}

// Dress then crown within 0.75 s: the category is the crown's from the second press on, each
// refill runs 0.75 s after its own press, and the grid ends with crowns.
TEST_F(Dressup, DressThenCrownEndsWithCrowns) {
  Open();
  // Some other pictures first, so that the crown refill has something to replace.
  Category("EaringButton");
  TapAt("Dressup/DressButton");
  Seconds(0.3f);
  TapAt("Dressup/CrownButton");
  EXPECT_EQ(panel()->selectedCategory(), content::FindKind("Crown")->category);
  Seconds(0.5f);
  EXPECT_EQ(Cell(3), "dress_3_grid");
  EXPECT_EQ(panel()->selectedCategory(), content::FindKind("Crown")->category);
  Seconds(0.3f);
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(Cell(k), "crown_" + std::to_string(k) + "_grid");
}

// Seven necklaces over eight earrings: the eighth cell is hidden, and a tap where it was takes
// nothing off her and sounds nothing; the earrings' next refill shows it again, in its place.
TEST_F(Dressup, NecklaceRefillHidesTheEighthCell) {
  Open();
  Category("EaringButton");
  const eng::Vec2 eighth = At("Dressup/Grid/Cell8");
  Category("NecklaceButton");
  for (int k = 1; k <= 7; ++k) EXPECT_EQ(Cell(k), "necklace_" + std::to_string(k) + "_grid");
  EXPECT_FALSE(Active("Dressup/Grid/Cell8"));

  ClearCues();
  Tap(eighth);
  EXPECT_FALSE(Widget("Dressup/NecklaceLayer")->enabled());
  EXPECT_TRUE(Cues().empty());

  Category("EaringButton");
  EXPECT_TRUE(Active("Dressup/Grid/Cell8"));
  EXPECT_EQ(Cell(8), "earing_8_grid");
  EXPECT_EQ(At("Dressup/Grid/Cell8"), eighth);
}

// What a chosen cell puts on the girl, by the category pressed last (none pressed: a crown).
struct WearCase {
  const char* name;
  const char* button;  // "" for no press
  std::vector<std::pair<std::string, std::string>> shows;  // layer -> picture
  const char* glow;
  bool baseHidden;
};
class Wearing : public Dressup, public testing::WithParamInterface<WearCase> {};

TEST_P(Wearing, CellPutsItsItemOnTheRightLayers) {
  const WearCase& c = GetParam();
  Open();
  if (*c.button) Category(c.button);
  Seconds(SoundManager::kPraiseGap);  // the screen's greeting praise is long past: this praise is heard
  ClearCues();
  TapCell(3);
  for (auto& [layer, picture] : c.shows) {
    EXPECT_EQ(Shows("Dressup/" + layer), picture) << layer;
    EXPECT_TRUE(Widget("Dressup/" + layer)->enabled()) << layer;
    EXPECT_EQ(Widget("Dressup/" + layer)->size.y, float(Widget("Dressup/" + layer)->picture()->height)) << layer;
  }
  EXPECT_TRUE(Active(std::string("Dressup/") + c.glow));
  EXPECT_EQ(Active("Dressup/Character/Base"), !c.baseHidden);
  EXPECT_TRUE(Active("Dressup/RightArrow")) << "anything she wears leads on";
  EXPECT_TRUE(Active("Dressup/Grid/Cell3/Worn"));
  EXPECT_FALSE(Active("Dressup/Grid/Cell2/Worn"));
  for (const char* other : {"DressLayer", "CrownLayer", "EaringLayer", "NecklaceLayer", "ShoesLayer"}) {
    bool worn = false;
    for (auto& s : c.shows) worn |= s.first == other;
    if (!worn) {
      EXPECT_FALSE(Widget(std::string("Dressup/") + other)->enabled()) << other;
    }
  }
  EXPECT_EQ(NonPraiseCues(), (Clips{"sparkleSound"}));
  EXPECT_EQ(PraiseCount(), 1u);
  EXPECT_TRUE(IsPraise(Cues().front())) << "praise first, then the sparkle";
}

INSTANTIATE_TEST_SUITE_P(
    Dressup, Wearing,
    testing::Values(WearCase{"Dress", "DressButton", {{"DressLayer", "dress_3"}}, "DressLayer/Glow", true},
                    WearCase{"Crown", "CrownButton", {{"CrownLayer", "crown_3"}}, "CrownLayer/Glow", false},
                    WearCase{"Earrings", "EaringButton", {{"EaringLayer", "earing_3"}, {"Earing2Layer", "earing_3"}},
                             "EaringLayer/Glow", false},
                    WearCase{"Necklace", "NecklaceButton", {{"NecklaceLayer", "necklace_3"}}, "NecklaceLayer/Glow", false},
                    WearCase{"Shoes", "ShoesButton", {{"ShoesLayer", "shoes_3"}}, "ShoesLayer/Glow", false},
                    WearCase{"NoPressIsACrown", "", {{"CrownLayer", "crown_3"}}, "CrownLayer/Glow", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A tap on the cell of what she wears takes it off again: the layer (both ears for earrings)
// is empty, the everyday clothes come back from under a dress, the cell's mark goes, and the way
// on goes only with the last thing she wore.
TEST_P(Wearing, TappingWhatSheWearsTakesItOff) {
  const WearCase& c = GetParam();
  Open();
  if (*c.button) Category(c.button);
  TapCell(3);
  TapCell(5);  // another of the kind replaces it; its cell is the one marked
  EXPECT_FALSE(Active("Dressup/Grid/Cell3/Worn"));
  ASSERT_TRUE(Active("Dressup/Grid/Cell5/Worn"));
  Seconds(1);
  ClearCues();
  TapCell(5);
  for (auto& [layer, picture] : c.shows) EXPECT_FALSE(Widget("Dressup/" + layer)->enabled()) << layer;
  EXPECT_FALSE(Active(std::string("Dressup/") + c.glow));
  EXPECT_TRUE(Active("Dressup/Character/Base"));
  EXPECT_FALSE(Active("Dressup/Grid/Cell5/Worn"));
  EXPECT_FALSE(Active("Dressup/RightArrow")) << "she wears nothing now";
  EXPECT_EQ(Cues(), (Clips{"prevBtnSound"})) << "no praise for taking off";

  TapCell(5);  // on again
  EXPECT_TRUE(Widget("Dressup/" + c.shows[0].first)->enabled());
  EXPECT_TRUE(Active("Dressup/RightArrow"));
}

// The marks follow the category the grid shows: a dress is marked among the dresses, not among
// the crowns drawn in the same cells, and again once the dresses are back. Taking one thing off
// leaves the way on while she wears another.
TEST_F(Dressup, CellsMarkWhatSheWearsOfTheCategoryShown) {
  Open();
  Category("DressButton");
  TapCell(2);
  Category("CrownButton");
  for (int k = 1; k <= 8; ++k) EXPECT_FALSE(Active("Dressup/Grid/Cell" + std::to_string(k) + "/Worn")) << k;
  TapCell(4);
  EXPECT_TRUE(Active("Dressup/Grid/Cell4/Worn"));
  Category("DressButton");
  EXPECT_TRUE(Active("Dressup/Grid/Cell2/Worn"));
  EXPECT_FALSE(Active("Dressup/Grid/Cell4/Worn"));
  TapCell(2);
  EXPECT_EQ(Shows("Dressup/CrownLayer"), "crown_4");
  EXPECT_TRUE(Active("Dressup/RightArrow")) << "the crown still leads on";
}

// Her hair: the set-up shows her own (style and colour of her number); a style keeps the colour
// she has and a colour the style; both cells are marked; a tap on what she has changes nothing
// and is silent, since hair never comes off; any change leads on.
TEST_F(Dressup, HairStylesAndColoursChangeOneAtATime) {
  Open("character_2", 12);
  EXPECT_EQ(Shows("Dressup/HairBackLayer"), "hair_2_2_back");
  EXPECT_EQ(Shows("Dressup/HairFrontLayer"), "hair_2_2_front");
  Category("HairButton");
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(Cell(k), "hairstyle_" + std::to_string(k) + "_grid");
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(Cell(5 + k), "haircolour_" + std::to_string(k) + "_grid");
  EXPECT_FALSE(Active("Dressup/Grid/Cell11"));
  EXPECT_TRUE(Active("Dressup/Grid/Cell2/Worn"));
  EXPECT_TRUE(Active("Dressup/Grid/Cell7/Worn"));
  EXPECT_FALSE(Active("Dressup/RightArrow")) << "her own hair is not something she put on";

  Seconds(1);
  ClearCues();
  TapCell(2);  // the style she has
  TapCell(7);  // the colour she has
  EXPECT_TRUE(Cues().empty());
  EXPECT_EQ(Shows("Dressup/HairFrontLayer"), "hair_2_2_front");

  TapCell(4);
  EXPECT_EQ(Shows("Dressup/HairBackLayer"), "hair_4_2_back");
  EXPECT_EQ(Shows("Dressup/HairFrontLayer"), "hair_4_2_front");
  EXPECT_EQ(NonPraiseCues(), (Clips{"sparkleSound"}));
  EXPECT_TRUE(Active("Dressup/HairFrontLayer/Glow"));
  EXPECT_TRUE(Active("Dressup/RightArrow"));
  TapCell(10);
  EXPECT_EQ(Shows("Dressup/HairBackLayer"), "hair_4_5_back");
  EXPECT_EQ(Shows("Dressup/HairFrontLayer"), "hair_4_5_front");
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(Active("Dressup/Grid/Cell" + std::to_string(k) + "/Worn"), k == 4 || k == 10) << k;
  EXPECT_EQ(panel()->wornHairStyle(), 4);
  EXPECT_EQ(panel()->wornHairColour(), 5);

  // A cell whose name is no style or colour, or one whose pictures are not there, changes
  // nothing: she never loses her hair.
  for (const char* name : {"hairstyle_x_grid", "hairstyle_9_grid", "haircolour_12_grid", "hairstyle_123_grid", "hair_grid"}) {
    SCOPED_TRACE(name);
    Widget("Dressup/Grid/Cell3")->SetTexture(std::make_shared<eng::Texture>(eng::Texture{name, "", "", 10, 10}));
    ClearCues();
    TapCell(3);
    EXPECT_TRUE(Cues().empty());
    EXPECT_EQ(Shows("Dressup/HairBackLayer"), "hair_4_5_back");
    EXPECT_EQ(Shows("Dressup/HairFrontLayer"), "hair_4_5_front");
  }
}

// Cells that show no item picture are not items: nothing happens, not even a sound.
TEST_F(Dressup, CellWithoutAnItemPictureDoesNothing) {
  Open();
  Category("DressButton");
  struct Case {
    const char* name;
    std::shared_ptr<eng::Texture> texture;
  };
  for (const Case& c : {Case{"none", nullptr}, Case{"short name", std::make_shared<eng::Texture>(eng::Texture{"grd", "grd", "", 10, 10})},
                        Case{"empty name", std::make_shared<eng::Texture>(eng::Texture{"", "", "", 10, 10})}}) {
    SCOPED_TRACE(c.name);
    Widget("Dressup/Grid/Cell2")->SetTexture(c.texture);
    ClearCues();
    TapCell(2);
    EXPECT_TRUE(Cues().empty());
    EXPECT_FALSE(Widget("Dressup/DressLayer")->enabled());
    EXPECT_TRUE(Active("Dressup/Character/Base"));
  }
  panel()->OnGridButtonClicked(nullptr);
  panel()->OnGridButtonClicked(Find("Dressup/RightArrow"));  // no texture widget at all
  EXPECT_TRUE(Cues().empty());
}

// A grid made with fewer cells than the list: the refill fills what there is and stops there.
TEST_F(Dressup, RefillNeverWritesPastTheLastCell) {
  Open("character_2", 3);
  ClearCues();
  Category("DressButton");
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(Cell(k), "dress_" + std::to_string(k) + "_grid");
  EXPECT_EQ(Find("Dressup/Grid")->childCount(), 3u);
  EXPECT_EQ(Cues(), (Clips{"clickSound", "gridItemClick"}));
  EXPECT_TRUE(Errors().empty());
}

// Next: the grid goes down to y -1000 at its own x in 0.5 s, the end panel comes up, the
// end-of-game voice follows 0.1 s later, and the screen stays the current menu.
TEST_F(Dressup, NextMovesTheGridAwayAndEndsWithTheVoice) {
  Open();
  Find("Dressup/Grid")->localPosition.x = 40;
  ClearCues();
  TapAt("Dressup/NextButton");
  EXPECT_TRUE(Active("Dressup/EndGame"));
  EXPECT_EQ(NonPraiseCues(), (Clips{"nextBtnSound"}));
  Seconds(0.05f);
  EXPECT_EQ(NonPraiseCues(), (Clips{"nextBtnSound"}));
  Seconds(0.27f);
  EXPECT_GT(Find("Dressup/Grid")->localPosition.y, -1000.0f) << "still on its way";
  Seconds(0.25f);
  const eng::Vec3 p = Find("Dressup/Grid")->localPosition;
  EXPECT_EQ(p, (eng::Vec3{40, -1000, 0}));
  EXPECT_EQ(Stack().back(), GameState::Dressup);
  // The end voice is asked for 0.1 s after the press; it speaks once the praise of the
  // screen and of the panel have ended, never over them.
  Seconds(1.5f);
  EXPECT_EQ(NonPraiseCues(), (Clips{"nextBtnSound", "voiceEndGame"}));
}

TEST_F(Dressup, BackAndReplayLeaveThroughTheMenuManager) {
  Open();
  auto* source = Find("Sound")->FindComponent<eng::SoundSource>();
  source->SetClip(nullptr);
  ClearCues();
  TapAt("Dressup/BackButton");
  EXPECT_EQ(Stack(), (States{GameState::CharacterSelectionPanel, GameState::Spa}));
  EXPECT_EQ(Cues(), (Clips{"prevBtnSound"}));
  ASSERT_TRUE(source->clip);
  EXPECT_EQ(source->clip->name, "gameBGSound") << "the music is chosen again";

  menus()->PushMenu(GameState::Dressup);
  Frames(1);
  ClearCues();
  TapAt("Dressup/ReplayButton");
  EXPECT_EQ(Stack(), (States{GameState::CharacterSelectionPanel}));
  EXPECT_TRUE(Cues().empty());
}

// A link out: the grown-up's gate opens it once it is answered.
TEST_F(Dressup, PromotedGameOpensItsStorePageOnlyWhenSetAndThroughTheGate) {
  Open();
  TapAt("Dressup/FenwyckButton");
  EXPECT_TRUE(testing_support::RecordedApp(world)->openedUrls.empty());
  EXPECT_EQ(Gate()->pendingUrl(), "market://details?id=com.studio.fenwyck");
  PassGate();
  EXPECT_EQ(testing_support::RecordedApp(world)->openedUrls, (Clips{"market://details?id=com.studio.fenwyck"}));
  Seconds(1);
  panel()->fenwyckBundleID.clear();
  TapAt("Dressup/FenwyckButton");
  EXPECT_FALSE(Gate()->isOpen());
  EXPECT_EQ(testing_support::RecordedApp(world)->openedUrls.size(), 1u);
}
