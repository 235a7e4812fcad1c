// Every item of the wardrobe on every girl, in the shipped dress-up: each is put on through the
// grid as a tap would, its pictures are rasterised by the game's own image library and what
// shows of them must lie where that kind belongs on her (the shoes on her feet, the hair round
// her head and off her eyes, ...), inside her picture; then the frame is drawn by the game's
// renderer and her part of it goes into a sheet per girl (build/wardrobe_sheets/girl_N.png),
// one row per category, for looking at.
#include <SDL.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/content_tables.h"
#include "core/game_manager_vellin.h"
#include "dressup/data_provider.h"
#include "dressup/dressup_panel.h"
#include "platform/runtime/registry.h"
#include "platform/sdl/image_library.h"
#include "platform/sdl/shown_texels.h"
#include "tests/game/game_fixture.h"
#include "tests/sdl/offscreen.h"

namespace {

using eng::Object;

struct Zone {
  int x0, y0, x1, y1;  // canvas pixels of her 600 x 1000 picture, y down
  bool Holds(const SDL_Rect& r) const { return r.x >= x0 && r.y >= y0 && r.x + r.w <= x1 && r.y + r.h <= y1; }
};

// Where each layer's pictures may show on her (docs/assets.md, the girls' geometry).
struct LayerZone {
  const char* layer;
  Zone zone;
};
const LayerZone kZones[] = {
    {"DressLayer", {95, 440, 485, 905}},       // shoulders to knees, the sleeves and the gloves
    {"CrownLayer", {190, 60, 390, 245}},       // on her head, above the forehead
    {"EarringLayer", {160, 345, 230, 470}},    // from the left ear lobe (192, 372) down
    {"EarringLayer2", {350, 345, 420, 470}},   // the same, shifted to the right ear
    {"NecklaceLayer", {225, 425, 350, 565}},   // round the neck
    {"ShoesLayer", {200, 860, 385, 1000}},     // on her feet
    {"HairBackLayer", {100, 130, 475, 640}},   // round the head, down her back (or nothing)
    {"HairFrontLayer", {130, 140, 445, 350}},  // over the forehead and round it, above the eyes
};
// Nothing of the front hair may cover her eyes or her ear lobes, where the earrings hang.
const Zone kUncovered[] = {{228, 326, 266, 362}, {308, 326, 346, 362}, {184, 364, 200, 380}, {374, 364, 390, 380}};

// What shows of a picture file as the game rasterises it, at its own size.
SDL_Surface* Raster(const std::string& file) {
  const eng::sdl::ImageLibrary* image = eng::sdl::LoadImageLibrary();
  if (!image) return nullptr;
  SDL_Surface* loaded = image->Load(file.c_str());
  if (!loaded) return nullptr;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  return argb;
}

bool AnyShownIn(SDL_Surface* s, int dx, const Zone& z) {
  for (int y = std::max(z.y0, 0); y < std::min(z.y1, s->h); ++y)
    for (int x = std::max(z.x0 - dx, 0); x < std::min(z.x1 - dx, s->w); ++x)
      if (static_cast<const uint32_t*>(s->pixels)[size_t(y) * size_t(s->pitch / 4) + size_t(x)] >> 24) return true;
  return false;
}

class WardrobeSheet : public testing_support::GameTest, public testing::WithParamInterface<int> {
 protected:
  static constexpr int kTileW = 240, kTileH = 400;  // her 480 x 800 on the screen, halved
  static constexpr int kColumns = 10;

  Object* character = nullptr;

  // Checks every enabled layer of hers against its zone (each picture once).
  void CheckLayers(const std::string& item) {
    for (const LayerZone& lz : kZones) {
      Object* layer = character->FindInSubtree(lz.layer, true);
      ASSERT_NE(layer, nullptr) << lz.layer;
      auto* widget = layer->FindComponent<eng::ui::TextureWidget>();
      if (!widget || !widget->enabled() || !widget->picture()) continue;
      const std::string file = widget->picture()->file;
      SCOPED_TRACE(item + " on " + lz.layer + ": " + file);
      EXPECT_EQ(widget->size.x, float(widget->picture()->width)) << "drawn at its own size";
      EXPECT_EQ(widget->picture()->width, 600);
      EXPECT_EQ(widget->picture()->height, 1000);
      const int dx = int(layer->localPosition.x);  // the second ear's copy is shifted right
      EXPECT_EQ(layer->localPosition.y, 0.0f);
      if (checked_.count(file + std::to_string(dx))) continue;
      checked_.insert(file + std::to_string(dx));
      SDL_Surface* s = Raster(file);
      ASSERT_NE(s, nullptr) << SDL_GetError();
      SDL_Rect shown = eng::sdl::ShownTexels(s->pixels, s->w, s->h, s->pitch);
      shown.x += dx;
      const bool mayBeEmpty = std::string(lz.layer) == "HairBackLayer";  // the puffs have no back
      EXPECT_TRUE(shown.w > 0 || mayBeEmpty) << "something shows";
      EXPECT_TRUE(shown.w == 0 || lz.zone.Holds(shown)) << "shows at " << shown.x << "," << shown.y << " " << shown.w << "x" << shown.h;
      if (std::string(lz.layer) == "HairFrontLayer") {
        for (const Zone& z : kUncovered) EXPECT_FALSE(AnyShownIn(s, 0, z)) << "covers " << z.x0 << "," << z.y0;
      }
      SDL_FreeSurface(s);
    }
  }

