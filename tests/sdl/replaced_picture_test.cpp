// A screen that takes another's place: when the last screen's rasters go to make room for the
// new one's, the new textures can come at the addresses of the old ones (the allocator hands a
// freed block straight back). Pixels at the same place and size from another picture or text
// are still a change, and must be drawn.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/reliability/run_game.h"
#include "tests/sdl/offscreen.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

std::string Screen(const char* colour) {
  return std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="192" height="108" viewBox="0 0 192 108">)") +
         R"(<rect width="192" height="108" fill=")" + colour + R"("/><circle cx="96" cy="54" r="30" fill="#fff"/></svg>)";
}

class ReplacedPicture : public WorldTest {
 protected:
  ReplacedPicture() {
    assets = TempFolder("replaced_picture_assets");
    fs::create_directories(assets + "/textures");
    WriteFile(assets + "/textures/old.svg", Screen("#d04080"));
    WriteFile(assets + "/textures/new.svg", Screen("#40a0e0"));
    // Clear pictures, off the screen, that only take room: with them the budget holds one
    // screen's picture more, so the next screen's raster is made only after the last one's went.
    for (int i = 0; i < 3; ++i)
      WriteFile(assets + "/textures/room" + std::to_string(i) + ".svg",
                R"(<svg xmlns="http://www.w3.org/2000/svg" width="192" height="108" viewBox="0 0 192 108"><!-- )" +
                    std::to_string(i) + " --></svg>");
    world.resources.SetRoot(assets);
  }
  ~ReplacedPicture() override { fs::remove_all(assets); }
  std::string assets;
};

TEST_F(ReplacedPicture, TheNewScreenIsDrawnWholeWhenItsTexturesTakeTheOldOnesPlaces) {
  struct Case {
    const char* name;
    const char* oldItem;  // the last screen's item, then the new screen's in its place
    const char* newItem;
    int x, y;  // a pixel of it, where the two differ
  } cases[] = {
      {"a full-screen background", R"("class": "TextureWidget", "fields": { "texture": "old", "size": [1920, 1080] })",
       R"("class": "TextureWidget", "fields": { "texture": "new", "size": [1920, 1080] })", 960, 540},
      {"a label of the same width", R"("class": "Label", "fields": { "text": "12", "fontSize": 200, "size": [600, 300] })",
       R"("class": "Label", "fields": { "text": "13", "fontSize": 200, "size": [600, 300] })", -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string room;
    for (int i = 0; i < 3; ++i)
      room += R"(, { "id": "r)" + std::to_string(i) + R"(", "name": "R)" + std::to_string(i) +
              R"(", "position": [0, 3000], "components": [ { "class": "TextureWidget", "fields": { "texture": "room)" + std::to_string(i) + R"(", "size": [1920, 1080] } } ] })";
    Load(std::string(R"({ "objects": [ { "id": "root", "name": "Root", "components": [ { "class": "LayoutRoot" } ], "children": [)") +
         R"({ "id": "old", "name": "Old", "components": [ {)" + c.oldItem + R"(} ] },)" +
         R"({ "id": "new", "name": "New", "components": [ {)" + c.newItem + R"(} ] })" + room + "] } ] }");
    Offscreen part, whole;
    ASSERT_TRUE(part.ok() && whole.ok());
    auto show = [&](bool next) {
      Find("Root/Old")->SetActivation(!next);
      Find("Root/New")->SetActivation(next);
    };
    // Back and forth a few times: whether an address comes back depends on the allocator.
    for (int turn = 0; turn < 12; ++turn) {
      show(turn % 2 == 1);
      const std::vector<uint32_t> drawn = part.Frame(world);
      whole.draw->Invalidate();
      const std::vector<uint32_t> expected = whole.Frame(world);
      const size_t differ = Differences(drawn, expected);
      EXPECT_EQ(differ, 0u) << "turn " << turn;
      if (c.x >= 0) {
        EXPECT_EQ(part.At(drawn, c.x, c.y), whole.At(expected, c.x, c.y)) << "turn " << turn;
      }
      if (differ) break;
    }
  }
}

}  // namespace
