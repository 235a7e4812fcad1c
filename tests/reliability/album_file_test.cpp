// The child's album file: what may stand at its place (damaged files of ours are set aside,
// anything else is left alone), a full album, two copies of the game keeping looks at once, and
// the format's refusals.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <set>

#include "platform/services/album_file.h"
#include "platform/contract/log.h"
#include "tests/fixture.h"
#include "tests/reliability/run_game.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

eng::KeptLook LookOf(const std::string& girl, const std::string& item, int64_t when = 1767400000) {
  return {"", when, {girl, item}};
}

std::string Words(const std::vector<eng::KeptLook>& looks) {
  std::string out;
  for (auto& l : looks) out += (out.empty() ? "" : ",") + l.words.back();
  return out;
}

// What may stand at the album's place, what the game makes of it (read, and one look kept), and
// that it says so once.
TEST(AlbumFile, WhatStandsAtItsPlace) {
  SKIP_UNLESS_NATIVE();
  const std::string ours = eng::AlbumFile::Serialize({{"00ab", 1767400000, {"character_1", "dress_2"}}});
  std::string huge(1 << 20, 'x');
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;  // what is put at the path
    bool setAside;  // ours but damaged: moved to <path>.damaged, the album starts empty
    const char* said;
  };
  const std::vector<Case> cases = {
      {"cut short", [&](auto& p) { WriteFile(p, ours.substr(0, ours.size() - 6)); }, true, "is damaged; it is kept aside as"},
      {"scribbled on", [&](auto& p) { WriteFile(p, "# album 1\nlook 00ab yesterday character_1\n# end\n"); }, true, "is damaged"},
      {"lost by the disk", [&](auto& p) { WriteFile(p, std::string(4096, '\0')); }, true, "is damaged"},
      {"empty", [&](auto& p) { WriteFile(p, ""); }, true, "is empty"},
      {"ours grown huge", [&](auto& p) { WriteFile(p, "# album 1\n" + huge); }, true, "is damaged (too large)"},
      {"somebody's text", [&](auto& p) { WriteFile(p, "my shopping list\nmilk\n"); }, false, "is not an album of this game"},
      {"a huge file of another's", [&](auto& p) { WriteFile(p, huge); }, false, "is not an album of this game"},
      {"a FIFO", [&](auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, false, "is not a regular file"},
      {"a folder", [&](auto& p) { fs::create_directory(p); }, false, "left alone"},
      {"a link to an album", [&](auto& p) { WriteFile(p + ".real", ours); fs::create_symlink(p + ".real", p); }, false,
       "left alone"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = TempFolder("album_place");
    const std::string path = dir + "/album.txt";
    c.make(path);
    struct stat before {};
    ::lstat(path.c_str(), &before);
    const std::string bytes = fs::is_regular_file(fs::symlink_status(path)) ? ReadFile(path) : "";

    eng::LogCapture log;
    const auto start = std::chrono::steady_clock::now();
    eng::AlbumFile album(path);
    EXPECT_TRUE(album.looks().empty());
    const bool written = album.Add(LookOf("character_2", "crown_4"));
    album.Add(LookOf("character_3", "shoes_1"));
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 2.0) << "nothing blocks";
    auto warnings = log.Texts(eng::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), c.setAside ? 1u : 2u);  // left alone: said on reading, and once for the writes
    EXPECT_NE(warnings[0].find(c.said), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("'" + path + "'"), std::string::npos) << warnings[0];
    EXPECT_EQ(Words(album.looks()), "crown_4,shoes_1") << "the looks are kept, on disk or until the game ends";
    EXPECT_EQ(written, c.setAside);
    if (c.setAside) {
      EXPECT_EQ(ReadFile(path + ".damaged"), bytes);
      auto again = eng::AlbumFile::Parse(ReadFile(path));
      ASSERT_TRUE(again) << "a whole new album";
      EXPECT_EQ(Words(*again), "crown_4,shoes_1");
    } else {
      struct stat after {};
      ::lstat(path.c_str(), &after);
      EXPECT_EQ(after.st_mode, before.st_mode);
      EXPECT_EQ(after.st_ino, before.st_ino) << "never replaced";
      if (!bytes.empty()) {
        EXPECT_EQ(ReadFile(path), bytes);
      }
      EXPECT_FALSE(fs::exists(path + ".damaged"));
    }
    fs::remove_all(dir);
  }
}

// Full: the oldest goes, and a file holding more than the album keeps is read down to its newest.
TEST(AlbumFile, AFullAlbumLetsItsOldestGo) {
  SKIP_UNLESS_NATIVE();
  const std::string dir = TempFolder("album_full");
  const std::string path = dir + "/album.txt";
  {
    eng::AlbumFile album(path, 3);
    size_t dropped = 9;
    for (const char* item : {"dress_1", "dress_2", "dress_3"}) ASSERT_TRUE(album.Add(LookOf("character_1", item), &dropped));
    EXPECT_EQ(dropped, 0u);
    ASSERT_TRUE(album.Add(LookOf("character_1", "dress_4"), &dropped));
    EXPECT_EQ(dropped, 1u);
    EXPECT_EQ(Words(album.looks()), "dress_2,dress_3,dress_4");
    EXPECT_EQ(Words(*eng::AlbumFile::Parse(ReadFile(path))), "dress_2,dress_3,dress_4");
  }
  eng::AlbumFile smaller(path, 2);
  EXPECT_EQ(Words(smaller.looks()), "dress_3,dress_4");
  fs::remove_all(dir);
}

