// Where photos go and how they are named: the XDG pictures folder, date-and-time names, and a
// new file every time, never over an existing one.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>

#include "platform/contract/log.h"
#include "platform/services/photo_files.h"
#include "tests/fixture.h"
#include "tests/reliability/run_game.h"

namespace fs = std::filesystem;

// Pins down three helpers through plain inputs and results: finding the pictures folder, naming a
// photo by time, and writing it under a free name. The folder lookup takes its environment from a
// callback, so the cases hand it a map and leave the process's own variables alone. The tests that
// touch the disk work in a temporary folder and remove it at the end.
TEST(PhotoFiles, PicturesFolderFollowsTheUsersDirectories) {
  std::string dir = testing_support::TempFolder("pictures_folder");
  fs::create_directories(dir + "/config");
  struct Case {
    const char* name;
    std::map<std::string, std::string> env;
    const char* userDirs;  // content of $XDG_CONFIG_HOME/user-dirs.dirs; none: no file
    std::string expected;
  } cases[] = {
      {"the variable wins", {{"HOME", "/home/ann"}, {"XDG_PICTURES_DIR", "/media/photos"}},
       "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/media/photos"},
      {"the file, under the home", {{"HOME", "/home/ann"}}, "# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
       "  XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/ann/Bilder"},
      {"the file, absolute", {{"HOME", "/home/ann"}}, "XDG_PICTURES_DIR=\"/srv/pics/\"\n", "/srv/pics"},
      {"switched off in the file", {{"HOME", "/home/ann"}}, "XDG_PICTURES_DIR=\"$HOME/\"\n", "/home/ann/Pictures"},
      {"a relative value is ignored", {{"HOME", "/home/ann"}, {"XDG_PICTURES_DIR", "pics"}},
       "XDG_PICTURES_DIR=\"Bilder\"\n", "/home/ann/Pictures"},
      {"no file", {{"HOME", "/home/ann"}}, nullptr, "/home/ann/Pictures"},
      {"no home", {}, nullptr, ""},
  };
  for (auto& c : cases) {
    // Clears what the previous case wrote, so that a case with null content really runs without
    // the file.
    fs::remove(dir + "/config/user-dirs.dirs");
    if (c.userDirs) testing_support::WriteFile(dir + "/config/user-dirs.dirs", c.userDirs);
    auto env = c.env;
    env["XDG_CONFIG_HOME"] = dir + "/config";
    // A null answer stands for an unset variable. The returned pointer points into env, which
    // outlives the call.
    std::string got = eng::PicturesFolder([&](const char* name) -> const char* {
      auto it = env.find(name);
      return it == env.end() ? nullptr : it->second.c_str();
    });
    // A trailing slash is dropped: "/srv/pics/" gives "/srv/pics". "$HOME/" is the home itself,
    // which counts as switched off and falls back to Pictures.
    EXPECT_EQ(got, c.expected) << c.name;
  }
  // Without XDG_CONFIG_HOME the file is looked for in ~/.config.
  fs::create_directories(dir + "/home/.config");
  testing_support::WriteFile(dir + "/home/.config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n");
  std::string home = dir + "/home";
  EXPECT_EQ(eng::PicturesFolder([&](const char* name) -> const char* {
              return std::string(name) == "HOME" ? home.c_str() : nullptr;
            }),
            home + "/Fotos");
  fs::remove_all(dir);
}

TEST(PhotoFiles, NamesSortByDateAndTime) {
  std::tm t{};
  // std::tm counts years from 1900 and months from 0, so 0 is January and must come out as "01".
  // The one-digit hour, minute and second check the zero padding that makes names sort by time.
  t.tm_year = 2025 - 1900;
  t.tm_mon = 0;
  t.tm_mday = 31;
  t.tm_hour = 9;
  t.tm_min = 5;
  t.tm_sec = 7;
  EXPECT_EQ(eng::PhotoBaseName(t), "princess-spa-2025-01-31-09-05-07");
}

