// The end screen's photo through the real binary, after the whole road of a game: a 1920 x 1080
// PNG in "<pictures>/Princess Spa & Dress Up/" named by date and time, showing what the screen
// showed at the tap (less the buttons), whatever the window's size; and when the folder cannot
// be made, is read-only or full, the game says so, leaves no file behind and plays on.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "tests/fixture.h"
#include "tests/gate/gate_script.h"
#include "tests/photo/png_pixels.h"
#include "tests/reliability/run_game.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

constexpr const char* kFolder = "Princess Spa & Dress Up";
std::string Camera() { return PlaceWords("endButtons", {"CameraButton"}); }
std::string PlayAgain() { return PlaceWords("endButtons", {"PlayAgain"}); }

// The road of tests/e2e/road.txt up to the end panel, without its screenshots.
std::string RoadToTheEndPanel() {
  std::ifstream in(SOURCE_DIR "/tests/e2e/road.txt");
  std::string out;
  for (std::string line; std::getline(in, line);) {
    if (line.find("13_end_panel") != std::string::npos) break;
    if (line.rfind("screenshot ", 0) != 0) out += line + "\n";
  }
  return out;
}

std::vector<fs::path> Photos(const std::string& folder) {
  std::vector<fs::path> out;
  std::error_code ec;
  for (auto& e : fs::directory_iterator(folder, ec)) out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

class PhotoRun : public testing::Test {
 protected:
  void SetUp() override {
    if (GameBinary().empty()) GTEST_SKIP() << "princess-spa is not built";
    dir = TempFolder(testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void TearDown() override {
    for (auto& m : mounts) ::umount2(m.c_str(), MNT_DETACH);
    ::unsetenv("XDG_PICTURES_DIR");
    if (!dir.empty()) fs::remove_all(dir);
  }
  GameRun Play(const std::string& pictures, const std::string& afterTheRoad, std::vector<std::string> extra = {}) {
    ::setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
    WriteFile(dir + "/script.txt", RoadToTheEndPanel() + afterTheRoad + "quit\n");
    std::vector<std::string> args{"--headless", "--settings", dir + "/settings.txt", "--replay", dir + "/script.txt"};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunGame(args, dir);
  }
  // A small tmpfs at `path`; false when this machine does not let the test mount one.
  bool Mount(const std::string& path, unsigned long flags, const char* options) {
    fs::create_directories(path);
    if (::mount("tmpfs", path.c_str(), "tmpfs", flags, options) != 0) return false;
    mounts.push_back(path);
    return true;
  }
  std::string dir;
  std::vector<std::string> mounts;
};

// The photo taken at the release of a tap: the screenshot is of the frame before it, the one the
// child saw, which is the state the photo is drawn from.
std::string PhotoWithScreenshot(const std::string& shot) {
  return "press -1 " + Camera() + "\nscreenshot " + shot + "\nwait 0.0167\nrelease -1 " + Camera() + "\n";
}

struct Window {
  const char* name;
  std::vector<std::string> args;
  int scale;  // photo pixels per screenshot pixel
};
class PhotoWindow : public PhotoRun, public testing::WithParamInterface<Window> {};

TEST_P(PhotoWindow, APngOfTheFramedGirlAtFullSizeUnderANewName) {
  const std::string pictures = dir + "/Pictures";  // not there yet: the game makes it
  GameRun run = Play(pictures, PhotoWithScreenshot(dir + "/moment.png") + "wait 3\ntap " + Camera() + "\nwait 1\n",
                     GetParam().args);
  ASSERT_TRUE(run.exited && run.status == 0) << run.err.substr(run.err.size() > 3000 ? run.err.size() - 3000 : 0);
  // Both photos, in the order taken (headless, they often fall in the same second: "-2").
  std::vector<fs::path> photos;
  std::istringstream log(run.err);
  for (std::string line; std::getline(log, line);)
    if (line.rfind("Photo saved: ", 0) == 0) photos.push_back(line.substr(13));
  ASSERT_EQ(photos.size(), 2u) << run.err;
  EXPECT_EQ(Photos(pictures + "/" + kFolder), (std::vector<fs::path>{std::min(photos[0], photos[1]), std::max(photos[0], photos[1])}));
  const std::regex name(R"(princess-spa-20\d\d-\d\d-\d\d-\d\d-\d\d-\d\d(-\d+)?\.png)");
  for (auto& p : photos) {
    EXPECT_TRUE(std::regex_match(p.filename().string(), name)) << p;
    EXPECT_EQ(PngSize(p.string()), (std::pair<int, int>{1920, 1080})) << p;
  }

  // The first photo against the screenshot of the moment it was taken.
  Pixels shot = ReadPng(dir + "/moment.png"), photo = ReadPng(photos[0].string());
  ASSERT_TRUE(shot.ok() && photo.ok());
  const int k = GetParam().scale;
  ASSERT_EQ(shot.width * k, 1920);
  // Mean difference per channel over a box of the screenshot (UI units: x0, y0 top-left, x1, y1).
  auto difference = [&](int x0, int y0, int x1, int y1) {
    double sum = 0;
    long n = 0;
    for (int y = (540 - y0) / k; y < (540 - y1) / k; ++y)
      for (int x = (960 + x0) / k; x < (960 + x1) / k; ++x) {
        for (int c = 0; c < 3; ++c) {
          int avg = 0;
          for (int dy = 0; dy < k; ++dy)
            for (int dx = 0; dx < k; ++dx) avg += photo.at(x * k + dx, y * k + dy)[c];
          sum += std::abs(avg / (k * k) - int(shot.at(x, y)[c]));
        }
        ++n;
      }
    return sum / (3.0 * n);
  };
  // The framed girl (the frame: 760 x 1000 at (-380, 0)) is as on the screen; the camera button
  // is not in the photo.
  double frame = difference(-760, 500, 0, -500);
  double button = difference(680, -30, 860, -210);
  if (k == 1) {
    EXPECT_EQ(frame, 0) << "drawn the same way at the same size";
  } else {
    EXPECT_LT(frame, 6) << "the same picture, drawn larger";
  }
  EXPECT_GT(button, 20) << "the camera button is left out of the photo";
}

INSTANTIATE_TEST_SUITE_P(Photo, PhotoWindow,
                         testing::Values(Window{"FullSizeScreen", {}, 1}, Window{"SmallWindow", {"--window", "960x540"}, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Her eyes on the end screen (the dress-up girl's eye pair, with the lashes), in UI units.
constexpr int kEyesLeft = -442, kEyesTop = 134, kEyesRight = -338, kEyesBottom = 98;

// The mean difference per channel of two 1920 x 1080 pictures over her eyes.
double EyesDiffer(const Pixels& a, const Pixels& b) {
  double sum = 0;
  long n = 0;
  for (int y = 540 - kEyesTop; y < 540 - kEyesBottom; ++y)
    for (int x = 960 + kEyesLeft; x < 960 + kEyesRight; ++x, ++n)
      for (int c = 0; c < 3; ++c) sum += std::abs(int(a.at(x, y)[c]) - int(b.at(x, y)[c]));
  return sum / (3.0 * double(n));
}

// Taken on a frame of her blink, the photo shows her eyes open. A first run finds a frame of the
// blink (screenshots every 0.1 s over one blink, 2.7 s, her eyes closed for 0.2 s of it); the
// second takes the photo there.
TEST_F(PhotoRun, APhotoTakenMidBlinkShowsHerEyesOpen) {
  constexpr int kShots = 28;
  std::string shots;
  for (int i = 0; i < kShots; ++i) shots += "screenshot " + dir + "/s" + std::to_string(i) + ".png\nwait 0.1\n";
  GameRun first = Play(dir + "/first", shots);
  ASSERT_TRUE(first.exited && first.status == 0) << first.err.substr(first.err.size() > 3000 ? first.err.size() - 3000 : 0);
  std::vector<Pixels> seen;
  for (int i = 0; i < kShots; ++i) seen.push_back(ReadPng(dir + "/s" + std::to_string(i) + ".png"));
  for (auto& p : seen) ASSERT_TRUE(p.ok() && p.width == 1920 && p.height == 1080);
  // Open eyes are what most shots show; a shot far from them is a blink.
  int open = 0, mostAlike = -1;
  for (int i = 0; i < kShots; ++i) {
    int alike = 0;
    for (int j = 0; j < kShots; ++j) alike += EyesDiffer(seen[i], seen[j]) < 1;
    if (alike > mostAlike) mostAlike = alike, open = i;
  }
  int blink = -1;
  for (int i = 0; i < kShots && blink < 0; ++i)
    if (EyesDiffer(seen[i], seen[open]) > 10) blink = i;
  ASSERT_GE(blink, 0) << "no blink in " << kShots << " shots (the eye box is off her eyes?)";

  std::string waits;
  for (int i = 0; i < blink; ++i) waits += "wait 0.1\n";
  GameRun second = Play(dir + "/second", waits + PhotoWithScreenshot(dir + "/moment.png") + "wait 1\n");
  ASSERT_TRUE(second.exited && second.status == 0) << second.err.substr(second.err.size() > 3000 ? second.err.size() - 3000 : 0);
  std::vector<fs::path> photos = Photos(dir + "/second/" + kFolder);
  ASSERT_EQ(photos.size(), 1u) << second.err;
  Pixels moment = ReadPng(dir + "/moment.png"), photo = ReadPng(photos[0].string());
  ASSERT_TRUE(moment.ok() && photo.ok());
  ASSERT_GT(EyesDiffer(moment, seen[open]), 10) << "the photo was taken while her eyes were closed on the screen";
  EXPECT_LT(EyesDiffer(photo, seen[open]), 1) << "the photo shows her eyes open";
}

// Where the photo cannot go: the game logs why, keeps nothing half-written and plays on.
TEST_F(PhotoRun, AFolderThatCannotBeWrittenShowsItAndThePlayGoesOn) {
  struct Case {
    const char* name;
    std::function<std::string()> prepare;  // the pictures folder; "" skips the case
  } cases[] = {
      {"no folder", [&] {
         WriteFile(dir + "/a-file", "x");
         return dir + "/a-file/Pictures";
       }},
      {"read-only", [&] {
         // The game's folder is there already; only the file cannot be made.
         std::string ro = dir + "/ro";
         if (Mount(ro, 0, "size=64k")) {
           fs::create_directories(ro + "/" + kFolder);
           if (::mount("tmpfs", ro.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k") == 0) return ro;
         }
         if (::geteuid() == 0) return std::string();  // root writes through permission bits
         fs::create_directories(ro);
         fs::permissions(ro, fs::perms::owner_read | fs::perms::owner_exec);
         return ro;
       }},
      {"full disk", [&] {
         std::string full = dir + "/full";  // far too small for a photo (some 350 KB)
         return Mount(full, 0, "size=32k") ? full : std::string();
       }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string pictures = c.prepare();
    if (pictures.empty()) {
      std::printf("skipped '%s': this machine lets the test mount no tmpfs\n", c.name);
      continue;
    }
    GameRun run = Play(pictures, "tap " + Camera() + "\nwait 3\ntap " + PlayAgain() + "\nwait 1.5\n");
    ASSERT_TRUE(run.exited && run.status == 0) << run.err.substr(run.err.size() > 3000 ? run.err.size() - 3000 : 0);
    EXPECT_NE(run.err.find("\nPhoto not saved: "), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("Photo saved"), std::string::npos);
    EXPECT_TRUE(Photos(pictures + "/" + kFolder).empty()) << "nothing half-written is left";
    EXPECT_EQ(CountLines(run.err, "Game state: CharacterSelectionPanel"), 2) << "play again still works";
  }
}

}  // namespace
