// The one stored setting survives anything: a damaged file reads as empty with one warning and
// the next write replaces it whole; a writer killed at any moment leaves the old or the new file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/contract/log.h"
#include "platform/services/settings_store.h"
#include "tests/fixture.h"
#include "tests/reliability/run_game.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

TEST(SettingsFile, ADamagedFileOfOursReadsAsEmptyWithOneWarningAndIsReplacedWhole) {
  std::string good = eng::SettingsStore::Serialize({{"GDPRInit", 1}});
  std::string huge = "# settings 1\n";
  while (huge.size() <= 64 * 1024) huge += "Key" + std::to_string(huge.size()) + "=1\n";
  huge += "# end\n";
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
  } cases[] = {
      {"empty", [](auto& p) { WriteFile(p, ""); }},
      {"zeros (lost by the disk)", [](auto& p) { WriteFile(p, std::string(300, '\0')); }},
      {"truncated", [&](auto& p) { WriteFile(p, good.substr(0, good.size() - 4)); }},
      {"cut inside the header", [](auto& p) { WriteFile(p, "# sett"); }},
      {"header only", [](auto& p) { WriteFile(p, "# settings 1\n"); }},
      {"garbage after the end", [&](auto& p) { WriteFile(p, good + "\x01\x02"); }},
      {"huge", [&](auto& p) { WriteFile(p, huge); }},
      {"a folder", [](auto& p) { fs::create_directory(p); }},
  };
  std::string dir = TempFolder("settings_damaged");
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = dir + "/settings.txt";
    fs::remove_all(path);
    c.make(path);
    eng::LogCapture log;
    {
      ASSERT_NE(eng::SettingsStore::Open(path, nullptr), nullptr);
      log.Clear();
      eng::SettingsStore store(path);
      EXPECT_FALSE(store.HasKey("GDPRInit"));
      EXPECT_EQ(log.Texts(eng::LogLevel::Warning).size(), 1u);
      EXPECT_TRUE(log.Texts(eng::LogLevel::Error).empty());
      EXPECT_TRUE(store.SetInt("GDPRInit", 1));
    }
    EXPECT_EQ(log.lines.size(), 1u);  // the write says nothing
    EXPECT_TRUE(fs::is_regular_file(path));
    EXPECT_EQ(ReadFile(path), good);
    log.Clear();
    eng::SettingsStore again(path);
    EXPECT_EQ(again.GetInt("GDPRInit"), 1);
    EXPECT_TRUE(log.lines.empty());
  }
  // Nothing but the file and its lock is left: no temporary of any write.
  for (auto& e : fs::directory_iterator(dir))
    EXPECT_TRUE(e.path().filename() == "settings.txt" || e.path().filename() == "settings.txt.lock") << e.path();
  fs::remove_all(dir);
}

