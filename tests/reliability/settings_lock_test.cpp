// The settings file among other programs: a lock another program holds for good, a file made
// read-only, temporaries that are not the game's, the XDG data folder, and a disk image given
// as the settings file.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/contract/log.h"
#include "platform/services/settings_store.h"
#include "platform/services/user_data.h"
#include "tests/fixture.h"
#include "tests/reliability/run_game.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// A child process that holds `lockFile` locked until it is killed.
class LockHolder {
 public:
  explicit LockHolder(const std::string& lockFile) {
    int ready[2];
    if (::pipe(ready) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT, 0644);
      if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(1);
      (void)!::write(ready[1], "x", 1);
      for (;;) ::pause();
    }
    char c = 0;
    ::close(ready[1]);
    held_ = pid_ > 0 && ::read(ready[0], &c, 1) == 1;
    ::close(ready[0]);
  }
  ~LockHolder() { Release(); }
  bool held() const { return held_; }
  void Release() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  bool held_ = false;
};

double SecondsSince(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

// Runs the game in `dir` (its current folder) with some environment variables changed (unset
// when none) for the run only.
GameRun RunGameWith(const std::vector<std::pair<const char*, std::optional<std::string>>>& env,
                    const std::vector<std::string>& args, const std::string& dir) {
  const fs::path here = fs::current_path();
  fs::current_path(dir);
  std::vector<std::pair<const char*, std::optional<std::string>>> saved;
  for (auto& [name, value] : env) {
    const char* was = std::getenv(name);
    saved.push_back({name, was ? std::optional<std::string>(was) : std::nullopt});
    value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
  }
  GameRun run = RunGame(args, dir);
  for (auto& [name, value] : saved) value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
  fs::current_path(here);
  return run;
}

TEST(SettingsLock, ALockHeldForGoodIsGivenUpOnAndSaidOnce) {
  SKIP_UNLESS_NATIVE();
  std::string dir = TempFolder("settings_lock_held");
  std::string path = dir + "/settings.txt";
  WriteFile(path, eng::SettingsStore::Serialize({{"Music", 1}}));
  const std::string before = ReadFile(path);
  LockHolder holder(path + ".lock");
  ASSERT_TRUE(holder.held());
  eng::LogCapture log;
  eng::SettingsStore store(path);
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(store.SetInt("GDPRInit", 1));
  EXPECT_FALSE(store.SetInt("GDPRInit", 2));
  EXPECT_LT(SecondsSince(start), 3.0) << "each write waits only a short time";
  auto warnings = log.Texts(eng::LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("another program holds its lock"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("the setting is kept until the game ends"), std::string::npos) << warnings[0];
  EXPECT_EQ(store.GetInt("GDPRInit"), 2);  // the game plays on with it
  EXPECT_EQ(store.GetInt("Music"), 1);     // and with what it read
  EXPECT_EQ(ReadFile(path), before);
  // Once the other program lets go, the next write goes through.
  holder.Release();
  EXPECT_TRUE(store.SetInt("GDPRInit", 3));
  auto saved = eng::SettingsStore::Parse(ReadFile(path));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->at("GDPRInit"), 3);
  EXPECT_EQ(saved->at("Music"), 1);
  fs::remove_all(dir);
}

// The main menu stores a setting in its first frame: with the lock held elsewhere the game
// still runs its frames, and says once that the setting was not saved.
TEST(SettingsLock, TheRealBinaryPlaysOnWhileAnotherProgramHoldsTheLock) {
  SKIP_UNLESS_NATIVE();
  if (GameBinary().empty()) GTEST_SKIP() << "princess-spa is not built";
  std::string dir = TempFolder("settings_lock_binary");
  LockHolder holder(dir + "/settings.txt.lock");
  ASSERT_TRUE(holder.held());
  auto start = std::chrono::steady_clock::now();
  GameRun run = RunGame({"--headless", "--frames", "30", "--settings", dir + "/settings.txt"}, dir);
  EXPECT_LT(SecondsSince(start), 20.0);
  EXPECT_TRUE(run.exited && run.status == 0) << run.status << run.err;
  int said = 0;
  for (auto& line : run.errLines())
    if (line.find("another program holds its lock") != std::string::npos) ++said;
  EXPECT_EQ(said, 1) << run.err;
  EXPECT_FALSE(fs::exists(dir + "/settings.txt"));
  fs::remove_all(dir);
}

// A read-only file was made so by someone: it stays as it was, mode and bytes. Any other file
// keeps its permissions through a write.
TEST(SettingsLock, AReadOnlyFileStaysAsItIsAndOthersKeepTheirMode) {
  SKIP_UNLESS_NATIVE();
  std::string dir = TempFolder("settings_modes");
  const std::string path = dir + "/settings.txt";
  struct Case {
    mode_t mode;
    bool written;
  } cases[] = {{0444, false}, {0400, false}, {0600, true}, {0640, true}, {0664, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode));
    fs::remove(path);
    WriteFile(path, eng::SettingsStore::Serialize({{"Music", 1}}));
    ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
    const std::string before = ReadFile(path);
    eng::LogCapture log;
    eng::SettingsStore store(path);
    EXPECT_EQ(store.SetInt("Music", 0), c.written);
    EXPECT_EQ(store.SetInt("Music", 5), c.written);
    EXPECT_EQ(store.GetInt("Music"), 5);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.mode);
    if (c.written) {
      EXPECT_TRUE(log.lines.empty());
      EXPECT_EQ(eng::SettingsStore::Parse(ReadFile(path))->at("Music"), 5);
    } else {
      EXPECT_EQ(ReadFile(path), before);
      auto warnings = log.Texts(eng::LogLevel::Warning);
      ASSERT_EQ(warnings.size(), 1u);
      EXPECT_NE(warnings[0].find("it is read-only"), std::string::npos) << warnings[0];
    }
  }
  fs::remove_all(dir);
}

