// The child's album on the shipped scene: it shows the kept looks newest first, each drawn from
// the girl and her items; a tap opens one in the dress-up, whose ways back and on still lead
// somewhere; deleting asks the grown-up's gate first, and only a passed gate deletes; the back
// key closes the album, also after the gate was over it.
#include <gtest/gtest.h>

#include <functional>

#include "core/play_settings.h"
#include "dressup/album_panel.h"
#include "dressup/dressup_panel.h"
#include "platform/services/album_file.h"
#include "screens/grown_up_gate.h"
#include "screens/switch_scan.h"
#include "tests/game/game_fixture.h"
#include "tests/game/shipped_places.h"

using testing_support::ShippedPlace;

namespace {
class AlbumTest : public testing_support::GameTest {
 protected:
  AlbumPanel* album() { return world.FindFirstOf<AlbumPanel>(); }
  GrownUpGate* gate() { return world.FindFirstOf<GrownUpGate>(); }
  // The main menu with an album of these looks (oldest first), in memory.
  void MenuWithAlbum(const std::vector<std::vector<std::string>>& looks) {
    auto file = std::make_unique<eng::AlbumFile>();
    int64_t when = 1767400000;
    for (auto& words : looks) ASSERT_TRUE(file->Add({"", when++, words}));
    eng::SetAlbum(world, std::move(file));
    ASSERT_NO_FATAL_FAILURE(StartGame());
    TapOn("OkButton");
  }
  void OpenAlbum() {
    Tap(ShippedPlace("albumButton"));
    Seconds(0.3f);
    ASSERT_TRUE(album()->isOpen());
  }
  eng::Object* Card(int n) { return album()->cards.at(n - 1).get(); }
  // The picture name a layer of a card's girl shows, "" when it shows none.
  std::string OnCard(int n, const std::string& layer) {
    eng::Object* girl = Card(n)->FindInSubtree("Girl", false);
    eng::Object* o = layer.empty() ? girl : girl->FindInSubtree(layer, false);
    auto* w = o ? o->FindComponent<eng::ui::TextureWidget>() : nullptr;
    return w && w->enabled() && w->picture() ? w->picture()->name : "";
  }
  void TapDelete(int card) {
    Tap(Card(card)->FindInSubtree("Delete", false)->WorldPosition());
    Seconds(0.5f);
  }
  void TapKeys(const std::vector<int>& digits) {
    for (int d : digits) {
      Tap(gate()->keys.at(d - 1)->WorldPosition());
      Frames(2);
    }
    Seconds(1.2f);
  }
  std::vector<std::string> Kept() {
    std::vector<std::string> out;
    for (auto& l : eng::Album(world).looks()) out.push_back(l.words.at(1));
    return out;
  }
};
}  // namespace

TEST_F(AlbumTest, ShowsTheLooksNewestFirstDrawnFromTheGirlAndHerItems) {
  ASSERT_NO_FATAL_FAILURE(MenuWithAlbum({{"character_1", "dress_2", "crown_1"},
                                         {"character_3", "necklace_4", "hairstyle_2", "haircolour_5"},
                                         {"character_9", "dress_1"},  // a girl this game has not: left out
                                         {"character_2", "dress_5", "earing_3", "shoes_6"},
                                         {"character_1", "crown_8"}}));
  ASSERT_NO_FATAL_FAILURE(OpenAlbum());
  ASSERT_EQ(album()->shown().size(), 4u);
  EXPECT_EQ(album()->pageCount(), 2);
  struct Expect {
    int card;
    const char* layer;
    const char* picture;
  };
  for (const Expect& e : std::vector<Expect>{{1, "", "character_1_dressup"}, {1, "CrownLayer", "crown_8"},
                                             {1, "DressLayer", ""}, {2, "", "character_2_dressup"},
                                             {2, "DressLayer", "dress_5"}, {2, "EarringLayer", "earing_3"},
                                             {2, "EarringLayer2", "earing_3"}, {2, "ShoesLayer", "shoes_6"},
                                             {2, "HairFrontLayer", "hair_2_2_front"}, {3, "", "character_3_dressup"},
                                             {3, "NecklaceLayer", "necklace_4"}, {3, "HairBackLayer", "hair_2_5_back"}})
    EXPECT_EQ(OnCard(e.card, e.layer), e.picture) << "card " << e.card << " " << e.layer;
  EXPECT_FALSE(Card(1)->FindInSubtree("BaseOutfit", false)->activeFlag() == false) << "no dress: her own clothes";
  EXPECT_FALSE(Card(2)->FindInSubtree("BaseOutfit", false)->activeFlag()) << "a dress over her own clothes";

  // One-switch play reaches every button of the album, and nothing of the menu beneath it.
  std::vector<std::string> reached;
  for (auto& t : world.FindFirstOf<SwitchScan>()->Targets()) reached.push_back(t.object->name);
  EXPECT_EQ(reached, (std::vector<std::string>{"BackButton", "Card1", "Card2", "Card3", "NextPage", "Delete", "Delete",
                                               "Delete"}));

  // The next page holds the oldest; the previous arrow leads back.
  Tap(album()->nextPage->WorldPosition());
  Seconds(0.3f);
  EXPECT_EQ(album()->page(), 1);
  EXPECT_TRUE(Card(1)->activeFlag());
  EXPECT_FALSE(Card(2)->activeFlag());
  EXPECT_EQ(OnCard(1, "DressLayer"), "dress_2");
  EXPECT_FALSE(album()->nextPage->activeFlag());
  Tap(album()->previousPage->WorldPosition());
  Seconds(0.3f);
  EXPECT_EQ(album()->page(), 0);
}