  // Her part of the frame, halved, into the sheet at a tile.
  void Snap(testing_support::Offscreen& off, std::vector<uint32_t>& sheet, int row, int column) {
    for (size_t i = 0; i < character->childCount(); ++i) {
      Object* child = character->ChildAt(i);
      if (child->name == "Blink") child->SetActivation(false);  // her eyes open on the sheet
      if (child->childCount() > 0 && child->ChildAt(0)->name == "Sparkle") child->ChildAt(0)->SetActivation(false);
    }
    const std::vector<uint32_t> px = off.Frame(world);
    const eng::Vec2 at = Where(character);  // UI units, y up, origin at the centre
    const int left = 960 + int(at.x) - kTileW, top = 540 - int(at.y) - kTileH;
    for (int y = 0; y < kTileH; ++y)
      for (int x = 0; x < kTileW; ++x) {
        uint32_t sum[4] = {0, 0, 0, 0};
        for (int k = 0; k < 4; ++k) {
          const uint32_t p = off.At(px, left + 2 * x + k % 2, top + 2 * y + k / 2);
          for (int c = 0; c < 4; ++c) sum[c] += (p >> (8 * c)) & 0xff;
        }
        uint32_t avg = 0;
        for (int c = 0; c < 4; ++c) avg |= (sum[c] / 4) << (8 * c);
        sheet[size_t(row * kTileH + y) * size_t(kColumns * kTileW) + size_t(column * kTileW + x)] = avg;
      }
  }

  std::set<std::string> checked_;
};

TEST_P(WardrobeSheet, EveryItemLiesWhereItBelongsOnHer) {
  testing_support::Offscreen off;
  ASSERT_TRUE(off.ok()) << SDL_GetError();
  {
    const int girl = GetParam();
    ASSERT_NO_FATAL_FAILURE(ToSpa("Girl" + std::to_string(girl)));
    mm()->PushMenu(GameState::Dressup);
    Seconds(1);
    auto* panel = MustFind("Dressup")->FindComponent<DressupPanel>();
    character = MustFind("Character");
    Object* grid = MustFind("Grid");
    ASSERT_TRUE(panel && character && grid);
    if (Object* nav = Live("Navigation")) nav->SetActivation(false);  // nothing over her on the sheet
    const auto categories = content::Wardrobe();
    std::vector<uint32_t> sheet(size_t(kColumns * kTileW) * size_t(std::size(categories) * kTileH), 0xffffffffu);
    ASSERT_TRUE(character->ChildAt(1)->FindComponent<eng::ui::TextureWidget>()->picture());
    EXPECT_EQ(character->ChildAt(1)->FindComponent<eng::ui::TextureWidget>()->picture()->name,
              "base_outfit_" + std::to_string(girl))
        << "her own everyday clothes";
    CheckLayers("her own hair");
    for (size_t row = 0; row < std::size(categories); ++row) {
      const content::WardrobeKind& c = categories[row];
      // its button's method, by the name the scene binds
      const eng::MethodInfo* press = eng::Registry::Get().ClassOf(*panel)->FindMethod(c.press);
      ASSERT_NE(press, nullptr) << c.press;
      press->call(*panel, nullptr);
      const size_t items = gm()->List(c.category).size();
      Seconds(1.2f);
      ASSERT_LE(items, grid->childCount());
      ASSERT_LE(items, size_t(kColumns));
      for (size_t k = 0; k < items; ++k) {
        Object* cell = grid->ChildAt(k);
        if (&c == &Hair::Kind() && k == size_t(content::kHairStyles))
          panel->OnGridButtonClicked(grid->ChildAt(size_t(girl - 1)));  // her own style under the colours
        panel->OnGridButtonClicked(cell);
        const std::string item = cell->FindComponent<eng::ui::TextureWidget>()->picture()->name;
        ASSERT_TRUE(cell->ChildAt(1)->activeFlag()) << item << ": its cell is marked";
        ASSERT_NO_FATAL_FAILURE(CheckLayers(item));
        Snap(off, sheet, int(row), int(k));
      }
      if (&c != &Hair::Kind()) {
        panel->OnGridButtonClicked(grid->ChildAt(items - 1));  // and off again
        EXPECT_FALSE(grid->ChildAt(items - 1)->ChildAt(1)->activeFlag()) << c.kind;
      }
    }
    const std::string folder = BINARY_DIR "/wardrobe_sheets";
    std::filesystem::create_directories(folder);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(sheet.data(), kColumns * kTileW, int(std::size(categories)) * kTileH,
                                                        32, kColumns * kTileW * 4, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    const eng::sdl::ImageLibrary* image = eng::sdl::LoadImageLibrary();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->SavePNG(s, (folder + "/girl_" + std::to_string(girl) + ".png").c_str()), 0);
    SDL_FreeSurface(s);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryGirl, WardrobeSheet, testing::Values(1, 2, 3),
                         [](const auto& info) { return "Girl" + std::to_string(info.param); });

}  // namespace
