// The rasters made at build time: which one serves a drawn size, that a damaged index or
// raster file serves nothing rather than the wrong pixels, and that the renderer draws a
// picture from its pre-made raster with the pixels it would have rasterised.
#include <gtest/gtest.h>
#include <unistd.h>
#include <zstd.h>

#include <filesystem>
#include <fstream>

#include "platform/sdl/premade_rasters.h"
#include "platform/sdl/raster_cache.h"
#include "tests/reliability/run_game.h"
#include "tests/sdl/offscreen.h"

using eng::sdl::PremadeRasters;
using namespace testing_support;
namespace fs = std::filesystem;

namespace {

constexpr float kShrink = 0.5f, kGrow = 1.2f;  // as the renderer asks

// Bytes packed as zstd frames one after the other, of these many bytes each.
std::string PackFrames(const void* data, const std::vector<size_t>& bytesEach) {
  std::string file;
  const char* at = static_cast<const char*>(data);
  for (size_t n : bytesEach) {
    std::string packed(ZSTD_compressBound(n), '\0');
    size_t got = ZSTD_compress(packed.data(), packed.size(), at, n, 3);
    EXPECT_FALSE(ZSTD_isError(got));
    if (ZSTD_isError(got)) return {};
    file.append(packed.data(), got);
    at += n;
  }
  return file;
}

class PremadeFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("premade_test_" + std::to_string(getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  void Index(const std::string& text) { std::ofstream(dir_ / "index.txt") << text; }
  void Raster(const std::string& name, const std::vector<uint32_t>& px) { Bands(name, px, {px.size()}); }
  // Packed as zstd frames one after the other, of these many pixels each.
  void Bands(const std::string& name, const std::vector<uint32_t>& px, const std::vector<size_t>& pixels) {
    std::vector<size_t> bytes;
    for (size_t n : pixels) bytes.push_back(n * 4);
    const std::string file = PackFrames(px.data(), bytes);
    std::ofstream(dir_ / name, std::ios::binary).write(file.data(), static_cast<std::streamsize>(file.size()));
  }
  fs::path dir_;
};

// One picture made at the two layout sizes (1920 x 1080 and 1280 x 720), another at one.
const char* kIndex =
    "# hash width height opaque file\n"
    "00000000000000aa 600 300 1 a_big.zst\n"
    "00000000000000aa 400 200 0 a_small.zst\n"
    "00000000000000bb 100 100 0 b.zst\n";

TEST_F(PremadeFolder, TheClosestSizeWithinTheRatiosServes) {
  Index(kIndex);
  PremadeRasters premade;
  ASSERT_TRUE(premade.Open(dir_.string()));
  struct Case {
    uint64_t hash;
    int w, h;
    const char* file;  // nullptr: none serves
  } cases[] = {
      {0xaa, 600, 300, "a_big.zst"},   // exact
      {0xaa, 400, 200, "a_small.zst"},
      {0xaa, 520, 260, "a_big.zst"},   // nearer 600 than 400 on a log scale
      {0xaa, 470, 235, "a_small.zst"},
      {0xaa, 720, 300, "a_big.zst"},   // the wider ratio decides: 1.2 still serves
      {0xaa, 721, 300, nullptr},       // just past the grow limit of the biggest
      {0xaa, 199, 99, nullptr},        // below half of the smallest
      {0xbb, 50, 50, "b.zst"},
      {0xbb, 120, 10, "b.zst"},
      {0xcc, 100, 100, nullptr},       // a picture not made ahead (an edited one)
  };
  for (const Case& c : cases) {
    const PremadeRasters::Raster* r = premade.Find(c.hash, c.w, c.h, kShrink, kGrow);
    SCOPED_TRACE(std::to_string(c.hash) + " " + std::to_string(c.w) + "x" + std::to_string(c.h));
    if (!c.file) {
      EXPECT_EQ(r, nullptr);
    } else {
      ASSERT_NE(r, nullptr);
      EXPECT_EQ(r->file, c.file);
    }
  }
  EXPECT_TRUE(premade.Find(0xaa, 600, 300, kShrink, kGrow)->opaque);
  EXPECT_FALSE(premade.Find(0xaa, 400, 200, kShrink, kGrow)->opaque);
}

TEST_F(PremadeFolder, ADamagedIndexServesNothing) {
  const char* damaged[] = {
      "00000000000000aa 600 300 1\n",                // no file name
      "00000000000000aa 0 300 1 a.zst\n",            // no width
      "00000000000000aa 600 300 1 ../a.zst\n",       // outside the folder
      "aa 600 300 1 a.zst\n",                        // a short hash
      "zzzzzzzzzzzzzzzz 600 300 1 a.zst\n",          // not hex
  };
  for (const char* line : damaged) {
    SCOPED_TRACE(line);
    Index(std::string(kIndex) + line);
    PremadeRasters premade;
    EXPECT_FALSE(premade.Open(dir_.string()));
    EXPECT_TRUE(premade.empty());
    EXPECT_EQ(premade.Find(0xbb, 100, 100, kShrink, kGrow), nullptr);
  }
  PremadeRasters none;
  EXPECT_FALSE(none.Open((dir_ / "missing").string()));
}

TEST_F(PremadeFolder, PixelsLoadOnlyFromAWholeRasterOfTheIndexedSize) {
  Index("00000000000000bb 4 2 0 b.zst\n00000000000000cc 4 3 0 b.zst\n00000000000000dd 4 2 0 gone.zst\n");
  std::vector<uint32_t> px = {1, 2, 3, 4, 5, 6, 7, 0xff000000u};
  Raster("b.zst", px);
  PremadeRasters premade;
  ASSERT_TRUE(premade.Open(dir_.string()));
  std::vector<uint32_t> got;
  ASSERT_TRUE(premade.Load(*premade.Find(0xbb, 4, 2, kShrink, kGrow), got));
  EXPECT_EQ(got, px);
  EXPECT_FALSE(premade.Load(*premade.Find(0xcc, 4, 3, kShrink, kGrow), got));  // another size
  EXPECT_FALSE(premade.Load(*premade.Find(0xdd, 4, 2, kShrink, kGrow), got));  // no file
  // Cut short.
  std::string bytes;
  {
    std::ifstream in(dir_ / "b.zst", std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  std::ofstream(dir_ / "b.zst", std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size() - 3));
  EXPECT_FALSE(premade.Load(*premade.Find(0xbb, 4, 2, kShrink, kGrow), got));
}

// Unpacked straight into a texture's rows: each row lands at its pitch, the bytes between rows
// stay as they were, and rows too short for the raster are refused.
TEST_F(PremadeFolder, PixelsUnpackIntoRowsAtTheirPitch) {
  Index("00000000000000bb 3 2 0 b.zst\n");
  const std::vector<uint32_t> px = {1, 2, 3, 4, 5, 0xff000000u};
  Raster("b.zst", px);
  PremadeRasters premade;
  ASSERT_TRUE(premade.Open(dir_.string()));
  const PremadeRasters::Raster& r = *premade.Find(0xbb, 3, 2, kShrink, kGrow);
  constexpr uint32_t kUntouched = 0xdeadbeef;
  for (int extra : {0, 2}) {
    SCOPED_TRACE(extra);
    const int stride = 3 + extra;
    std::vector<uint32_t> rows(size_t(stride) * 2, kUntouched);
    ASSERT_TRUE(premade.LoadInto(r, rows.data(), stride * 4));
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < stride; ++x)
        EXPECT_EQ(rows[size_t(y * stride + x)], x < 3 ? px[size_t(y * 3 + x)] : kUntouched) << x << "," << y;
  }
  std::vector<uint32_t> rows(6);
  EXPECT_FALSE(premade.LoadInto(r, rows.data(), 2 * 4));
}

// A big raster comes in bands of whole rows, which unpack on several threads with the other
// rasters of a frame: the same pixels and shown box as a raster in one piece, and a file whose
// bands are not whole rows, or do not cover the raster, unpacks nothing.
TEST_F(PremadeFolder, BandsUnpackTogetherOnThreadsAndOnlyWhenTheyCoverTheRaster) {
  constexpr int kW = 8, kH = 6;
  std::vector<uint32_t> px(kW * kH, 0);
  for (int y = 1; y < 5; ++y)
    for (int x = 2; x < 7; ++x) px[size_t(y * kW + x)] = 0x80000000u | uint32_t(y * 16 + x);
  const size_t row = kW;
  struct Case {
    const char* what;
    std::vector<size_t> bands;  // pixels a frame
    bool whole;
  } cases[] = {
      {"one piece", {row * kH}, true},
      {"bands of two rows", {row * 2, row * 2, row * 2}, true},
      {"uneven bands", {row, row * 4, row}, true},
      {"a band ends inside a row", {row * 2 + 3, row * 4 - 3}, false},
      {"a row short", {row * 2, row * 3}, false},
      {"a row too many", {row * 4, row * 2, row}, false},
  };
  std::string index;
  for (size_t i = 0; i < std::size(cases); ++i) {
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016zx", i + 1);
    index += std::string(hash) + " " + std::to_string(kW) + " " + std::to_string(kH) + " 0 r" + std::to_string(i) + ".zst\n";
    std::vector<uint32_t> longer = px;
    longer.resize(px.size() + row, 0xff000000u);  // room for "a row too many"
    Bands("r" + std::to_string(i) + ".zst", longer, cases[i].bands);
  }
  Index(index);
  PremadeRasters premade;
  ASSERT_TRUE(premade.Open(dir_.string()));
  std::vector<std::vector<uint32_t>> rows(std::size(cases), std::vector<uint32_t>(px.size(), 0xdeadbeef));
  std::vector<PremadeRasters::Unpack> jobs;
  for (size_t i = 0; i < std::size(cases); ++i)
    jobs.push_back({premade.Find(i + 1, kW, kH, kShrink, kGrow), rows[i].data(), kW * 4});
  premade.LoadAllInto(jobs, 4);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_EQ(jobs[i].ok, cases[i].whole);
    std::vector<uint32_t> one;
    EXPECT_EQ(premade.Load(*jobs[i].raster, one), cases[i].whole);  // the same on one thread
    if (!cases[i].whole) continue;
    EXPECT_EQ(rows[i], px);
    EXPECT_EQ(one, px);
    EXPECT_EQ(jobs[i].shown.x, 2);
    EXPECT_EQ(jobs[i].shown.y, 1);
    EXPECT_EQ(jobs[i].shown.w, 5);
    EXPECT_EQ(jobs[i].shown.h, 4);
  }
}

// A round, half-transparent picture: its edges show any pixel that differs.
constexpr const char* kDotSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 10 10">)"
    R"(<circle cx="5" cy="5" r="4" fill="#d04070" fill-opacity="0.7"/><rect x="1" y="1" width="3" height="2" fill="#3070d0"/></svg>)";

class PremadeDrawing : public WorldTest {
 protected:
  PremadeDrawing() {
    root_ = TempFolder("premade_drawing");
    fs::create_directories(root_ + "/assets/textures");
    WriteFile(root_ + "/assets/textures/dot.svg", kDotSvg);
    world.resources.SetRoot(root_ + "/assets");
    Load(R"({ "objects": [ { "id": "root", "name": "Root", "components": [ { "class": "LayoutRoot" } ], "children": [
      { "id": "d", "name": "Dot", "position": [130, -70], "components": [ { "class": "TextureWidget", "fields": { "texture": "dot", "size": [240, 240] } } ] } ] } ] })");
  }
  ~PremadeDrawing() override { fs::remove_all(root_); }
  std::string root_;
};

