// The SDL renderer on SDL's own software renderer (the headless game, and a window without GL):
// rotated pictures of any size, the pictures of a frame rasterised on worker threads, and a
// pulsing picture redrawn alone.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "platform/ui/widgets.h"
#include "tests/reliability/run_game.h"
#include "tests/sdl/offscreen.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// A flat half-transparent square: any gap or overlap between the pieces it is drawn in shows.
constexpr const char* kFlatSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 10 10">)"
    R"(<rect width="10" height="10" fill="#3070d0" fill-opacity="0.5"/></svg>)";

class Renderer : public WorldTest {
 protected:
  Renderer() {
    assets = TempFolder("renderer_assets");
    fs::create_directories(assets + "/textures");
    WriteFile(assets + "/textures/flat.svg", kFlatSvg);
    world.resources.SetRoot(assets);
  }
  ~Renderer() override { fs::remove_all(assets); }
  std::string assets;
};

// SDL_RenderGeometry of the software renderer crashed on a triangle both big on screen and big
// in texels (a 900 x 900 picture turned by 15 degrees was enough).
TEST_F(Renderer, RotatedPicturesOfAnySizeAreDrawnWholeWithoutCrashing) {
  struct Case {
    const char* name;
    float w, h, degrees;
    eng::Vec3 parentScale;  // not uniform: the picture is sheared, not only turned
  } cases[] = {
      {"900 square, 15 degrees", 900, 900, 15, {1, 1, 1}},
      {"1000 square, 15 degrees", 1000, 1000, 15, {1, 1, 1}},
      {"2000 square, 97 degrees", 2000, 2000, 97, {1, 1, 1}},
      {"4000 x 700, 200 degrees", 4000, 700, 200, {1, 1, 1}},
      {"1200 square, sheared", 1200, 1200, 30, {1.5f, 0.6f, 1}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Offscreen out;
    ASSERT_TRUE(out.ok());
    auto roots = Load(R"({ "objects": [ { "id": "root", "name": "Root", "components": [ { "class": "LayoutRoot" } ], "children": [
      { "id": "holder", "name": "Holder", "children": [
        { "id": "pic", "name": "Pic", "components": [ { "class": "TextureWidget", "fields": { "texture": "flat" } } ] } ] } ] } ] })");
    eng::Object* holder = Find("Root/Holder");
    eng::Object* pic = Find("Root/Holder/Pic");
    holder->localScale = c.parentScale;
    pic->localRotation = {0, 0, c.degrees};
    pic->FindComponent<eng::ui::TextureWidget>()->size = {c.w, c.h};
    auto px = out.Frame(world);
    // The middle of the picture, and a ring around it that every piece of the grid crosses.
    uint32_t centre = out.At(px, 960, 540);
    EXPECT_NE(centre, 0xfffff5fau) << "the picture is drawn over the layout's ground";
    int differing = 0, samples = 0;
    for (int r = 20; r <= 300; r += 7)
      for (int k = 0; k < 64; ++k) {
        float a = float(k) * 6.2831853f / 64;
        int x = 960 + int(std::lround(r * std::cos(a))), y = 540 + int(std::lround(r * std::sin(a)));
        ++samples;
        differing += out.At(px, x, y) != centre;
      }
    EXPECT_EQ(differing, 0) << "of " << samples << " pixels inside the picture";
    world.DestroyAtOnce(roots[0]);
  }
}

// The same crash through the real binary, headless: it draws the frame and exits normally.
TEST_F(Renderer, TheRealBinaryDrawsABigRotatedPicture) {
  if (GameBinary().empty()) GTEST_SKIP() << "princess-spa is not built";
  std::string dir = TempFolder("renderer_binary");
  WriteFile(dir + "/rotated.json", R"({ "objects": [ { "id": "root", "name": "Root", "components": [ { "class": "LayoutRoot" } ],
    "children": [ { "id": "p", "name": "P", "rotation": [0, 0, 15], "components": [
      { "class": "TextureWidget", "fields": { "texture": "ui/panel", "size": [1000, 1000] } } ] } ] } ] })");
  ::setenv("XDG_CACHE_HOME", (dir + "/cache").c_str(), 1);
  GameRun run = RunGame({"--headless", "--frames", "3", "--settings", dir + "/settings.txt", "--scenes", dir, "--scene", "rotated"}, dir);
  ::unsetenv("XDG_CACHE_HOME");
  EXPECT_TRUE(run.exited && run.status == 0) << "status " << run.status << "\n" << run.err;
  fs::remove_all(dir);
}

