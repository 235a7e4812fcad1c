// Where photos go and how they are named: the XDG pictures folder, date-and-time names, and a
// new file every time, never over an existing one.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "platform/photo_files.h"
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