TEST_F(PremadeDrawing, APremadeRasterDrawsTheRasterisedPixelsAndADamagedOneIsRasterisedAgain) {
  // The picture rasterised, its raster kept in a cache folder...
  const std::string cache = root_ + "/cache", premadeDir = root_ + "/premade";
  std::vector<uint32_t> rasterised;
  {
    Offscreen out;
    ASSERT_TRUE(out.ok());
    out.draw->SetRasterCache(cache);
    rasterised = out.Frame(world);
    ASSERT_EQ(out.draw->rasterisations(), 1);
  }
  // ...and packed as the build packs it.
  fs::create_directories(premadeDir);
  fs::path kept;
  for (auto& e : fs::directory_iterator(cache))
    if (e.path().extension() == ".raster") kept = e.path();
  ASSERT_FALSE(kept.empty());
  std::string bytes;
  {
    std::ifstream in(kept, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  const std::string key = kept.stem().string();
  auto raster = eng::sdl::RasterCache::Decode(bytes, key, 4096, 4096);
  ASSERT_TRUE(raster);
  const size_t rowBytes = 4ull * size_t(raster->width), size = rowBytes * size_t(raster->height);
  const std::string packed = PackFrames(raster->pixels(), {size});
  const size_t n = packed.size();
  // The same in bands of 50 rows, as the build packs a big raster.
  std::vector<size_t> bands;
  for (int y = 0; y < raster->height; y += 50) bands.push_back(rowBytes * size_t(std::min(50, raster->height - y)));
  const std::string banded = PackFrames(raster->pixels(), bands);
  ASSERT_GT(raster->height, 100);
  std::ofstream(fs::path(premadeDir) / (key + ".zst"), std::ios::binary).write(packed.data(), std::streamsize(n));
  std::ofstream(fs::path(premadeDir) / "index.txt") << key.substr(0, 16) << " " << raster->width << " " << raster->height
                                                    << " " << (raster->opaque ? 1 : 0) << " " << key << ".zst\n";

  struct Case {
    const char* what;
    const std::string& file;
    size_t keepBytes;  // of the packed file
    int rasterisations;
  };
  for (const Case& c : {Case{"whole: copied, not rasterised", packed, n, 0},
                        Case{"in bands: copied, not rasterised", banded, banded.size(), 0},
                        Case{"cut short: rasterised instead", packed, n / 2, 1},
                        Case{"in bands, cut short: rasterised instead", banded, banded.size() / 2, 1}}) {
    SCOPED_TRACE(c.what);
    std::ofstream(fs::path(premadeDir) / (key + ".zst"), std::ios::binary | std::ios::trunc)
        .write(c.file.data(), std::streamsize(c.keepBytes));
    Offscreen out;
    out.draw->SetPremadeRasters(premadeDir);
    EXPECT_EQ(Differences(out.Frame(world), rasterised), 0u);
    EXPECT_EQ(out.draw->rasterisations(), c.rasterisations);
    // Its texture's pixels are known: it is copied straight into the output, not through SDL.
    EXPECT_GT(out.draw->directCopies(), 0);
  }
}

}  // namespace
