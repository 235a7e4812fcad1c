// Rasters kept only over the box of their texels that are not 0: every way a picture is drawn
// (unscaled, faded, tinted, mirrored, pre-scaled, pre-turned, and scaled or turned by SDL
// itself) gives the pixels of its whole raster, and what is kept takes less.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/ui/widgets.h"
#include "tests/reliability/run_game.h"
#include "tests/sdl/offscreen.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

class KeptRasters : public WorldTest {};

TEST_F(KeptRasters, EveryWayOfDrawingGivesThePixelsOfTheWholeRaster) {
  world.resources.SetRoot(SOURCE_DIR "/assets");
  // A crown on a girl: pictures mostly see-through, whose edges show any texel read amiss.
  Load(R"({ "objects": [ { "id": "root", "name": "Root", "components": [ { "class": "LayoutRoot" } ], "children": [
    { "id": "g", "name": "Girl", "position": [-300, 0], "components": [ { "class": "TextureWidget", "fields": { "texture": "character_2_dressup", "size": [480, 800] } } ] },
    { "id": "c", "name": "Crown", "position": [300, 0], "components": [ { "class": "TextureWidget", "fields": { "texture": "InGameItemsDressup/Crown/crown_1", "size": [480, 800] } } ] },
    { "id": "l", "name": "Label", "position": [0, -400], "components": [ { "class": "Label", "fields": { "text": "Hello, grown-ups!", "fontSize": 56, "color": "#7a3b69", "size": [900, 90] } } ] } ] } ] })");
  eng::Object* girl = Find("Root/Girl");
  eng::Object* crown = Find("Root/Crown");
  eng::Object* label = Find("Root/Label");
  struct Case {
    const char* how;
    eng::Vec3 scale;
    float degrees;
    eng::Color tint;
  } cases[] = {
      {"unscaled", {1, 1, 1}, 0, {1, 1, 1, 1}},
      {"faded and tinted", {1, 1, 1}, 0, {0.4f, 1, 0.7f, 0.6f}},
      {"mirrored", {-1, 1, 1}, 0, {1, 1, 1, 1}},
      {"mirrored and smaller, pre-scaled", {-0.55f, 0.55f, 1}, 0, {1, 1, 1, 1}},
      {"upside down, faded and pre-scaled", {1.1f, -1.1f, 1}, 0, {1, 1, 1, 0.5f}},
      {"a pulse, pre-scaled", {1.04f, 1.04f, 1}, 0, {1, 1, 1, 1}},
      {"smaller, pre-scaled from the bigger raster", {0.7f, 0.7f, 1}, 0, {1, 1, 1, 1}},
      {"small and turned, pre-turned", {0.3f, 0.3f, 1}, 17, {1, 1, 1, 1}},
      {"big and turned, by SDL", {1, 1, 1}, 11, {1, 1, 1, 0.8f}},
      {"sheared, by SDL", {1.3f, 0.8f, 1}, 25, {1, 1, 1, 1}},
      {"wider than any texture, scaled by SDL", {9, 1, 1}, 0, {1, 1, 1, 1}},
  };
  Offscreen kept, whole;
  whole.draw->SetKeepWhole(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    for (eng::Object* o : {girl, crown, label}) {
      o->localScale = c.scale;
      o->localRotation = {0, 0, c.degrees};
    }
    crown->FindComponent<eng::ui::TextureWidget>()->color = c.tint;
    // A few frames: the first, then a move of a third of a pixel and one of a whole pixel.
    for (float dx : {0.0f, 0.34f, 1.0f}) {
      crown->localPosition.x = 300 + dx;
      EXPECT_EQ(Differences(kept.Frame(world), whole.Frame(world)), 0u) << dx;
    }
    EXPECT_LT(kept.draw->heldBytes(), whole.draw->heldBytes() * 3 / 4);
    EXPECT_EQ(kept.draw->keptBytes(), whole.draw->keptBytes()) << "the budget counts whole rasters";
  }
}

}  // namespace