// Pictures new in a frame are rasterised together on worker threads; the frame is the same as
// when each comes alone (and is made where it is drawn).
TEST_F(Renderer, PicturesMadeOnWorkersDrawTheSameAsPicturesMadeOneByOne) {
  const char* scene = R"({ "objects": [ { "id": "root", "name": "Root", "components": [ { "class": "LayoutRoot" } ], "children": [
    { "id": "a", "name": "A", "components": [ { "class": "TextureWidget", "fields": { "texture": "ui/panel", "size": [900, 620] } } ] },
    { "id": "b", "name": "B", "position": [-500, 200], "components": [ { "class": "TextureWidget", "fields": { "texture": "ui/button_play", "size": [300, 300] } } ] },
    { "id": "c", "name": "C", "position": [500, -200], "components": [ { "class": "TextureWidget", "fields": { "texture": "ui/title", "size": [800, 300] } } ] },
    { "id": "d", "name": "D", "position": [0, -350], "components": [ { "class": "TextureWidget", "fields": { "texture": "ui/cloud_1", "size": [400, 200] } } ] },
    { "id": "e", "name": "E", "position": [600, 350], "rotation": [0, 0, 20], "components": [ { "class": "TextureWidget", "fields": { "texture": "ui/hand", "size": [250, 250] } } ] } ] } ] })";
  world.resources.SetRoot(SOURCE_DIR "/assets");
  Load(scene);
  Offscreen together;
  auto all = together.Frame(world);
  EXPECT_EQ(together.draw->rasterisations(), 5);

  Offscreen alone;
  const char* names[] = {"A", "B", "C", "D", "E"};
  for (auto* n : names) Find(std::string("Root/") + n)->SetActivation(false);
  std::vector<uint32_t> last;
  for (auto* n : names) {
    Find(std::string("Root/") + n)->SetActivation(true);
    last = alone.Frame(world);
  }
  EXPECT_EQ(alone.draw->rasterisations(), 5);
  EXPECT_EQ(Differences(all, last), 0u);
}

// A pulsing picture over a full-screen one is drawn from copies pre-scaled to its size: each
// frame redraws only around it, with the pixels of a whole redraw, and a change of size too
// small for a step of its own redraws nothing.
TEST_F(Renderer, APulsingPictureRedrawsOnlyItsOwnBox) {
  world.resources.SetRoot(SOURCE_DIR "/assets");
  Load(R"({ "objects": [ { "id": "root", "name": "Root", "components": [ { "class": "LayoutRoot" } ], "children": [
    { "id": "bg", "name": "Bg", "components": [ { "class": "TextureWidget", "fields": { "texture": "ui/panel", "size": [1920, 1080] } } ] },
    { "id": "b", "name": "B", "components": [ { "class": "TextureWidget", "fields": { "texture": "ui/button_play", "size": [300, 300] } } ] } ] } ] })");
  eng::Object* button = Find("Root/B");
  PartAndFull out(world);
  // The button's box at the largest scale, with a pixel to spare.
  const eng::ui::PixelRect around{960 - 162, 540 - 162, 324, 324};
  struct Step {
    float scale;
    bool redraws;
  } steps[] = {{1.003f, false}, {1.02f, true}, {1.045f, true}, {1.07f, true}, {1.068f, false}, {1.03f, true}, {1.0f, true}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.scale);
    button->localScale = {s.scale, s.scale, 1};
    const PartAndFull::Step step = out.Next(world);
    EXPECT_EQ(!step.drawn.empty(), s.redraws);
    for (const auto& r : step.drawn) EXPECT_TRUE(eng::ui::Contains(around, r)) << r.x << "," << r.y << " " << r.w << "x" << r.h;
    EXPECT_EQ(step.differing, 0u);
  }
}

// More sizes of one picture in a frame than the copies kept of it: each is still drawn.
TEST_F(Renderer, ManySizesOfOnePictureInOneFrameAreAllDrawn) {
  std::string children;
  constexpr int kCount = 16;
  for (int i = 0; i < kCount; ++i) {
    float scale = 1.012f + 0.012f * float(i);
    children += std::string(i ? "," : "") + R"({ "id": "p)" + std::to_string(i) + R"(", "name": "P)" + std::to_string(i) +
                R"(", "position": [)" + std::to_string(-840 + 112 * i) + R"(, 0], "scale": [)" + std::to_string(scale) + ", " +
                std::to_string(scale) + R"(, 1], "components": [ { "class": "TextureWidget", "fields": { "texture": "flat", "size": [90, 90] } } ] })";
  }
  Load(R"({ "objects": [ { "id": "root", "name": "Root", "components": [ { "class": "LayoutRoot" } ], "children": [)" + children + "] } ] }");
  Offscreen out;
  auto px = out.Frame(world);
  const uint32_t ground = out.At(px, 960, 100);
  for (int i = 0; i < kCount; ++i) EXPECT_NE(out.At(px, 960 - 840 + 112 * i, 540), ground) << "picture " << i;
}

}  // namespace