// Two copies of the game keeping looks at once, each from its own process: every look of both
// is in the file. A copy that removes a look keeps what the other kept meanwhile.
TEST(AlbumFile, TwoGamesKeepingLooksAtOnceLoseNothing) {
  SKIP_UNLESS_NATIVE();
  const std::string dir = TempFolder("album_two_games");
  const std::string path = dir + "/album.txt";
  constexpr int kEach = 30;
  std::vector<pid_t> games;
  for (int g = 1; g <= 2; ++g) {
    pid_t pid = ::fork();
    if (pid == 0) {
      eng::AlbumFile album(path, 200);
      bool ok = true;
      for (int i = 0; i < kEach; ++i) ok = album.Add(LookOf("character_" + std::to_string(g), "dress_" + std::to_string(i + 1))) && ok;
      ::_exit(ok ? 0 : 1);
    }
    games.push_back(pid);
  }
  for (pid_t pid : games) {
    int status = -1;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  eng::AlbumFile album(path, 200);
  ASSERT_EQ(album.looks().size(), 2u * kEach);
  std::set<std::string> ids, looks;
  for (auto& l : album.looks()) ids.insert(l.id), looks.insert(l.words[0] + " " + l.words[1]);
  EXPECT_EQ(ids.size(), 2u * kEach) << "every look has an id of its own";
  EXPECT_EQ(looks.size(), 2u * kEach);

  // One copy removes a look the other has not seen go, while the other keeps a new one.
  eng::AlbumFile other(path, 200);
  ASSERT_TRUE(album.Remove(album.looks().front().id));
  ASSERT_TRUE(other.Add(LookOf("character_3", "crown_8")));
  eng::AlbumFile after(path, 200);
  EXPECT_EQ(after.looks().size(), 2u * kEach);
  EXPECT_EQ(after.looks().back().words.back(), "crown_8");
  fs::remove_all(dir);
}

TEST(AlbumFile, OnlyAWholeAlbumIsRead) {
  const std::string head = "# album 1\n";
  struct Case {
    std::string text;
    bool whole;
  };
  const std::vector<Case> cases = {
      {head + "# end\n", true},
      {head + "look 0a 1767400000 character_1 dress_2 hairstyle_3\n# end\n", true},
      {head + "look 0a 1767400000 character_1\n", false},                       // no end: cut short
      {head + "look 0a 1767400000 character_1\n# end\nlook 0b 1 x\n", false},   // after the end
      {head + "look 0A 1767400000 character_1\n# end\n", false},                // not our id
      {head + "look 0a -5 character_1\n# end\n", false},                        // before 1970
      {head + "look 0a 1767400000 Character_1\n# end\n", false},                // not our words
      {head + "look 0a 1767400000\n# end\n", false},                            // nothing worn
      {head + "look 0a 1 a\nlook 0a 2 b\n# end\n", false},                      // one id twice
      {head + "look 0a 1767400000  character_1\n# end\n", false},               // an empty word
      {"# album 2\n# end\n", false},
  };
  for (const Case& c : cases) EXPECT_EQ(eng::AlbumFile::Parse(c.text).has_value(), c.whole) << c.text;
}

TEST(AlbumFile, LiesBesideTheSettings) {
  EXPECT_EQ(eng::AlbumFile::PathBeside("/home/a/.local/share/LittleStudio/PrincessSpa/settings.txt"),
            "/home/a/.local/share/LittleStudio/PrincessSpa/album.txt");
  EXPECT_EQ(eng::AlbumFile::PathBeside("/tmp/run/mine.txt"), "/tmp/run/mine.txt.album");
  EXPECT_EQ(eng::AlbumFile::PathBeside(""), "");
}

}  // namespace

// A look that could not be written (no folder to write in, a read-only file) stays in the album
// when it is read again, and goes into the file with the next write that can be made.
TEST(AlbumFile, ALookNotWrittenStaysUntilAWriteGoesThrough) {
  SKIP_UNLESS_NATIVE();
  const std::string dir = TempFolder("album_unwritten");
  const std::string folder = dir + "/not_yet";
  eng::LogCapture log;
  eng::AlbumFile album(folder + "/album.txt");
  EXPECT_FALSE(album.Add(LookOf("character_1", "dress_1")));
  album.Reload();
  EXPECT_EQ(Words(album.looks()), "dress_1");
  fs::create_directory(folder);
  EXPECT_TRUE(album.Add(LookOf("character_1", "dress_2")));
  EXPECT_EQ(Words(*eng::AlbumFile::Parse(ReadFile(folder + "/album.txt"))), "dress_1,dress_2");

  ::chmod((folder + "/album.txt").c_str(), 0444);
  const std::string before = ReadFile(folder + "/album.txt");
  EXPECT_FALSE(album.Add(LookOf("character_1", "dress_3")));
  album.Reload();
  EXPECT_EQ(Words(album.looks()), "dress_1,dress_2,dress_3");
  EXPECT_EQ(ReadFile(folder + "/album.txt"), before) << "a read-only file stays as it is";
  EXPECT_EQ(log.Texts(eng::LogLevel::Warning).size(), 2u) << "each reason said once";
  fs::remove_all(dir);
}
