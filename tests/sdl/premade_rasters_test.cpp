// The rasters made at build time: which one serves a drawn size, and that a damaged index or
// raster file serves nothing rather than the wrong pixels.
#include <gtest/gtest.h>
#include <unistd.h>
#include <zstd.h>

#include <filesystem>
#include <fstream>

#include "platform/sdl/premade_rasters.h"

using eng::sdl::PremadeRasters;
namespace fs = std::filesystem;

namespace {

constexpr float kShrink = 0.5f, kGrow = 1.2f;  // as the renderer asks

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
  void Raster(const std::string& name, const std::vector<uint32_t>& px) {
    std::string packed(ZSTD_compressBound(px.size() * 4), '\0');
    size_t n = ZSTD_compress(packed.data(), packed.size(), px.data(), px.size() * 4, 3);
    ASSERT_FALSE(ZSTD_isError(n));
    std::ofstream(dir_ / name, std::ios::binary).write(packed.data(), static_cast<std::streamsize>(n));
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

}  // namespace
