// A seventh wardrobe kind from content alone: tests/wardrobe_kind/seventh_kind/ adds bracelets
// (a row of its wardrobe.json, a layer of their own, pictures that stand for the necklaces').
// This binary carries that root's content tables and plays the scene the generator wrote from
// it, so the kind's button, refill, layer and look come from the content and no code of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/content_tables.h"
#include "dressup/dressup_panel.h"
#include "dressup/look.h"
#include "tests/game/game_fixture.h"

using namespace eng;
using testing_support::GameTest;

namespace {

class SeventhKind : public GameTest {
 protected:
  SeventhKind() {
    world.SetSceneFolder(SEVENTH_KIND_SCENES);
    world.resources.SetRoot(SEVENTH_KIND_ASSETS);
  }
  static std::string Shows(Object* o) {
    auto* widget = o ? o->FindComponent<ui::TextureWidget>() : nullptr;
    return widget && widget->enabled() && widget->picture() ? widget->picture()->name : "";
  }
  Object* Any(const std::string& name) {  // shown or not, anywhere in the scene
    for (auto& root : world.roots())
      if (Object* o = root->name == name ? root.get() : root->FindInSubtree(name, false)) return o;
    return nullptr;
  }
};

TEST_F(SeventhKind, IsChosenFromItsButtonWornOnItsLayerKeptInTheLookAndTakenOff) {
  ASSERT_EQ(content::Wardrobe().size(), 7u) << "this binary carries the fixture's tables";
  ASSERT_NO_FATAL_FAILURE(ToSpa("Girl1"));
  mm()->PushMenu(GameState::Dressup);
  Seconds(1);
  auto* panel = MustFind("Dressup")->FindComponent<DressupPanel>();
  Object* grid = MustFind("Grid");
  ASSERT_TRUE(panel && grid);

  TapOn("Cat_bracelet");
  Seconds(1.2f);
  for (size_t k = 0; k < grid->childCount(); ++k) {
    Object* cell = grid->ChildAt(k);
    EXPECT_EQ(cell->activeFlag(), k < 3) << "cell " << k + 1 << ": the bracelets fill three cells";
    if (k < 3) {
      EXPECT_EQ(Shows(cell), "bracelet_" + std::to_string(k + 1) + "_grid");
    }
  }

  Object* layer = Any("BraceletLayer");
  ASSERT_NE(layer, nullptr) << "the scene has the kind's layer on her";
  EXPECT_EQ(Shows(layer), "");
  TapOn("Cell2");
  EXPECT_EQ(Shows(layer), "bracelet_2");
  EXPECT_TRUE(layer->ChildAt(0)->activeFlag()) << "its sparkle";
  EXPECT_TRUE(grid->ChildAt(1)->FindInSubtree("Worn", false)->activeFlag());
  EXPECT_NE(Live("RightArrow"), nullptr);
  EXPECT_EQ(Shows(Any("NecklaceLayer")), "") << "a kind of its own, not the necklace";

  // The album keeps it in the look and lays it on its girls' layer of the same name.
  const Look look = panel->WornLook();
  EXPECT_NE(std::find(look.items.begin(), look.items.end(), "bracelet_2"), look.items.end()) << look.Words();
  const std::optional<Look> kept = Look::From(look.Kept(0));
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(kept->Item("bracelet"), "bracelet_2");
  Object* card = Any("Card1");
  ASSERT_NE(card, nullptr);
  Object* albumGirl = card->FindInSubtree("Girl", false);
  ASSERT_NE(albumGirl, nullptr);
  DressGirl(*albumGirl, *kept);
  EXPECT_EQ(Shows(albumGirl->FindInSubtree("BraceletLayer", false)), "bracelet_2");

  TapOn("Cell2");  // off again
  EXPECT_EQ(Shows(layer), "");
  EXPECT_FALSE(grid->ChildAt(1)->FindInSubtree("Worn", false)->activeFlag());
  EXPECT_EQ(Live("RightArrow"), nullptr) << "she wears nothing now";
  EXPECT_TRUE(std::any_of(log.lines.begin(), log.lines.end(), [](auto& l) { return l.text == "Taken off: bracelet_2"; }));
  for (auto& l : log.lines)
    if (l.level != LogLevel::Info) ADD_FAILURE() << l.text;
}

}  // namespace
