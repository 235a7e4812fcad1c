// The one stored setting survives anything: a damaged file reads as empty with one warning and
// the next write replaces it whole; a writer killed at any moment leaves the old or the new file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/log.h"
#include "platform/settings_store.h"
#include "tests/fixture.h"
#include "tests/reliability/run_game.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

TEST(SettingsFile, ADamagedFileReadsAsEmptyWithOneWarningAndIsReplacedWhole) {
  std::string good = eng::SettingsStore::Serialize({{"GDPRInit", 1}});
  std::string garbage;
  std::mt19937 rng(7);
  for (int i = 0; i < 3000; ++i) garbage += char(rng() % 256);
  std::string huge = "# settings 1\n";
  while (huge.size() <= 64 * 1024) huge += "Key" + std::to_string(huge.size()) + "=1\n";
  huge += "# end\n";
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
    bool needsNonRoot = false;
  } cases[] = {
      {"empty", [](auto& p) { WriteFile(p, ""); }},
      {"truncated", [&](auto& p) { WriteFile(p, good.substr(0, good.size() - 4)); }},
      {"header only", [](auto& p) { WriteFile(p, "# settings 1\n"); }},
      {"binary garbage", [&](auto& p) { WriteFile(p, garbage); }},
      {"garbage after the end", [&](auto& p) { WriteFile(p, good + "\x01\x02"); }},
      {"huge", [&](auto& p) { WriteFile(p, huge); }},
      {"unreadable",
       [&](auto& p) {
         WriteFile(p, good);
         ::chmod(p.c_str(), 0);
       },
       true},
      {"a folder", [](auto& p) { fs::create_directory(p); }},
  };
  std::string dir = TempFolder("settings_damaged");
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsNonRoot && ::geteuid() == 0) {
      std::cout << "[ SKIPPED  ] case '" << c.name << "': root reads any file\n";
      continue;
    }
    std::string path = dir + "/settings.txt";
    fs::remove_all(path);
    c.make(path);
    eng::LogCapture log;
    {
      eng::SettingsStore store(path);
      EXPECT_FALSE(store.HasKey("GDPRInit"));
      EXPECT_EQ(log.Texts(eng::LogLevel::Warning).size(), 1u);
      EXPECT_TRUE(log.Texts(eng::LogLevel::Error).empty());
      store.SetInt("GDPRInit", 1);
    }
    EXPECT_EQ(log.lines.size(), 1u);  // the write says nothing
    EXPECT_TRUE(fs::is_regular_file(path));
    EXPECT_EQ(ReadFile(path), good);
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    log.Clear();
    eng::SettingsStore again(path);
    EXPECT_EQ(again.GetInt("GDPRInit"), 1);
    EXPECT_TRUE(log.lines.empty());
  }
  fs::remove_all(dir);
}

// A child writes the settings in a loop, each value one more than the last it read, and is
// killed at random moments. Forty padding keys make the file long enough for a torn write to
// show; they never change, so any file that parses must hold them all.
TEST(SettingsFile, AWriterKilledAtAnyMomentLeavesTheOldOrTheNewFile) {
  std::string dir = TempFolder("settings_kill");
  std::string path = dir + "/settings.txt";
  constexpr int kPads = 40;
  std::mt19937 rng(20261222);
  int32_t last = -1;
  int torn = 0, kills = 0, wroteSomething = 0;
  for (int round = 0; round < 200; ++round) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      eng::Debug::SetSink([](eng::LogLevel, const std::string&) {});
      eng::SettingsStore store(path);
      for (int i = 0; i < kPads; ++i)
        if (!store.HasKey("Pad" + std::to_string(i))) store.SetInt("Pad" + std::to_string(i), 1000 + i);
      for (int32_t n = store.GetInt("Round", 0) + 1;; ++n) store.SetInt("Round", n);
    }
    ::usleep(static_cast<useconds_t>(rng() % 20000));  // up to 20 ms: from before the first write to many writes in
    ::kill(pid, SIGKILL);
    int ws = 0;
    ::waitpid(pid, &ws, 0);
    ASSERT_TRUE(WIFSIGNALED(ws));
    ++kills;
    if (!fs::exists(path)) {
      EXPECT_EQ(last, -1) << "the file vanished after round " << round;
      continue;
    }
    auto parsed = eng::SettingsStore::Parse(ReadFile(path));
    if (!parsed) {
      ++torn;
      ADD_FAILURE() << "round " << round << ": a broken file:\n" << ReadFile(path);
      continue;
    }
    for (auto& [k, v] : *parsed)
      if (k != "Round") {
        EXPECT_EQ(v, 1000 + std::stoi(k.substr(3))) << k;
      }
    if (!parsed->count("Round")) {
      EXPECT_EQ(last, -1);
      continue;
    }
    EXPECT_EQ(parsed->size(), size_t(kPads) + 1);
    int32_t value = parsed->at("Round");
    EXPECT_GE(value, last);  // never an older file than one seen before
    if (value > last) ++wroteSomething;
    last = value;
  }
  EXPECT_EQ(torn, 0);
  EXPECT_EQ(kills, 200);
  EXPECT_GT(wroteSomething, 20);  // the kills did land in the middle of writing
  std::cout << "[          ] " << kills << " kills, final value " << last << "\n";
  fs::remove_all(dir);
}

}  // namespace