// A write cleans up what killed writers of the game left, and nothing else of the folder.
TEST(SettingsLock, OnlyTheGamesOwnTemporariesAreCleanedUp) {
  SKIP_UNLESS_NATIVE();
  std::string dir = TempFolder("settings_temporaries");
  const std::string path = dir + "/settings.txt";
  WriteFile(dir + "/target", "somebody's file");
  struct Case {
    const char* name;
    bool link = false;
    bool otherOwner = false;
    bool removed;
  } cases[] = {
      {"settings.txt.tmp.4242.1234567.0", false, false, true},  // a killed writer's
      {"settings.txt.tmp.1.2.3", false, false, true},
      {"settings.txt.tmp.mine", false, false, false},           // a user's own names
      {"settings.txt.tmp.backup.txt", false, false, false},
      {"settings.txt.tmp.1.2", false, false, false},
      {"settings.txt.tmp.1.2.3.txt", false, false, false},
      {"settings.txt.tmp.1.2.3", true, false, false},            // a link of that name
      {"settings.txt.tmp.5.6.7", false, true, false},            // another user's file
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.otherOwner && ::geteuid() != 0) {
      std::cout << "[ SKIPPED  ] case '" << c.name << "': needs root to give a file away\n";
      continue;
    }
    fs::remove_all(dir + "/" + c.name);
    if (c.link) {
      fs::create_symlink(dir + "/target", dir + "/" + c.name);
    } else {
      WriteFile(dir + "/" + c.name, "half a write");
    }
    if (c.otherOwner) {
      ASSERT_EQ(::chown((dir + "/" + c.name).c_str(), 65534, 65534), 0);
    }
    eng::SettingsStore store(path);
    EXPECT_TRUE(store.SetInt("GDPRInit", 1));
    EXPECT_EQ(fs::exists(fs::symlink_status(dir + "/" + c.name)), !c.removed);
    fs::remove_all(dir + "/" + c.name);
  }
  EXPECT_EQ(ReadFile(dir + "/target"), "somebody's file");
  fs::remove_all(dir);
}

TEST(SettingsLock, TheDataFolderFollowsTheXdgRules) {
  struct Case {
    const char* xdg;   // nullptr: unset
    const char* home;  // nullptr: unset
    const char* file;  // "": none
  } cases[] = {
      {"/data", "/home/ann", "/data/LittleStudio/PrincessSpa/settings.txt"},
      {"/data/", "/home/ann", "/data/LittleStudio/PrincessSpa/settings.txt"},
      {nullptr, "/home/ann", "/home/ann/.local/share/LittleStudio/PrincessSpa/settings.txt"},
      {"", "/home/ann", "/home/ann/.local/share/LittleStudio/PrincessSpa/settings.txt"},  // empty: ignored
      {"data", "/home/ann", "/home/ann/.local/share/LittleStudio/PrincessSpa/settings.txt"},  // relative: ignored
      {"./data", "/home/ann/", "/home/ann/.local/share/LittleStudio/PrincessSpa/settings.txt"},
      {"", "", ""},
      {nullptr, nullptr, ""},
      {"data", "home/ann", ""},
      {"/", "/home/ann", "/LittleStudio/PrincessSpa/settings.txt"},  // asked for by name
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + (c.home ? c.home : "(unset)"));
    EXPECT_EQ(eng::SettingsFilePath([&](const char* name) -> const char* {
                return std::string(name) == "XDG_DATA_HOME" ? c.xdg : std::string(name) == "HOME" ? c.home : nullptr;
              }),
              c.file);
  }
}