namespace {

// A picture whose canvas is mostly see-through: a 60 x 60 square in the middle of 600 x 600.
constexpr const char* kMarginSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="600" height="600" viewBox="0 0 600 600">)"
    R"(<rect x="270" y="270" width="60" height="60" rx="12" fill="#c02060" fill-opacity="0.8"/></svg>)";

}  // namespace

// A picture drifting over a still background and a turned star, another star turning, a dim
// over half of them and a button on the dim: every frame is the same to the pixel as a whole
// redraw, and away from the turning star it redraws only around what shows of the drifting
// picture (not its 600 x 600, nor the whole of the turned star it passes).
TEST_F(Renderer, MovingAndTurningPicturesUnderADimDrawAsAWholeRedraw) {
  fs::create_directories(assets + "/textures/ui");
  for (const char* name : {"panel", "deco_star", "white", "button_ok"})
    fs::copy_file(std::string(SOURCE_DIR "/assets/textures/ui/") + name + ".svg", assets + "/textures/ui/" + name + ".svg");
  WriteFile(assets + "/textures/margin.svg", kMarginSvg);
  Load(R"({ "objects": [ { "id": "root", "name": "Root", "components": [ { "class": "LayoutRoot" } ], "children": [
    { "id": "bg", "name": "Bg", "components": [ { "class": "TextureWidget", "fields": { "texture": "ui/panel", "size": [1920, 1080] } } ] },
    { "id": "t", "name": "Turned", "position": [-200, 20], "rotation": [0, 0, 20], "components": [ { "class": "TextureWidget", "fields": { "texture": "ui/deco_star", "size": [130, 130] } } ] },
    { "id": "m", "name": "Margin", "position": [-300, 0], "components": [ { "class": "TextureWidget", "fields": { "texture": "margin", "size": [600, 600] } } ] },
    { "id": "s", "name": "Star", "position": [700, 350], "components": [ { "class": "TextureWidget", "fields": { "texture": "ui/deco_star", "size": [130, 130] } } ] },
    { "id": "d", "name": "Dim", "position": [-480, 0], "components": [ { "class": "TextureWidget", "fields": { "texture": "ui/white", "size": [960, 1080], "color": [0.25, 0.1, 0.3, 0.45] } } ] },
    { "id": "b", "name": "Button", "position": [-200, 40], "components": [ { "class": "TextureWidget", "fields": { "texture": "ui/button_ok", "size": [180, 180] } } ] } ] } ] })");
  eng::Object* margin = Find("Root/Margin");
  eng::Object* star = Find("Root/Star");
  PartAndFull out(world);
  const eng::ui::PixelRect turning{1660 - 120, 190 - 120, 240, 240};
  for (int frame = 1; frame <= 40; ++frame) {
    SCOPED_TRACE(frame);
    margin->localPosition.x += 3;
    margin->localPosition.y += 1;
    star->localRotation.z += 0.7f;
    const PartAndFull::Step step = out.Next(world);
    long long away = 0;
    for (const auto& r : step.drawn)
      if (eng::ui::Intersect(r, turning).empty()) away += r.area();
    EXPECT_LT(away, 12000);
    EXPECT_EQ(step.differing, 0u);
  }
}

