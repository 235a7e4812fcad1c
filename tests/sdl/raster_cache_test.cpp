// The raster cache: a frame drawn from it is the frame of a cold start, whatever stands in the
// cache folder; it keeps to its cap by dropping what was used longest ago; it writes only into
// files of its own.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>

#include "platform/sdl/raster_cache.h"
#include "tests/reliability/run_game.h"
#include "tests/sdl/offscreen.h"

using namespace testing_support;
using eng::sdl::RasterCache;
namespace fs = std::filesystem;

namespace {

std::vector<uint32_t> Pixels(int w, int h, uint32_t seed, bool opaque) {
  std::vector<uint32_t> px(size_t(w) * size_t(h));
  std::mt19937 rng(seed);
  for (auto& p : px) p = opaque ? (rng() | 0xff000000u) : rng();
  return px;
}

std::string Encode(const std::string& key, int w, int h, const std::vector<uint32_t>& px, bool opaque) {
  return RasterCache::Encode(key, w, h, px.data(), w * 4, opaque);
}

// Files that are not the raster of the key asked for, at the level of their bytes.
TEST(RasterCacheFile, OnlyAWholeRasterMadeForTheKeyIsTaken) {
  const std::string key = RasterCache::KeyFor("<svg/>", 96, 54);
  const auto px = Pixels(96, 54, 1, false);
  const std::string good = Encode(key, 96, 54, px, false);
  ASSERT_TRUE(RasterCache::Decode(good, key, 4096, 4096));
  auto flipped = px;
  for (int y = 0; y < 27; ++y)
    std::swap_ranges(flipped.begin() + y * 96, flipped.begin() + (y + 1) * 96, flipped.end() - (y + 1) * 96);
  std::string tornPixel = good;
  tornPixel[tornPixel.size() / 2] ^= 0x10;
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"cut short", good.substr(0, good.size() - 7)},
      {"one byte more", good + "x"},
      {"a changed pixel", tornPixel},
      {"rows upside down, header as it was", good.substr(0, good.size() - px.size() * 4) +
                                                 std::string(reinterpret_cast<const char*>(flipped.data()), px.size() * 4)},
      {"a 1 x 1 raster under the key", Encode(key, 1, 1, {0xff00ff00u}, true)},
      {"width and height swapped", Encode(key, 54, 96, px, false)},
      {"opaque flag on see-through pixels", Encode(key, 96, 54, px, true)},
      {"opaque flag off on opaque pixels", Encode(key, 96, 54, Pixels(96, 54, 2, true), false)},
      {"made for another picture", Encode(RasterCache::KeyFor("<svg></svg>", 96, 54), 96, 54, px, false)},
      {"made for another size", Encode(RasterCache::KeyFor("<svg/>", 90, 54), 90, 54, Pixels(90, 54, 3, false), false)},
      {"the old format", "PSR1" + good.substr(4)},
      {"a PNG", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) + std::string(100, 'x')},
  };
  for (auto& c : cases) EXPECT_FALSE(RasterCache::Decode(c.bytes, key, 4096, 4096)) << c.name;
  EXPECT_FALSE(RasterCache::Decode(good, key, 95, 4096)) << "larger than the renderer can hold";
}

// A scene of shipped pictures: an opaque background and three with see-through parts.
constexpr const char* kScene = R"({ "objects": [ { "id": "root", "name": "Root", "components": [ { "class": "LayoutRoot" } ], "children": [
  { "id": "bg", "name": "Bg", "components": [ { "class": "TextureWidget", "fields": { "texture": "bg/main_menu", "size": [1920, 1080] } } ] },
  { "id": "a", "name": "A", "components": [ { "class": "TextureWidget", "fields": { "texture": "ui/panel", "size": [900, 620] } } ] },
  { "id": "b", "name": "B", "position": [-500, 200], "components": [ { "class": "TextureWidget", "fields": { "texture": "ui/button_play", "size": [300, 300] } } ] },
  { "id": "c", "name": "C", "position": [500, -200], "components": [ { "class": "TextureWidget", "fields": { "texture": "ui/title", "size": [800, 300] } } ] } ] } ] })";

class RasterCacheFrames : public WorldTest {
 protected:
  RasterCacheFrames() {
    folder = TempFolder("raster_cache") + "/rasters";
    Load(kScene);
  }
  ~RasterCacheFrames() override { fs::remove_all(fs::path(folder).parent_path()); }