// What someone else's file is made of: it is never written over, and Open says so in one line.
TEST(SettingsFile, AFileThatIsNotOursIsLeftAloneAndOpenRefusesIt) {
  std::string garbage;
  std::mt19937 rng(7);
  for (int i = 0; i < 3000; ++i) garbage += char(rng() % 256);
  std::string bigText;
  while (bigText.size() < 1'350'000) bigText += "A line of somebody's notes, kept for years.\n";
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
    const char* why;
    bool needsNonRoot = false;
    bool needsFifo = false;  // the browser build's suite runs on Node's files, which have none
  } cases[] = {
      {"binary garbage", [&](auto& p) { WriteFile(p, garbage); }, "is not a settings file of this game"},
      {"a short text", [](auto& p) { WriteFile(p, "shopping: milk, eggs\n"); }, "is not a settings file of this game"},
      {"a 1.35 MB text", [&](auto& p) { WriteFile(p, bigText); }, "is not a settings file of this game"},
      {"over 64 KiB, its first 64 bytes zeros (a disk image)",
       [&](auto& p) { WriteFile(p, std::string(4096, '\0') + garbage + bigText.substr(0, 70'000)); },
       "is not a settings file of this game"},
      {"a FIFO", [](auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "is not a regular file", false, true},
      {"a link to /dev/zero", [](auto& p) { fs::create_symlink("/dev/zero", p); }, "is not a regular file"},
      {"unreadable",
       [](auto& p) {
         WriteFile(p, "# settings 1\nGDPRInit=1\n# end\n");
         ::chmod(p.c_str(), 0);
       },
       "cannot be opened", true},
  };
  std::string dir = TempFolder("settings_foreign");
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsNonRoot && ::geteuid() == 0) {
      std::cout << "[ SKIPPED  ] case '" << c.name << "': root reads any file\n";
      continue;
    }
    if (c.needsFifo && !testing_support::kCanStartProcesses) {
      std::cout << "[ SKIPPED  ] case '" << c.name << "': native only\n";
      continue;
    }
    std::string path = dir + "/settings.txt";
    fs::remove_all(path);
    c.make(path);
    auto before = fs::symlink_status(path).type();
    std::string bytes = fs::is_regular_file(path) ? ReadFile(path) : "";
    std::string error;
    EXPECT_EQ(eng::SettingsStore::Open(path, &error), nullptr);
    EXPECT_EQ(error.find('\n'), std::string::npos);
    EXPECT_NE(error.find("'" + path + "' " + c.why), std::string::npos) << error;
    eng::LogCapture log;
    eng::SettingsStore store(path);
    EXPECT_EQ(log.Texts(eng::LogLevel::Warning).size(), 1u);
    EXPECT_FALSE(store.SetInt("GDPRInit", 1)) << "a write over it must fail, and say so";
    EXPECT_EQ(log.Texts(eng::LogLevel::Warning).size(), 2u);
    EXPECT_EQ(store.GetInt("GDPRInit"), 1) << "kept for this run";
    EXPECT_EQ(fs::symlink_status(path).type(), before);
    if (!bytes.empty()) {
      EXPECT_TRUE(ReadFile(path) == bytes) << "the file was changed";
    }
  }
  fs::remove_all(dir);
}

TEST(SettingsFile, AWriteThatFailsIsReportedToTheCaller) {
  std::string dir = TempFolder("settings_fail");
  WriteFile(dir + "/plain", "x");
  eng::LogCapture log;
  eng::SettingsStore store(dir + "/plain/settings.txt");  // a file where its folder should be
  EXPECT_FALSE(store.SetInt("GDPRInit", 1));
  auto warnings = log.Texts(eng::LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("could not be written"), std::string::npos) << warnings[0];
  EXPECT_EQ(store.GetInt("GDPRInit"), 1);
  fs::remove_all(dir);
}

// Links planted beside the settings file never lead a write into another file.
TEST(SettingsFile, PlantedLinksNeverLeadAWriteElsewhere) {
  const std::string victimText = "someone else's file\n";
  struct Case {
    const char* name;
    const char* link;  // made in the settings folder, pointing at the victim
    bool writes;       // whether the write goes ahead (into a file of its own)
  } cases[] = {
      {"the old temporary name", "settings.txt.tmp", true},
      {"a temporary name of this process", nullptr, true},
      {"the lock file", "settings.txt.lock", false},
      {"the settings file itself", "settings.txt", false},
  };
  std::string dir = TempFolder("settings_links");
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
    std::string victim = dir + "/victim.txt", path = dir + "/settings.txt";
    WriteFile(victim, victimText);
    if (c.link) {
      fs::create_symlink(victim, dir + "/" + c.link);
    } else {
      // Every name this process could try next.
      for (int i = 0; i < 64; ++i) fs::create_symlink(victim, path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(i));
    }
    eng::LogCapture log;
    eng::SettingsStore store(path);
    EXPECT_EQ(store.SetInt("GDPRInit", 1), c.writes);
    EXPECT_EQ(ReadFile(victim), victimText);
    if (c.writes) {
      EXPECT_EQ(fs::symlink_status(path).type(), fs::file_type::regular);
      EXPECT_EQ(eng::SettingsStore::Parse(ReadFile(path))->at("GDPRInit"), 1);
    }
  }
  fs::remove_all(dir);
}

