// Pictures and clips too big for the game, in the installed data: a polyline of 200,000
// points, a PNG of 16384 x 16384, a sparse WAV of 4 GiB. Each is refused where it is looked up,
// with one line naming the file; what lies within the bounds still loads and draws.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "platform/contract/log.h"
#include "platform/services/resources.h"
#include "tests/reliability/run_game.h"
#include "tests/sdl/offscreen.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

std::string Polyline(int points) {
  std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="400" viewBox="0 0 400 400">)"
                    R"(<polyline fill="none" stroke="#c03060" stroke-width="3" points=")";
  for (int i = 0; i < points; ++i)
    svg += std::to_string(i % 397 + 1) + "," + std::to_string((i * 7919) % 397 + 1) + " ";
  return svg + R"("/></svg>)";
}

// The signature and header of a PNG of w x h pixels (the probe reads no further).
std::string PngHeader(uint32_t w, uint32_t h) {
  std::string b = "\x89PNG\r\n\x1a\n";
  b += std::string("\0\0\0\x0dIHDR", 8);
  for (uint32_t v : {w, h})
    for (int s = 24; s >= 0; s -= 8) b += char((v >> s) & 0xff);
  b += std::string("\x08\x06\0\0\0", 5);
  return b + std::string(4, '\0');
}

class BigPictures : public WorldTest {
 protected:
  BigPictures() {
    root_ = TempFolder("big_pictures");
    fs::create_directories(root_ + "/textures");
    fs::create_directories(root_ + "/audio");
    world.resources.SetRoot(root_);
  }
  ~BigPictures() override { fs::remove_all(root_); }
  std::string root_;
};

TEST_F(BigPictures, PicturesBeyondTheBoundsAreRefusedWithOneLineNamingTheFile) {
  struct Case {
    const char* name;
    std::string file;  // under textures/
    std::string bytes;
    const char* why;  // nullptr: loads
  } cases[] = {
      {"a polyline of 200,000 points", "points.svg", Polyline(200000), "numbers (points), more than 40000"},
      {"a polyline of 10,000 points", "fewer.svg", Polyline(10000), nullptr},
      {"a PNG of 16384 x 16384", "huge.png", PngHeader(16384, 16384), "is a PNG of 16384 x 16384 pixels, more than 4096 a side"},
      {"a PNG of 4097 x 10", "wide.png", PngHeader(4097, 10), "more than 4096 a side"},
      {"a PNG of 4096 x 4096", "square.png", PngHeader(4096, 4096), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(root_ + "/textures/" + c.file, c.bytes);
    eng::LogCapture log;
    auto texture = world.resources.LoadTexture(c.file.substr(0, c.file.size() - 4));
    auto warnings = log.Texts(eng::LogLevel::Warning);
    if (!c.why) {
      EXPECT_NE(texture, nullptr);
      EXPECT_TRUE(warnings.empty());
      continue;
    }
    EXPECT_EQ(texture, nullptr);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Picture '" + root_ + "/textures/" + c.file + "' "), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(c.why), std::string::npos) << warnings[0];
  }
}

// The most points the loader takes still draw in moments.
TEST_F(BigPictures, AnSvgAtTheBoundDrawsQuickly) {
  WriteFile(root_ + "/textures/edge.svg", Polyline(int(eng::kMaxSvgNumbers / 2) - 20));
  Load(R"({ "objects": [ { "name": "Root", "components": [ { "class": "LayoutRoot" } ], "children": [
      { "name": "Edge", "components": [ { "class": "TextureWidget", "fields": { "texture": "edge", "size": [800, 800] } } ] } ] } ] })");
  Offscreen out;
  auto start = std::chrono::steady_clock::now();
  out.Frame(world);
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 5.0);
  EXPECT_EQ(out.draw->rasterisations(), 1);
}

TEST_F(BigPictures, ASparseClipOf4GiBIsRefusedWithOneLine) {
  const std::string file = root_ + "/audio/long.wav";
  {
    std::ofstream out(file, std::ios::binary);
    out << "RIFF" << std::string(4, '\xff') << "WAVEfmt " << std::string("\x10\0\0\0\x01\0\x02\0\x44\xac\0\0\x10\xb1\x02\0\x04\0\x10\0", 20)
        << "data" << std::string(4, '\xff');
  }
  fs::resize_file(file, 4ull << 30);
  eng::LogCapture log;
  EXPECT_EQ(world.resources.LoadClip("long"), nullptr);
  auto warnings = log.Texts(eng::LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0], "Sound '" + file + "' is larger than 33554432 bytes; it is not played.");
  // A clip within the bound loads, with its length.
  fs::resize_file(file, 1 << 20);
  eng::ResourceLoader fresh(root_);
  auto clip = fresh.LoadClip("long");
  ASSERT_NE(clip, nullptr);
  EXPECT_GT(clip->seconds, 0);
}

}  // namespace