// Pictures copied straight into the output (see direct_blend.h) look as SDL draws them, in both
// output formats the game draws into: an opaque background, a faded, a tinted, a mirrored, a
// pulsing (pre-scaled) and a rocking (pre-turned) picture, a label and a dim, as they move and
// redraw in part.
TEST_F(Renderer, CopiesWrittenStraightIntoTheOutputLookAsSdlDrawsThem) {
  world.resources.SetRoot(SOURCE_DIR "/assets");
  Load(R"({ "objects": [ { "id": "root", "name": "Root", "components": [ { "class": "LayoutRoot" } ], "children": [
    { "id": "bg", "name": "Bg", "components": [ { "class": "TextureWidget", "fields": { "texture": "ui/panel", "size": [1920, 1080] } } ] },
    { "id": "c", "name": "Cloud", "position": [-500, 300], "components": [ { "class": "TextureWidget", "fields": { "texture": "ui/cloud_1", "size": [400, 200], "color": [1, 1, 1, 0.6] } } ] },
    { "id": "h", "name": "Heart", "position": [500, 300], "components": [ { "class": "TextureWidget", "fields": { "texture": "ui/deco_heart", "size": [150, 150], "color": [0.4, 1, 0.7, 1] } } ] },
    { "id": "m", "name": "Mirrored", "position": [0, 300], "scale": [-1, 1, 1], "components": [ { "class": "TextureWidget", "fields": { "texture": "ui/hand", "size": [160, 160] } } ] },
    { "id": "p", "name": "Pulse", "position": [-400, -200], "components": [ { "class": "TextureWidget", "fields": { "texture": "ui/button_play", "size": [260, 260] } } ] },
    { "id": "s", "name": "Star", "position": [400, -200], "components": [ { "class": "TextureWidget", "fields": { "texture": "ui/deco_star", "size": [130, 130] } } ] },
    { "id": "d", "name": "Dim", "position": [300, 0], "components": [ { "class": "TextureWidget", "fields": { "texture": "ui/white", "size": [900, 1080], "color": [0.25, 0.1, 0.3, 0.45] } } ] },
    { "id": "l", "name": "Label", "position": [0, 0], "components": [ { "class": "Label", "fields": { "text": "Hello, grown-ups!", "fontSize": 56, "color": "#7a3b69", "size": [900, 90] } } ] } ] } ] })");
  eng::Object* cloud = Find("Root/Cloud");
  eng::Object* pulse = Find("Root/Pulse");
  eng::Object* star = Find("Root/Star");
  eng::Object* mirrored = Find("Root/Mirrored");
  for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
    SCOPED_TRACE(SDL_GetPixelFormatName(format));
    cloud->localPosition.x = -500;
    mirrored->localPosition.y = 300;
    Offscreen direct(1920, 1080, format, true), bySdl(1920, 1080, format, false);
    for (int frame = 0; frame < 12; ++frame) {
      SCOPED_TRACE(frame);
      cloud->localPosition.x += 7.3f;
      pulse->localScale = {1.0f + 0.01f * float(frame), 1.0f + 0.01f * float(frame), 1};
      star->localRotation.z = 4.0f * float(frame);
      mirrored->localPosition.y -= 3.4f;
      EXPECT_EQ(Differences(direct.Frame(world), bySdl.Frame(world)), 0u);
    }
    EXPECT_GT(direct.draw->directCopies(), 12);
    EXPECT_EQ(bySdl.draw->directCopies(), 0);
  }
}

// What the renderer keeps is held to its budget of a few screens: screens of full-screen
// pictures shown one after the other let the oldest go, a screen shown again is drawn as it
// was, and a frame that needs more than the budget still draws all of it.
TEST_F(Renderer, KeptPicturesStayWithinTheBudgetAndComeBackTheSame) {
  constexpr int kScreens = 8;
  std::string objects;
  for (int i = 0; i < kScreens; ++i) {
    const int shade = 30 * i + 10;
    char svg[256];
    std::snprintf(svg, sizeof svg,
                  R"x(<svg xmlns="http://www.w3.org/2000/svg" width="192" height="108" viewBox="0 0 192 108">)x"
                  R"x(<rect width="192" height="108" fill="rgb(%d,90,120)"/><circle cx="96" cy="54" r="40" fill="#fff"/></svg>)x",
                  shade);
    WriteFile(assets + "/textures/screen" + std::to_string(i) + ".svg", svg);
    objects += std::string(i ? "," : "") + R"({ "id": "s)" + std::to_string(i) + R"(", "name": "S)" + std::to_string(i) +
               R"(", "components": [ { "class": "TextureWidget", "fields": { "texture": "screen)" + std::to_string(i) +
               R"(", "size": [1920, 1080] } } ] })";
  }
  Load(R"({ "objects": [ { "id": "root", "name": "Root", "components": [ { "class": "LayoutRoot" } ], "children": [)" +
       objects + "] } ] }");
  auto show = [&](int which) {
    for (int i = 0; i < kScreens; ++i) Find("Root/S" + std::to_string(i))->SetActivation(which < 0 || i == which);
  };
  Offscreen out;
  const size_t screen = size_t(1920) * 1080 * 4;
  show(-1);
  out.Frame(world);
  EXPECT_GE(out.draw->keptBytes(), kScreens * screen) << "a frame keeps all it draws";
  std::vector<std::vector<uint32_t>> first;
  for (int i = 0; i < kScreens; ++i) {
    show(i);
    first.push_back(out.Frame(world));
    EXPECT_LE(out.draw->keptBytes(), out.draw->budgetBytes()) << "screen " << i;
  }
  ASSERT_LT(out.draw->budgetBytes(), kScreens * screen) << "the test needs more screens than the budget holds";
  const int before = out.draw->rasterisations();
  show(0);
  EXPECT_EQ(Differences(out.Frame(world), first[0]), 0u);
  EXPECT_EQ(out.draw->rasterisations(), before + 1) << "the first screen was let go and made again";
  show(kScreens - 1);
  EXPECT_EQ(Differences(out.Frame(world), first[kScreens - 1]), 0u);
  EXPECT_EQ(out.draw->rasterisations(), before + 1) << "the last screen was kept";
  EXPECT_LE(out.draw->keptBytes(), out.draw->budgetBytes());
}

