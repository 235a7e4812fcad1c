// Praise belongs to the screen that asked for it, through the real binary: the dress-up greets
// the child with a praise that waits for the arrow's sound to end; a child who presses back
// straight away hears no praise on the screen she went back to. Left alone, the praise comes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/game/shipped_places.h"
#include "tests/reliability/run_game.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

// The road of tests/e2e/road.txt up to the spa's end, without its screenshots.
std::string RoadToTheSpasEnd() {
  std::ifstream in(SOURCE_DIR "/tests/e2e/road.txt");
  std::string out;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("screenshot ", 0) != 0) out += line + "\n";
    if (line.find("10_spa_done") != std::string::npos) break;
  }
  return out;
}

bool IsPraise(const std::string& line) {
  for (const char* clip : {"voiceGreat", "voiceNice", "voiceWellDone", "voiceYouMadeit"})
    if (line.rfind("Voice: ", 0) == 0 && line.find(clip) != std::string::npos) return true;
  return false;
}

// The praises said after the log's line `from` (its first one), and whether that line came.
std::pair<int, bool> PraisesAfter(const std::string& log, const std::string& from) {
  std::istringstream in(log);
  bool seen = false;
  int praises = 0;
  for (std::string line; std::getline(in, line);) {
    if (!seen && line == from) seen = true;
    else if (seen && IsPraise(line)) ++praises;
  }
  return {praises, seen};
}

TEST(LatePraise, IsNotSaidOnTheScreenTheChildWentBackTo) {
  if (GameBinary().empty()) GTEST_SKIP() << "princess-spa is not built";
  const std::string dir = TempFolder("late_praise");
  struct Case {
    const char* what;
    std::string then;
    int praisesInTheDressup;
  };
  const Case cases[] = {
      {"back at once", "wait 0.1\nback\nwait 3\n", 0},
      {"left alone", "wait 3\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(dir + "/settings.txt");
    WriteFile(dir + "/script.txt", RoadToTheSpasEnd() + TapLine("spaRightArrow") + c.then + "quit\n");
    GameRun run = RunGame({"--headless", "--seed", "5", "--settings", dir + "/settings.txt", "--replay",
                           dir + "/script.txt"}, dir);
    ASSERT_TRUE(run.exited && run.status == 0) << run.err;
    auto [praises, entered] = PraisesAfter(run.err, "Game state: Dressup");
    ASSERT_TRUE(entered) << run.err;
    EXPECT_EQ(praises, c.praisesInTheDressup) << run.err;
  }
  fs::remove_all(dir);
}

}  // namespace