// The real binary with no --settings: an empty XDG_DATA_HOME is as good as none, a relative
// one is not read under the current folder, and with no absolute home nothing is stored.
TEST(SettingsLock, TheRealBinaryKeepsItsSettingsInTheXdgDataFolder) {
  if (GameBinary().empty()) GTEST_SKIP() << "princess-spa is not built";
  std::string dir = TempFolder("settings_xdg_binary");
  const std::string home = dir + "/home", where = home + "/.local/share/LittleStudio/PrincessSpa/settings.txt";
  fs::create_directories(home);
  struct Case {
    std::optional<std::string> xdg, homeValue;
    bool storedInHome;
  } cases[] = {{"", home, true}, {"relative/data", home, true}, {"", std::string(""), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xdg.value_or("(unset)") + " " + c.homeValue.value_or("(unset)"));
    fs::remove_all(home + "/.local");
    GameRun run = RunGameWith({{"XDG_DATA_HOME", c.xdg}, {"HOME", c.homeValue}, {"XDG_CACHE_HOME", dir + "/cache"}},
                              {"--headless", "--frames", "3"}, dir);
    EXPECT_TRUE(run.exited && run.status == 0) << run.status << run.err;
    EXPECT_EQ(fs::is_regular_file(where), c.storedInHome) << run.err;
    EXPECT_FALSE(fs::exists(dir + "/relative")) << "written under the current folder";
  }
  fs::remove_all(dir);
}

// A file system image (its first kilobyte is zeros) given as the settings file is not ours:
// the game does not start on it and leaves every byte.
TEST(SettingsLock, TheRealBinaryLeavesADiskImageGivenAsItsSettingsFile) {
  if (GameBinary().empty()) GTEST_SKIP() << "princess-spa is not built";
  if (std::system("command -v mkfs.ext4 > /dev/null 2>&1") != 0) GTEST_SKIP() << "no mkfs.ext4 (e2fsprogs)";
  std::string dir = TempFolder("settings_disk_image");
  const std::string image = dir + "/disk.img";
  { std::ofstream(image, std::ios::binary).write(std::string(1 << 20, '\0').data(), 1 << 20); }
  ASSERT_EQ(std::system(("mkfs.ext4 -q -F " + image + " > /dev/null 2>&1").c_str()), 0);
  const std::string before = ReadFile(image);
  ASSERT_EQ(before.find_first_not_of('\0'), 1024u) << "an ext4 image begins with a kilobyte of zeros";
  GameRun run = RunGame({"--headless", "--frames", "2", "--settings", image}, dir);
  EXPECT_TRUE(run.exited && run.status == 2) << run.status << run.err;
  auto lines = run.errLines();
  ASSERT_EQ(lines.size(), 1u) << run.err;
  EXPECT_NE(lines[0].find("'" + image + "' is not a settings file of this game"), std::string::npos) << lines[0];
  EXPECT_TRUE(ReadFile(image) == before) << "the image was changed";
  fs::remove_all(dir);
}

// A damaged file of ours is said once, and replaced.
TEST(SettingsLock, TheRealBinaryWarnsOnceAboutADamagedFile) {
  if (GameBinary().empty()) GTEST_SKIP() << "princess-spa is not built";
  std::string dir = TempFolder("settings_damaged_binary");
  WriteFile(dir + "/settings.txt", "# settings 1\ngarbage\n");
  GameRun run = RunGame({"--headless", "--frames", "3", "--settings", dir + "/settings.txt"}, dir);
  EXPECT_TRUE(run.exited && run.status == 0) << run.status << run.err;
  int said = 0;
  for (auto& line : run.errLines()) said += line.find("is damaged") != std::string::npos;
  EXPECT_EQ(said, 1) << run.err;
  EXPECT_TRUE(eng::SettingsStore::Parse(ReadFile(dir + "/settings.txt")));
  fs::remove_all(dir);
}

// A start that is refused leaves the file named by --record as it was.
TEST(SettingsLock, ARefusedStartLeavesTheRecordingFileAlone) {
  if (GameBinary().empty()) GTEST_SKIP() << "princess-spa is not built";
  std::string dir = TempFolder("record_refused");
  const std::string kept = "wait 1\ntap 0 0\n";
  WriteFile(dir + "/notes.txt", "not a settings file\n");
  struct Case {
    const char* what;
    std::vector<std::string> args;
  } cases[] = {
      {"no such scene", {"--scene", "nothing_here", "--settings", dir + "/settings.txt"}},
      {"a settings file not ours", {"--settings", dir + "/notes.txt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(dir + "/input.txt", kept);
    std::vector<std::string> args{"--headless", "--frames", "2", "--record", dir + "/input.txt"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    GameRun run = RunGame(args, dir);
    EXPECT_TRUE(run.exited && run.status == 2) << run.status << run.err;
    EXPECT_EQ(ReadFile(dir + "/input.txt"), kept);
  }
  fs::remove_all(dir);
}

}  // namespace