// A drawing made once (the photo) is drawn item by item, letting each item's pictures go before
// the next is made: its pixels are those of a whole frame drawn at once (an opaque background,
// a scaled, a turned, a faded and a mirrored picture, a label and a dim over them), and it keeps
// nothing after. Before it, the window's renderer lets go of all its last frame did not draw.
TEST_F(Renderer, ADrawingMadeOnceDrawsTheWholeFrameAndKeepsNothing) {
  world.resources.SetRoot(SOURCE_DIR "/assets");
  Load(R"({ "objects": [ { "id": "root", "name": "Root", "components": [ { "class": "LayoutRoot" } ], "children": [
    { "id": "bg", "name": "Bg", "components": [ { "class": "TextureWidget", "fields": { "texture": "bg/dressup", "size": [1920, 1080] } } ] },
    { "id": "g", "name": "Girl", "position": [-300, 0], "scale": [1.13, 1.13, 1], "components": [ { "class": "TextureWidget", "fields": { "texture": "character_2_dressup", "size": [480, 800] } } ] },
    { "id": "t", "name": "Turned", "position": [200, 20], "rotation": [0, 0, 20], "components": [ { "class": "TextureWidget", "fields": { "texture": "ui/deco_star", "size": [130, 130] } } ] },
    { "id": "f", "name": "Faded", "position": [500, 300], "scale": [-1, 1, 1], "components": [ { "class": "TextureWidget", "fields": { "texture": "ui/end_frame", "size": [760, 1000], "color": [1, 1, 1, 0.6] } } ] },
    { "id": "d", "name": "Dim", "position": [-480, 0], "components": [ { "class": "TextureWidget", "fields": { "texture": "ui/white", "size": [960, 1080], "color": [0.25, 0.1, 0.3, 0.45] } } ] },
    { "id": "l", "name": "Label", "position": [0, -300], "components": [ { "class": "Label", "fields": { "text": "Princess", "fontSize": 90, "size": [800, 160] } } ] } ] } ] })");
  Offscreen whole, once;
  ASSERT_TRUE(whole.ok() && once.ok());
  const std::vector<uint32_t> frame = whole.Frame(world);
  constexpr size_t kKeep = size_t(1) << 20;
  once.draw->DrawWholeFrugally(eng::ui::BuildDrawList(world), kKeep);
  EXPECT_EQ(Differences(once.Pixels(), frame), 0u);
  const size_t background = size_t(1920) * 1080 * 4;
  EXPECT_GT(whole.draw->keptBytes(), background + kKeep) << "a frame drawn at once holds all its pictures";

  EXPECT_EQ(once.draw->keptBytes(), 0u) << "nothing is kept after it";

  // The window's renderer: a frame of the girl alone after the whole frame keeps only her, and
  // draws her again from the same rasters.
  for (const char* name : {"Root/Bg", "Root/Turned", "Root/Faded", "Root/Dim", "Root/Label"})
    Find(name)->SetActivation(false);
  const std::vector<uint32_t> girl = whole.Frame(world);
  whole.draw->LetGoUndrawn();
  EXPECT_LT(whole.draw->keptBytes(), background);
  const int made = whole.draw->rasterisations();
  whole.draw->Invalidate();
  EXPECT_EQ(Differences(whole.Frame(world), girl), 0u);
  EXPECT_EQ(whole.draw->rasterisations(), made) << "what the last frame drew was kept";
}