TEST(PhotoFiles, ANewFileEveryTimeAndNothingOverwritten) {
  std::string dir = testing_support::TempFolder("photo_names");
  testing_support::WriteFile(dir + "/look.png", "older photo");
  testing_support::WriteFile(dir + "/look-2.png", "another");
  const std::vector<unsigned char> bytes{'p', 'n', 'g'};
  std::string problem;
  // The bare name counts as the first, so numbering begins at -2. With look.png and look-2.png
  // taken, this call gets -3, and the next one -4 because -3 now exists.
  EXPECT_EQ(eng::WriteNewFile(dir, "look", ".png", bytes, &problem), dir + "/look-3.png") << problem;
  EXPECT_EQ(eng::WriteNewFile(dir, "look", ".png", bytes, &problem), dir + "/look-4.png") << problem;
  EXPECT_EQ(testing_support::ReadFile(dir + "/look.png"), "older photo");
  EXPECT_EQ(testing_support::ReadFile(dir + "/look-2.png"), "another");
  EXPECT_EQ(testing_support::ReadFile(dir + "/look-4.png"), "png");

  // A folder that is not there: no file, and a reason.
  problem.clear();
  EXPECT_EQ(eng::WriteNewFile(dir + "/missing", "look", ".png", bytes, &problem), "");
  EXPECT_NE(problem.find("missing"), std::string::npos) << problem;
  fs::remove_all(dir);
}

// The user-dirs file is read as every file: a FIFO there does not block the camera button, a
// link to /dev/zero does not fill the memory; the photos go to ~/Pictures then, with one line.
TEST(PhotoFiles, AUserDirsFileThatIsNotAFileIsNotRead) {
  SKIP_UNLESS_NATIVE();
  std::string dir = testing_support::TempFolder("user_dirs_not_a_file");
  const std::string file = dir + "/config/user-dirs.dirs";
  fs::create_directories(dir + "/config");
  struct Case {
    const char* what;
    std::function<void()> make;
  } cases[] = {
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }},
      {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", file); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(file);
    c.make();
    eng::LogCapture log;
    const std::string config = dir + "/config";
    std::string got = eng::PicturesFolder([&](const char* name) -> const char* {
      return std::string(name) == "HOME" ? "/home/ann" : std::string(name) == "XDG_CONFIG_HOME" ? config.c_str() : nullptr;
    });
    EXPECT_EQ(got, "/home/ann/Pictures");
    auto warnings = log.Texts(eng::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(file + "' is not a regular file"), std::string::npos) << warnings[0];
  }
  fs::remove_all(dir);
}

// A photo is written beside under a name of its own and renamed: a writer killed at any moment
// leaves no half photo under a photo's name.
TEST(PhotoFiles, AWriterKilledMidWriteLeavesNoHalfPhoto) {
  SKIP_UNLESS_NATIVE();
  std::string dir = testing_support::TempFolder("photo_killed");
  for (int round = 0; round < 3; ++round) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      std::vector<unsigned char> big(size_t(96) << 20, 0x5a);
      std::string problem;
      eng::WriteNewFile(dir, "look", ".png", big, &problem);
      ::_exit(0);
    }
    // Killed once the photo's bytes are on their way.
    bool writing = false;
    for (int i = 0; i < 4000 && !writing; ++i) {
      for (auto& e : fs::directory_iterator(dir)) {
        std::error_code ec;
        writing = writing || (e.is_regular_file(ec) && e.file_size(ec) > 0 && e.file_size(ec) != ~uintmax_t(0));
      }
      if (!writing) ::usleep(500);
    }
    ::kill(pid, SIGKILL);
    int ws = 0;
    ::waitpid(pid, &ws, 0);
    EXPECT_TRUE(writing);
    for (auto& e : fs::directory_iterator(dir)) {
      const std::string name = e.path().filename().string();
      if (name.rfind("look", 0) != 0) continue;
      // A whole photo, if the kill came after the rename.
      EXPECT_EQ(e.file_size(), size_t(96) << 20) << name << " is half a photo";
    }
  }
  fs::remove_all(dir);
}