  // One start of the game: a new renderer on the cache folder draws the first frame.
  std::vector<uint32_t> Start(int* rasterised = nullptr) {
    Offscreen out;
    out.draw->SetRasterCache(folder);
    auto px = out.Frame(world);
    if (rasterised) *rasterised = out.draw->rasterisations();
    return px;
  }
  // The cache's files, largest first (the background is the largest).
  std::vector<fs::path> Files() {
    std::vector<fs::path> f;
    for (auto& e : fs::directory_iterator(folder)) f.push_back(e.path());
    std::sort(f.begin(), f.end(), [](auto& a, auto& b) { return fs::file_size(a) > fs::file_size(b); });
    return f;
  }
  static std::string KeyOf(const fs::path& p) { return p.stem().string(); }

  std::string folder;
};

TEST_F(RasterCacheFrames, AFrameFromTheCacheIsTheFrameOfAColdStartWhateverStandsInTheFolder) {
  int rasterised = 0;
  const auto cold = Start(&rasterised);
  ASSERT_EQ(rasterised, 4);
  auto files = Files();
  ASSERT_EQ(files.size(), 4u);
  const fs::path bg = files[0], panel = files[1];
  const std::string bgKey = KeyOf(bg), bgBytes = ReadFile(bg), panelBytes = ReadFile(panel);
  auto bgRaster = RasterCache::Decode(bgBytes, bgKey, 4096, 4096);
  ASSERT_TRUE(bgRaster && bgRaster->opaque && bgRaster->width == 1920 && bgRaster->height == 1080);
  auto panelRaster = RasterCache::Decode(panelBytes, KeyOf(panel), 4096, 4096);
  ASSERT_TRUE(panelRaster && !panelRaster->opaque);
  std::vector<uint32_t> bgPixels(bgRaster->pixels(), bgRaster->pixels() + 1920 * 1080);

  const auto warm = Start(&rasterised);
  EXPECT_EQ(rasterised, 0) << "every picture came from the cache";
  EXPECT_EQ(Differences(warm, cold), 0u);

  // The background's file is damaged, swapped or replaced in every way found so far.
  const std::vector<uint32_t> seeThrough = Pixels(1920, 1080, 5, false);
  auto write = [&](const std::string& bytes) {
    fs::remove(bg);
    WriteFile(bg, bytes);
  };
  struct Case {
    const char* name;
    std::function<void()> damage;
  } cases[] = {
      {"cut short", [&] { fs::resize_file(bg, fs::file_size(bg) - 100); }},
      {"rows upside down", [&] {
         std::vector<uint32_t> flipped(bgPixels.rbegin(), bgPixels.rend());
         write(bgBytes.substr(0, bgBytes.size() - flipped.size() * 4) +
               std::string(reinterpret_cast<const char*>(flipped.data()), flipped.size() * 4));
       }},
      {"a 1 x 1 raster under its key", [&] { write(RasterCache::Encode(bgKey, 1, 1, bgPixels.data(), 4, true)); }},
      {"width and height swapped", [&] { write(RasterCache::Encode(bgKey, 1080, 1920, bgPixels.data(), 1080 * 4, true)); }},
      {"opaque flag on a see-through raster",
       [&] { write(RasterCache::Encode(bgKey, 1920, 1080, seeThrough.data(), 1920 * 4, true)); }},
      {"another picture's raster under its name", [&] { write(panelBytes); }},
      {"a link to another picture's raster", [&] {
         fs::remove(bg);
         fs::create_symlink(panel, bg);
       }},
      {"a foreign file", [&] { write(std::string(5000, 'z')); }},
      {"a FIFO", [&] {
         fs::remove(bg);
         ASSERT_EQ(::mkfifo(bg.c_str(), 0644), 0);
       }},
      {"a folder", [&] {
         fs::remove(bg);
         fs::create_directory(bg);
       }},
      {"a sparse file of 1 GiB", [&] {
         fs::remove(bg);
         WriteFile(bg, "");
         fs::resize_file(bg, 1ull << 30);
       }},
  };

  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.damage();
    const auto frame = Start(&rasterised);
    EXPECT_EQ(Differences(frame, cold), 0u) << "pixels unlike the cold start";
    if (fs::is_directory(bg)) {
      fs::remove(bg);  // a folder is not removed for us; the next start writes the raster
      continue;
    }
    // The bad file was replaced by a good raster of its own; the linked file is untouched.
    EXPECT_EQ(fs::symlink_status(bg).type(), fs::file_type::regular);
    EXPECT_TRUE(RasterCache::Decode(ReadFile(bg), bgKey, 4096, 4096)) << "made again";
    EXPECT_EQ(ReadFile(panel), panelBytes);
    EXPECT_EQ(rasterised, 1) << "only the bad one is made again";
  }
  for (auto& e : fs::directory_iterator(folder)) EXPECT_EQ(e.path().extension(), ".raster") << e.path();
}

