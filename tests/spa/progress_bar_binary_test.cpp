// The spa's progress bar as the real binary draws it: the fill shows inside the tube as the
// strokes are counted, from the bottom up, not hidden behind the tube's back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/fixture.h"
#include "tests/game/shipped_places.h"
#include "tests/photo/png_pixels.h"
#include "tests/reliability/run_game.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

// The road of tests/e2e/road.txt up to the spa's first tool, without its screenshots.
std::string RoadToTheSoap() {
  std::ifstream in(SOURCE_DIR "/tests/e2e/road.txt");
  std::string out;
  for (std::string line; std::getline(in, line);) {
    if (line.find("# Soap: rub the tummy.") != std::string::npos) break;
    if (line.rfind("screenshot ", 0) != 0) out += line + "\n";
  }
  return out;
}

// A pixel of a 1920 x 1080 screenshot at a place in UI units.
const uint8_t* At(const Pixels& p, eng::Vec2 ui) { return p.at(int(960 + ui.x), int(540 - ui.y)); }

TEST(ProgressBarOnScreen, TheFillShowsInsideTheTubeAsTheStrokesAreCounted) {
  if (GameBinary().empty()) GTEST_SKIP() << "princess-spa is not built";
  const std::string dir = TempFolder("progress_bar");
  const eng::Vec2 soap = ShippedPlace("soapTool");
  // Six strokes: the soap dragged from its place across the four cells of her tummy and back.
  std::string rub = "drag " + std::to_string(int(soap.x)) + " " + std::to_string(int(soap.y)) +
                    " -40 -40 60 -40 60 -160 -40 -160 -40 -40 60 -40 60 -160 over 3\n";
  WriteFile(dir + "/script.txt", RoadToTheSoap() + TapLine("spaBtnSoap") + "wait 1\nscreenshot " + dir +
                                     "/empty.png\n" + rub + "wait 0.2\nscreenshot " + dir + "/strokes.png\nquit\n");
  GameRun run = RunGame({"--headless", "--settings", dir + "/settings.txt", "--replay", dir + "/script.txt"}, dir);
  ASSERT_TRUE(run.exited && run.status == 0) << run.err.substr(run.err.size() > 3000 ? run.err.size() - 3000 : 0);
  Pixels empty = ReadPng(dir + "/empty.png"), strokes = ReadPng(dir + "/strokes.png");
  ASSERT_TRUE(empty.ok() && strokes.ok());

  // Low in the tube (which spans 480 units up from 240 below the bar's centre), and high in it.
  const eng::Vec2 bar = ShippedPlace("spaBar");
  const eng::Vec2 low = bar + eng::Vec2{0, -200}, high = bar + eng::Vec2{0, 200};
  // The empty tube is its cream glass; the fill is pink to lilac, far less green.
  EXPECT_GT(At(empty, low)[1], 230) << "the empty tube is cream";
  EXPECT_LT(At(strokes, low)[1], 180) << "the fill shows low in the tube after a few strokes";
  EXPECT_GT(At(strokes, high)[1], 230) << "and not yet at its top";
  if (!HasFailure()) fs::remove_all(dir);
}

}  // namespace
