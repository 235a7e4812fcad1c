// The rasters made at build time: which one serves a drawn size, that a damaged index or
// raster file serves nothing rather than the wrong pixels, and that the renderer draws a
// picture from its pre-made raster with the pixels it would have rasterised.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zstd.h>

#include <filesystem>
#include <fstream>
#include <functional>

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

// An index line for the raster of picture `hash` asked for at w x h, of these pixels (as the
// build writes it: the file named by the key, the pixels' checksum under that key).
// `sumFor`: the picture whose key the checksum is made under, when not this one.
std::string Line(uint64_t hash, int w, int h, bool opaque, const std::vector<uint32_t>& px = {}, uint64_t sumFor = 0) {
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  const std::string key = std::string(hex) + "-" + std::to_string(w) + "x" + std::to_string(h);
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(sumFor ? sumFor : hash));
  const std::string sumKey = std::string(hex) + key.substr(16);
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  char sum[17];
  std::snprintf(sum, sizeof sum, "%016llx",
                static_cast<unsigned long long>(px.empty() ? 0 : eng::sdl::RowsChecksum(sumKey, px.data(), w, h, w * 4)));
  return std::string(hex) + " " + std::to_string(w) + " " + std::to_string(h) + " " + (opaque ? "1" : "0") + " " + key +
         ".zst " + sum + " 0 0 " + std::to_string(w) + " " + std::to_string(h) + "\n";
}
std::string FileOf(uint64_t hash, int w, int h) {
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return std::string(hex) + "-" + std::to_string(w) + "x" + std::to_string(h) + ".zst";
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
const std::string kIndex = "# hash width height opaque file checksum\n" + Line(0xaa, 600, 300, true) +
                           Line(0xaa, 400, 200, false) + Line(0xbb, 100, 100, false);

TEST_F(PremadeFolder, TheClosestSizeWithinTheRatiosServes) {
  Index(kIndex);
  PremadeRasters premade;
  ASSERT_TRUE(premade.Open(dir_.string()));
  struct Case {
    uint64_t hash;
    int w, h;
    const char* file;  // nullptr: none serves
  } cases[] = {
      {0xaa, 600, 300, "00000000000000aa-600x300.zst"},   // exact
      {0xaa, 400, 200, "00000000000000aa-400x200.zst"},
      {0xaa, 520, 260, "00000000000000aa-600x300.zst"},   // nearer 600 than 400 on a log scale
      {0xaa, 470, 235, "00000000000000aa-400x200.zst"},
      {0xaa, 720, 300, "00000000000000aa-600x300.zst"},   // the wider ratio decides: 1.2 still serves
      {0xaa, 721, 300, nullptr},       // just past the grow limit of the biggest
      {0xaa, 199, 99, nullptr},        // below half of the smallest
      {0xbb, 50, 50, "00000000000000bb-100x100.zst"},
      {0xbb, 120, 10, "00000000000000bb-100x100.zst"},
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
      "00000000000000aa 0 300 1 00000000000000aa-600x300.zst 0000000000000001 0 0 600 300\n",     // no width
      "00000000000000aa 600 300 1 ../00000000000000aa-600x300.zst 0000000000000001 0 0 600 300\n",  // outside the folder
      "aa 600 300 1 aa-600x300.zst 0000000000000001 0 0 600 300\n",                           // a short hash
      "zzzzzzzzzzzzzzzz 600 300 1 zzzzzzzzzzzzzzzz-600x300.zst 0000000000000001 0 0 600 300\n",  // not hex
      "00000000000000aa 600 300 1 00000000000000aa-600x300.zst 0 0 600 300\n",                  // no checksum
      "00000000000000aa 600 300 1 00000000000000aa-600x300.zst 12 0 0 600 300\n",               // a short checksum
      "00000000000000aa 600 300 1 00000000000000aa-600x300.zst 0000000000000001 0 0 600 300 x\n",  // more after it
      "00000000000000aa 600 300 2 00000000000000aa-600x300.zst 0000000000000001 0 0 600 300\n",  // opaque neither 0 nor 1
      "00000000000000aa 600 300 1 00000000000000bb-600x300.zst 0000000000000001 0 0 600 300\n",  // another picture's file
      "00000000000000aa 600 300 1 a_big.zst 0000000000000001 0 0 600 300\n",                    // not named by its key
      "00000000000000aa 99999 300 1 00000000000000aa-99999x300.zst 0000000000000001 0 0 99999 300\n",  // wider than any raster
      "00000000000000aa 600 300 1 00000000000000aa-600x300.zst 0000000000000001\n",             // no kept box
      "00000000000000aa 600 300 1 00000000000000aa-600x300.zst 0000000000000001 0 0 600\n",     // a kept box cut short
      "00000000000000aa 600 300 1 00000000000000aa-600x300.zst 0000000000000001 1 0 600 300\n",  // kept beyond the right
      "00000000000000aa 600 300 1 00000000000000aa-600x300.zst 0000000000000001 0 299 600 2\n",  // kept beyond the bottom
      "00000000000000aa 600 300 1 00000000000000aa-600x300.zst 0000000000000001 -1 0 10 10\n",   // kept before the left
      "00000000000000aa 600 300 1 00000000000000aa-600x300.zst 0000000000000001 5 5 0 10\n",     // nothing kept
  };
  for (const char* line : damaged) {
    SCOPED_TRACE(line);
    Index(kIndex + line);
    PremadeRasters premade;
    EXPECT_FALSE(premade.Open(dir_.string()));
    EXPECT_TRUE(premade.empty());
    EXPECT_EQ(premade.Find(0xbb, 100, 100, kShrink, kGrow), nullptr);
  }
  PremadeRasters none;
  EXPECT_FALSE(none.Open((dir_ / "missing").string()));
}

// The index is read as every file: a FIFO in its place does not block the start, a link to
// /dev/zero does not fill the memory.
TEST_F(PremadeFolder, AnIndexThatIsNotAFileServesNothingAtOnce) {
  const fs::path index = dir_ / "index.txt";
  struct Case {
    const char* what;
    std::function<void()> make;
  } cases[] = {
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(index.c_str(), 0644), 0); }},
      {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", index); }},
      {"a folder", [&] { fs::create_directory(index); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(index);
    c.make();
    PremadeRasters premade;
    EXPECT_FALSE(premade.Open(dir_.string()));
    EXPECT_TRUE(premade.empty());
  }
}

TEST_F(PremadeFolder, PixelsLoadOnlyFromAWholeRasterOfTheIndexedSize) {
  const std::vector<uint32_t> px = {1, 2, 3, 4, 5, 6, 7, 0xff000000u};
  const std::vector<uint32_t> other = {1, 2, 3, 4, 5, 6, 8, 0xff000000u};  // another picture, one pixel apart
  const std::vector<uint32_t> solid(8, 0xff102030u);
  std::string packed = PackFrames(px.data(), {px.size() * 4});
  struct Case {
    const char* what;
    std::string index;
    std::string file;  // the bytes of the raster's file; "-": none
    bool loads;
    uint64_t hash = 0xbb;
  } cases[] = {
      {"whole", Line(0xbb, 4, 2, false, px), packed, true},
      {"of another size", Line(0xbb, 4, 3, false), packed, false},
      {"no file", Line(0xbb, 4, 2, false, px), "-", false},
      {"cut short", Line(0xbb, 4, 2, false, px), packed.substr(0, packed.size() - 3), false},
      {"another picture's pixels", Line(0xbb, 4, 2, false, other), packed, false},
      {"checked under another picture's key", Line(0xbc, 4, 2, false, px, 0xbb), packed, false, 0xbc},
      {"flagged opaque", Line(0xbb, 4, 2, true, px), packed, false},
      {"opaque pixels flagged not opaque", Line(0xbb, 4, 2, false, solid), PackFrames(solid.data(), {32}), false},
      {"opaque pixels flagged opaque", Line(0xbb, 4, 2, true, solid), PackFrames(solid.data(), {32}), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    Index(c.index);
    const size_t nameAt = c.index.rfind(' ', c.index.find(".zst")) + 1;
    const std::string name = c.index.substr(nameAt, c.index.find(".zst") + 4 - nameAt);
    if (c.file != "-") std::ofstream(dir_ / name, std::ios::binary).write(c.file.data(), std::streamsize(c.file.size()));
    PremadeRasters premade;
    ASSERT_TRUE(premade.Open(dir_.string()));
    const PremadeRasters::Raster* r = premade.Find(c.hash, 4, 2, kShrink, kGrow);
    ASSERT_NE(r, nullptr);
    std::vector<uint32_t> got;
    EXPECT_EQ(premade.Load(*r, got), c.loads);
    if (c.loads) {
      EXPECT_EQ(got, c.what[0] == 'w' ? px : solid);
    }
    std::vector<PremadeRasters::Unpack> jobs{{r, got.data(), 16}};
    premade.LoadAllInto(jobs, 2);
    EXPECT_EQ(jobs[0].ok, c.loads);
  }
}

// Unpacked straight into a texture's rows: each row lands at its pitch, the bytes between rows
// stay as they were, and rows too short for the raster are refused.
TEST_F(PremadeFolder, PixelsUnpackIntoRowsAtTheirPitch) {
  const std::vector<uint32_t> px = {1, 2, 3, 4, 5, 0xff000000u};
  Index(Line(0xbb, 3, 2, false, px));
  Raster(FileOf(0xbb, 3, 2), px);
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
    index += Line(i + 1, kW, kH, false, px);
    std::vector<uint32_t> longer = px;
    longer.resize(px.size() + row, 0xff000000u);  // room for "a row too many"
    Bands(FileOf(i + 1, kW, kH), longer, cases[i].bands);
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
  char sum[17];
  std::snprintf(sum, sizeof sum, "%016llx",
                static_cast<unsigned long long>(
                    eng::sdl::RowsChecksum(key, raster->pixels(), raster->width, raster->height, int(rowBytes))));
  std::ofstream(fs::path(premadeDir) / "index.txt") << key.substr(0, 16) << " " << raster->width << " " << raster->height
                                                    << " " << (raster->opaque ? 1 : 0) << " " << key << ".zst " << sum
                                                    << " 0 0 " << raster->width << " " << raster->height << "\n";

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

// Two pictures of one size with their pre-made rasters swapped, changed by a pixel or wrongly
// flagged: each frame equals the cold frame (rasterised from the SVGs) and only the pictures
// whose rasters were refused are rasterised.
TEST_F(PremadeDrawing, SwappedOrChangedRastersAreRefusedAndTheFrameEqualsTheColdOne) {
  WriteFile(root_ + "/assets/textures/box.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 10 10">)"
            R"(<rect x="2" y="2" width="6" height="6" fill="#40a060" fill-opacity="0.8"/></svg>)");
  Load(R"({ "objects": [ { "name": "Root2", "components": [ { "class": "LayoutRoot" } ], "children": [
      { "name": "Box", "position": [-300, 100], "components": [ { "class": "TextureWidget", "fields": { "texture": "box", "size": [240, 240] } } ] } ] } ] })");
  const std::string cache = root_ + "/cache2", premadeDir = root_ + "/premade2";
  std::vector<uint32_t> cold;
  {
    Offscreen out;
    out.draw->SetRasterCache(cache);
    cold = out.Frame(world);
    ASSERT_EQ(out.draw->rasterisations(), 2);
  }
  struct Made {
    std::string key;
    int w, h;
    bool opaque;
    std::vector<uint32_t> px;
  };
  std::vector<Made> made;
  for (auto& e : fs::directory_iterator(cache)) {
    if (e.path().extension() != ".raster") continue;
    auto raster = eng::sdl::RasterCache::Decode(ReadFile(e.path().string()), e.path().stem().string(), 4096, 4096);
    ASSERT_TRUE(raster);
    made.push_back({e.path().stem().string(), raster->width, raster->height, raster->opaque,
                    std::vector<uint32_t>(raster->pixels(), raster->pixels() + size_t(raster->width) * size_t(raster->height))});
  }
  ASSERT_EQ(made.size(), 2u);
  ASSERT_EQ(made[0].w, made[1].w);
  ASSERT_EQ(made[0].h, made[1].h);
  ASSERT_NE(made[0].px, made[1].px);
  // Writes both rasters as the build does: `pixels(i)` into picture i's file, `flag(i)` in its line.
  auto pack = [&](const std::function<const std::vector<uint32_t>&(size_t)>& pixels, const std::function<bool(size_t)>& flag) {
    fs::remove_all(premadeDir);
    fs::create_directories(premadeDir);
    std::string index;
    for (size_t i = 0; i < made.size(); ++i) {
      const Made& m = made[i];
      char sum[17];
      std::snprintf(sum, sizeof sum, "%016llx",
                    static_cast<unsigned long long>(eng::sdl::RowsChecksum(m.key, m.px.data(), m.w, m.h, m.w * 4)));
      index += m.key.substr(0, 16) + " " + std::to_string(m.w) + " " + std::to_string(m.h) + " " + (flag(i) ? "1" : "0") +
               " " + m.key + ".zst " + sum + " 0 0 " + std::to_string(m.w) + " " + std::to_string(m.h) + "\n";
      const std::string file = PackFrames(pixels(i).data(), {pixels(i).size() * 4});
      std::ofstream(fs::path(premadeDir) / (m.key + ".zst"), std::ios::binary).write(file.data(), std::streamsize(file.size()));
    }
    WriteFile(premadeDir + "/index.txt", index);
  };
  std::vector<uint32_t> changed = made[1].px;
  changed[changed.size() / 2 + 120] ^= 0x00010000u;
  struct Case {
    const char* what;
    std::function<const std::vector<uint32_t>&(size_t)> pixels;
    std::function<bool(size_t)> flag;
    int rasterisations;
  } cases[] = {
      {"as made", [&](size_t i) -> const std::vector<uint32_t>& { return made[i].px; }, [&](size_t i) { return made[i].opaque; }, 0},
      {"swapped", [&](size_t i) -> const std::vector<uint32_t>& { return made[1 - i].px; }, [&](size_t i) { return made[i].opaque; }, 2},
      {"one changed by a pixel", [&](size_t i) -> const std::vector<uint32_t>& { return i == 1 ? changed : made[i].px; },
       [&](size_t i) { return made[i].opaque; }, 1},
      {"one flagged opaque", [&](size_t i) -> const std::vector<uint32_t>& { return made[i].px; },
       [&](size_t i) { return i == 0 ? true : made[i].opaque; }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pack(c.pixels, c.flag);
    Offscreen out;
    out.draw->SetPremadeRasters(premadeDir);
    EXPECT_EQ(Differences(out.Frame(world), cold), 0u);
    EXPECT_EQ(out.draw->rasterisations(), c.rasterisations);
  }
}

}  // namespace