// An empty album asks for a photo only while the end screen has its camera.
TEST_F(AlbumTest, TheEmptySignSaysWhatHoldsWithPhotosOnAndOff) {
  ASSERT_NO_FATAL_FAILURE(MenuWithAlbum({}));
  struct Case {
    int photos;
    const char* words;
  };
  for (const Case& c : std::vector<Case>{{1, "Take a photo at the end to keep her look here!"},
                                         {0, "The camera is switched off, so no looks are kept here."},
                                         {1, "Take a photo at the end to keep her look here!"}}) {
    SCOPED_TRACE(c.photos);
    PlaySettings::Of(world).Set(world.settings(), PlaySettings::kPhotos, c.photos);
    ASSERT_NO_FATAL_FAILURE(OpenAlbum());
    eng::Object* sign = album()->emptySign.get();
    ASSERT_TRUE(sign && sign->activeInTree());
    std::vector<std::string> shown;
    std::function<void(const eng::Object&)> walk = [&](const eng::Object& o) {
      if (!o.activeInTree()) return;
      if (auto* label = o.FindComponent<eng::ui::Label>()) shown.push_back(label->text);
      for (auto& child : o.children()) walk(*child);
    };
    walk(*sign);
    EXPECT_EQ(shown, std::vector<std::string>{c.words});
    BackKey();
    Seconds(0.3f);
    ASSERT_FALSE(album()->isOpen());
  }
}

TEST_F(AlbumTest, ALookOpensInTheDressupAndItsWayBackLeadsToTheGirls) {
  ASSERT_NO_FATAL_FAILURE(MenuWithAlbum({{"character_3", "dress_4", "crown_2", "hairstyle_5", "haircolour_1"}}));
  ASSERT_NO_FATAL_FAILURE(OpenAlbum());
  Tap(Card(1)->WorldPosition());
  Seconds(1.0f);
  EXPECT_FALSE(album()->isOpen());
  EXPECT_EQ(Stack(), (std::vector<GameState>{GameState::MainMenuPanel, GameState::CharacterSelectionPanel,
                                             GameState::Dressup}));
  auto* dressup = world.FindFirstOf<DressupPanel>();
  ASSERT_NE(dressup, nullptr);
  EXPECT_EQ(dressup->WornLook().Words(), "character_3 dress_4 crown_2 hairstyle_5 haircolour_1");
  EXPECT_TRUE(dressup->rightArrow->activeFlag()) << "the way on to photograph it again";
  EXPECT_FALSE(LookToReopen(world).has_value()) << "taken once";
  TapOn("BackArrow");
  EXPECT_EQ(Top(), GameState::CharacterSelectionPanel);
  EXPECT_FALSE(log.Contains("[MenuManager] PopMenuToState(Spa): that state is not on the navigation stack; nothing changed."));
}

TEST_F(AlbumTest, DeletingALookAsksTheGrownUpsGateFirst) {
  ASSERT_NO_FATAL_FAILURE(MenuWithAlbum({{"character_1", "dress_1"}, {"character_2", "dress_2"}}));
  // Over the end screen, where the menu manager would take a back key nobody keeps.
  ASSERT_NO_FATAL_FAILURE(OpenAlbum());
  Tap(Card(1)->WorldPosition());
  Seconds(1.0f);
  TapOn("RightArrow");
  Seconds(1.0f);
  TapOn("AlbumButton");
  ASSERT_TRUE(album()->isOpen());
  TapDelete(1);  // the newest
  ASSERT_TRUE(gate()->isOpen());
  EXPECT_EQ(Kept(), (std::vector<std::string>{"dress_1", "dress_2"})) << "nothing goes before the gate is passed";
  // A wrong key closes the gate and nothing is deleted.
  std::vector<int> wrong;
  for (int d = 1; d <= 9 && wrong.empty(); ++d)
    if (d != gate()->task().front()) wrong.push_back(d);
  TapKeys(wrong);
  EXPECT_FALSE(gate()->isOpen());
  EXPECT_EQ(Kept(), (std::vector<std::string>{"dress_1", "dress_2"}));
  // Passed: that look goes, and the album shows what is left.
  TapDelete(1);
  ASSERT_TRUE(gate()->isOpen());
  TapKeys(std::vector<int>(gate()->task()));
  EXPECT_EQ(Kept(), (std::vector<std::string>{"dress_1"}));
  EXPECT_TRUE(album()->isOpen());
  EXPECT_EQ(OnCard(1, "DressLayer"), "dress_1");
  EXPECT_FALSE(Card(2)->activeFlag());
  // The back key is the album's again once the gate has gone: it closes the album, and the
  // screen beneath stays.
  BackKey();
  Frames(2);
  EXPECT_FALSE(album()->isOpen());
  EXPECT_EQ(Top(), GameState::Dressup);
}