// Two copies of the game writing the same file: every file a reader sees is whole, no write
// fails, and neither loses the other's key.
TEST(SettingsFile, TwoWritersOnOneFileKeepEachOthersKeysAndNeverShowAHalfFile) {
  SKIP_UNLESS_NATIVE();
  std::string dir = TempFolder("settings_two_writers");
  std::string path = dir + "/settings.txt";
  constexpr int kWrites = 200;
  std::vector<pid_t> writers;
  for (const char* key : {"First", "Second"}) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      eng::Log::SetSink([](eng::LogLevel, const std::string&) {});
      eng::SettingsStore store(path);
      for (int i = 1; i <= kWrites; ++i)
        if (!store.SetInt(key, i)) ::_exit(1);
      ::_exit(0);
    }
    writers.push_back(pid);
  }
  int reads = 0, broken = 0, running = 2;
  std::vector<int> status(2, -1);
  while (running > 0) {
    if (fs::exists(path)) {
      ++reads;
      if (!eng::SettingsStore::Parse(ReadFile(path))) ++broken;
    }
    for (size_t i = 0; i < writers.size(); ++i)
      if (status[i] == -1 && ::waitpid(writers[i], &status[i], WNOHANG) == writers[i]) --running;
  }
  for (int ws : status) EXPECT_TRUE(WIFEXITED(ws) && WEXITSTATUS(ws) == 0) << "a write reported a failure";
  EXPECT_EQ(broken, 0) << "of " << reads << " reads";
  auto last = eng::SettingsStore::Parse(ReadFile(path));
  ASSERT_TRUE(last);
  EXPECT_EQ(last->count("First") ? last->at("First") : -1, kWrites);
  EXPECT_EQ(last->count("Second") ? last->at("Second") : -1, kWrites);
  for (auto& e : fs::directory_iterator(dir))
    EXPECT_TRUE(e.path().filename() == "settings.txt" || e.path().filename() == "settings.txt.lock") << e.path();
  fs::remove_all(dir);
}

// The game does not start on someone else's file, and leaves it as it was.
TEST(SettingsFile, TheRealBinaryRefusesToStartOnAFileThatIsNotOurs) {
  if (GameBinary().empty()) GTEST_SKIP() << "princess-spa is not built";
  std::string dir = TempFolder("settings_foreign_binary");
  std::string notes;
  while (notes.size() < 1'350'000) notes += "Dear diary, today the cat sat on the keyboard.\n";
  WriteFile(dir + "/notes.txt", notes);
  GameRun run = RunGame({"--headless", "--frames", "2", "--settings", dir + "/notes.txt"}, dir);
  EXPECT_TRUE(run.exited && run.status == 2) << run.status << run.err;
  auto lines = run.errLines();
  ASSERT_EQ(lines.size(), 1u) << run.err;
  EXPECT_NE(lines[0].find("ERROR: The settings file '" + dir + "/notes.txt' is not a settings file of this game"),
            std::string::npos) << lines[0];
  EXPECT_EQ(ReadFile(dir + "/notes.txt"), notes);
  fs::remove_all(dir);
}

// A child writes the settings in a loop, each value one more than the last it read, and is
// killed at random moments. Forty padding keys make the file long enough for a torn write to
// show; they never change, so any file that parses must hold them all.
TEST(SettingsFile, AWriterKilledAtAnyMomentLeavesTheOldOrTheNewFile) {
  SKIP_UNLESS_NATIVE();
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
      eng::Log::SetSink([](eng::LogLevel, const std::string&) {});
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