// A planted link where a temporary would go never leads a write into another file.
TEST_F(RasterCacheFrames, PlantedLinksAtTemporaryNamesAreNeverWrittenThrough) {
  fs::create_directories(folder);
  std::string victim = fs::path(folder).parent_path().string() + "/victim.txt";
  WriteFile(victim, "precious");
  // `<key>.part`, and every temporary name this process would try, for every picture of the scene.
  Offscreen probe;  // learns the keys: a cold start into a scratch folder
  std::string scratch = fs::path(folder).parent_path().string() + "/scratch";
  probe.draw->SetRasterCache(scratch);
  const auto cold = probe.Frame(world);
  for (auto& e : fs::directory_iterator(scratch)) {
    std::string name = e.path().filename().string();
    fs::create_symlink(victim, folder + "/" + name + ".part");
    for (int i = 0; i < 200; ++i)
      fs::create_symlink(victim, folder + "/" + name + "." + std::to_string(::getpid()) + "." + std::to_string(i) + ".part");
  }
  const auto frame = Start();
  EXPECT_EQ(Differences(frame, cold), 0u);
  EXPECT_EQ(ReadFile(victim), "precious");
  for (auto& e : fs::directory_iterator(folder))
    if (e.path().extension() == ".raster") {
      EXPECT_EQ(fs::symlink_status(e.path()).type(), fs::file_type::regular) << e.path();
    }
}

// Least recently used rasters go first, counted in the disk space they take; a sparse file does
// not count for its length.
TEST(RasterCacheCap, DropsWhatWasUsedLongestAgoAndCountsRealSizes) {
  std::string folder = TempFolder("raster_cap");
  const int side = 256;                        // 256 KiB a raster
  const uint64_t cap = 5 * (256 * 1024 + 8192);  // room for five, with their headers and last blocks
  auto px = Pixels(side, side, 9, true);
  auto key = [&](int i) { return RasterCache::KeyFor("picture " + std::to_string(i), side, side); };
  // A sparse file far over the cap stands in the folder: the cache must stay on and keep its cap.
  WriteFile(folder + "/" + key(99) + ".raster", "");
  fs::resize_file(folder + "/" + key(99) + ".raster", 4ull << 30);
  {
    RasterCache cache(folder, cap);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(cache.Write(key(i), side, side, px.data(), side * 4, true)) << i;
    EXPECT_FALSE(cache.Read(key(99), 4096, 4096)) << "the sparse file is no raster";
    ::usleep(20000);
    EXPECT_TRUE(cache.Read(key(0), 4096, 4096));  // 0 is used again: 1 is now the oldest
    for (int i = 5; i < 8; ++i) ASSERT_TRUE(cache.Write(key(i), side, side, px.data(), side * 4, true)) << i;
    EXPECT_LE(cache.bytesUsed(), cap);
  }
  RasterCache again(folder, cap);  // a later start counts what is on the disk
  EXPECT_LE(again.bytesUsed(), cap);
  std::vector<bool> kept;
  for (int i = 0; i < 8; ++i) kept.push_back(again.Read(key(i), 4096, 4096).has_value());
  EXPECT_EQ(kept, (std::vector<bool>{true, false, false, false, true, true, true, true}));
  fs::remove_all(folder);
}

TEST(RasterCacheFolder, LivesInTheUsersCacheFolder) {
  const char* savedXdg = std::getenv("XDG_CACHE_HOME");
  const char* savedHome = std::getenv("HOME");
  std::string xdg = savedXdg ? savedXdg : "", home = savedHome ? savedHome : "";
  struct Case {
    const char* xdg;  // nullptr: not set
    const char* home;
    const char* folder;
  } cases[] = {
      {"/var/cache/u", "/home/u", "/var/cache/u/princess-spa/rasters"},
      {nullptr, "/home/u", "/home/u/.cache/princess-spa/rasters"},
      {"relative/cache", "/home/u", "/home/u/.cache/princess-spa/rasters"},  // XDG: relative is ignored
      {nullptr, nullptr, ""},
  };
  for (auto& c : cases) {
    c.xdg ? ::setenv("XDG_CACHE_HOME", c.xdg, 1) : ::unsetenv("XDG_CACHE_HOME");
    c.home ? ::setenv("HOME", c.home, 1) : ::unsetenv("HOME");
    EXPECT_EQ(eng::sdl::DefaultRasterCacheFolder(), c.folder) << (c.xdg ? c.xdg : "-") << " " << (c.home ? c.home : "-");
  }
  savedXdg ? ::setenv("XDG_CACHE_HOME", xdg.c_str(), 1) : ::unsetenv("XDG_CACHE_HOME");
  savedHome ? ::setenv("HOME", home.c_str(), 1) : ::unsetenv("HOME");
}

}  // namespace
