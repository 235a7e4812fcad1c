// Bad scene files and bad input scripts, through the real binary and in-process: one clear
// error line that names the file and the place, exit status 2, no crash, nothing run or loaded.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "tests/fixture.h"
#include "tests/reliability/run_game.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// A button that scales a picture: enough classes, fields, references and bindings to go wrong.
constexpr const char* kGoodScene = R"({ "objects": [
  { "id": "root", "name": "Root", "components": [ { "class": "LayoutRoot" } ], "children": [
    { "id": "btn", "name": "Btn", "components": [
      { "class": "BoxShape", "fields": { "size": [100, 100] } },
      { "class": "Button", "fields": { "whenTapped": [ { "target": "@btn", "method": "RunForward" } ] } },
      { "class": "ScaleTween", "fields": { "from": [1, 1, 1], "to": [2, 2, 1], "duration": 0.5 } } ] } ] } ] })";

struct BadScene {
  const char* name;
  std::string text;                    // written as <name>.json; empty: no file at all
  std::vector<std::string> mustName;   // fragments of the one error line
  std::function<void(const std::string& path)> make = nullptr;  // makes a file that is no text
};

std::string Nested(const std::string& head, int levels, const std::string& tail) {
  return head + std::string(size_t(levels), '[') + std::string(size_t(levels), ']') + tail;
}

std::string Replace(std::string s, const std::string& from, const std::string& to) {
  size_t at = s.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) s.replace(at, from.size(), to);
  return s;
}

std::vector<BadScene> BadScenes() {
  std::string good = kGoodScene;
  return {
      {"malformed", Replace(good, R"("duration": 0.5 })", R"("duration": 0.5 )"), {"malformed.json: line 6, column"}},
      {"unknown_class", Replace(good, R"("class": "Button")", R"("class": "Buton")"),
       {"unknown_class.json: object 'btn'", "unknown class 'Buton'"}},
      {"unknown_field", Replace(good, R"("duration": 0.5)", R"("duraton": 0.5)"),
       {"unknown_field.json: object 'btn' > component ScaleTween", "unknown field 'duraton'"}},
      {"wrong_type", Replace(good, R"("duration": 0.5)", R"("duration": "slow")"),
       {"wrong_type.json: object 'btn' > component ScaleTween > field 'duration'", "number"}},
      {"dangling_reference", Replace(good, R"("target": "@btn")", R"("target": "@button")"),
       {"dangling_reference.json: object 'btn' > component Button > field 'whenTapped'[0]", "no object with id 'button'"}},
      {"unknown_method", Replace(good, R"("method": "RunForward")", R"("method": "PlayFast")"),
       {"unknown_method.json: object 'btn' > component Button > field 'whenTapped'[0]", "no method 'PlayFast'"}},
      // A name with a line break still gives one line.
      {"line_break_in_name", Replace(good, R"("class": "Button")", R"("class": "But\nton\r\u001b[2J")"),
       {"line_break_in_name.json: object 'btn'", "unknown class 'But\\nton\\r\\x1b[2J'"}},
      {"missing_file", "", {"missing_file.json", "cannot be opened"}},
      // Deep nesting is refused while reading, before anything copies or prints it.
      {"deep_objects", Nested(R"({ "objects": [)", 80000, "] }"),
       {"deep_objects.json: line 1, column 173: nested more than 160 levels deep"}},
      {"deep_field", Replace(good, R"("duration": 0.5)", Nested(R"("duration": )", 80000, "")),
       {"deep_field.json: line 6, column", "nested more than 160 levels deep"}},
      {"deep_in_message", Replace(good, R"("name": "Btn",)", Nested(R"("name": "Btn", "position": )", 80000, ",")),
       {"deep_in_message.json: line 3, column", "nested more than 160 levels deep"}},
      {"duplicate_key", Replace(good, R"("size": [100, 100] })", R"("size": [100, 100], "size": [1, 1] })"),
       {"duplicate_key.json: line 4, column 62: the key \"size\" appears twice in one object"}},
      {"number_overflow", Replace(good, R"("duration": 0.5)", R"("duration": 1e999)"),
       {"number_overflow.json: line 6, column", "number overflow"}},
      {"wraps_around", Replace(good, R"("duration": 0.5)", R"("style": 18446744073709551615)"),
       {"wraps_around.json: object 'btn' > component ScaleTween > field 'style' is out of range"}},
      // The message goes on past a NUL, and terminal controls in it are shown, not obeyed.
      {"nul_in_name", Replace(good, R"("class": "Button")", R"("class": "But\u0000ton")"),
       {"unknown class 'But\\x00ton'"}},
      {"c1_and_bidi_in_name", Replace(good, R"("class": "Button")", R"("class": "A\u009b2J\u202eB\u2066")"),
       {"unknown class 'A\\u009b2J\\u202eB\\u2066'"}},
      // Only a regular file of a sane size is read: nothing here blocks or fills the memory.
      {"dev_zero", "", {"dev_zero.json: the scene file is not a regular file"},
       [](const std::string& p) { fs::create_symlink("/dev/zero", p); }},
      {"fifo", "", {"fifo.json: the scene file is not a regular file"},
       [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
      {"folder", "", {"folder.json: the scene file is a folder"}, [](const std::string& p) { fs::create_directory(p); }},
      {"huge", "", {"huge.json: the scene file is larger than"},
       [](const std::string& p) {
         WriteFile(p, "");
         ASSERT_EQ(::truncate(p.c_str(), 17 << 20), 0);
       }},
  };
}

void MakeFile(const std::string& dir, const BadScene& c) {
  std::string path = dir + "/" + c.name + ".json";
  if (c.make) c.make(path);
  else if (!c.text.empty()) WriteFile(path, c.text);
}

class BadSceneTest : public WorldTest {};

TEST_F(BadSceneTest, TheRealBinaryRefusesEachWithOneLineNamingTheFileAndPlace) {
  if (GameBinary().empty()) GTEST_SKIP() << "princess-spa is not built";
  std::string dir = TempFolder("bad_scenes");
  WriteFile(dir + "/good.json", kGoodScene);
  for (auto& c : BadScenes()) MakeFile(dir, c);
  auto base = [&](const std::string& scene) {
    return std::vector<std::string>{"--headless", "--frames", "2", "--settings", dir + "/settings.txt",
                                    "--scenes", dir, "--scene", scene};
  };
  GameRun ok = RunGame(base("good"), dir);
  ASSERT_TRUE(ok.exited && ok.status == 0) << ok.err;  // the same folder and flags do run

  for (auto& c : BadScenes()) {
    SCOPED_TRACE(c.name);
    GameRun run = RunGame(base(c.name), dir);
    EXPECT_TRUE(run.exited) << "killed by signal " << -run.status << "\n" << run.err;
    EXPECT_EQ(run.status, 2);
    auto lines = run.errLines();
    ASSERT_EQ(lines.size(), 1u) << run.err;
    EXPECT_EQ(lines[0].rfind("ERROR: " + dir + "/", 0), 0u) << lines[0];
    for (auto& part : c.mustName) EXPECT_NE(lines[0].find(part), std::string::npos) << part << "\n" << lines[0];
  }
  fs::remove_all(dir);
}

TEST_F(BadSceneTest, AFailedLoadLeavesTheWorldAsItWas) {
  std::string dir = TempFolder("bad_scenes_in_process");
  for (auto& c : BadScenes()) MakeFile(dir, c);
  WriteFile(dir + "/good.json", kGoodScene);
  world.SetSceneFolder(dir);
  ASSERT_TRUE(world.OpenSceneNow("good"));
  Frames(2);
  const size_t objects = world.ObjectCount();
  ASSERT_GT(objects, 0u);
  for (auto& c : BadScenes()) {
    SCOPED_TRACE(c.name);
    log.Clear();
    // As the next scene: refused, and the running one stays.
    EXPECT_FALSE(world.OpenSceneNow(c.name));
    EXPECT_EQ(world.sceneName(), "good");
    // Added to the running scene: refused, and nothing of it is added.
    if (!c.text.empty()) {
      std::string error;
      EXPECT_FALSE(eng::LoadSceneText(world, c.text, c.name, &error));
      EXPECT_FALSE(error.empty());
    }
    Frames(2);
    EXPECT_EQ(world.ObjectCount(), objects);
    EXPECT_EQ(log.Texts(eng::LogLevel::Error).size(), c.text.empty() ? 1u : 2u);
  }
  ASSERT_NE(Find("Root/Btn"), nullptr);
  fs::remove_all(dir);
}

// A bad line anywhere refuses the whole script before anything runs: the screenshot asked for
// on the first line is never written.
TEST(BadInputScript, TheRealBinaryNamesTheLineAndRunsNothing) {
  if (GameBinary().empty()) GTEST_SKIP() << "princess-spa is not built";
  std::string dir = TempFolder("bad_scripts");
  struct Case {
    const char* bad;
    const char* why;
  } cases[] = {
      {"jump 10 10", "unknown command \"jump\""},
      {"tap 10", "tap needs X Y"},
      {"tap ten 10", "\"ten\" is not a number"},
      {"wait -1", "0 or more"},
      {"wait nan", "\"nan\" is not a number"},
      {"press -9 0 0", "pointer ID"},
      {"drag 0 0 10 10", "over"},
      {"drag 0 0 10 10 over 0", "above 0"},
      {"tap 0 0 id 1 2", "\"id\" must end the line"},
      {"back now", "takes nothing"},
      {"screenshot", "needs a file path"},
      // Terminal controls in a bad word are shown, not obeyed.
      {"\x1b[2Jjump\xc2\x9b\xe2\x80\xae", "unknown command \"\\x1b[2Jjump\\u009b\\u202e\""},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.bad);
    std::string shot = dir + "/shot.png";
    std::string script = dir + "/script.txt";
    WriteFile(script, "screenshot " + shot + "\n# a comment\n\nwait 0.1\n" + c.bad + "\ntap 0 0\n");
    GameRun run = RunGame({"--headless", "--settings", dir + "/settings.txt", "--replay", script}, dir);
    EXPECT_TRUE(run.exited) << run.err;
    EXPECT_EQ(run.status, 2);
    auto lines = run.errLines();
    ASSERT_EQ(lines.size(), 1u) << run.err;
    EXPECT_EQ(lines[0].rfind("ERROR: " + script + ":5: ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(c.why), std::string::npos) << lines[0];
    EXPECT_FALSE(fs::exists(shot));
    EXPECT_FALSE(fs::exists(dir + "/settings.txt"));
  }
  fs::remove_all(dir);
}

// A script that is no script file is an error before anything runs, and so is a recording
// that cannot be written: neither may end as a run that did nothing and exited 0.
TEST(BadInputScript, TheRealBinaryRefusesAnUnreadableScriptAndALostRecording) {
  if (GameBinary().empty()) GTEST_SKIP() << "princess-spa is not built";
  std::string dir = TempFolder("bad_script_files");
  fs::create_directory(dir + "/folder");
  fs::create_symlink("/dev/zero", dir + "/zero.txt");
  ASSERT_EQ(::mkfifo((dir + "/fifo.txt").c_str(), 0644), 0);
  struct Case {
    const char* file;
    const char* why;
  } cases[] = {
      {"nothere.txt", "nothere.txt: cannot read the input script: it cannot be opened"},
      {"folder", "folder: cannot read the input script: it is a folder"},
      {"zero.txt", "zero.txt: cannot read the input script: it is not a regular file"},
      {"fifo.txt", "fifo.txt: cannot read the input script: it is not a regular file"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.file);
    GameRun run = RunGame({"--headless", "--settings", dir + "/settings.txt", "--replay", dir + "/" + c.file}, dir);
    EXPECT_TRUE(run.exited && run.status == 2) << run.status << run.err;
    ASSERT_EQ(run.errLines().size(), 1u) << run.err;
    EXPECT_NE(run.err.find(c.why), std::string::npos) << run.err;
  }
  WriteFile(dir + "/play.txt", "wait 0.1\ntap 0 0\nwait 0.1\n");
  GameRun full = RunGame({"--headless", "--settings", dir + "/settings.txt", "--replay", dir + "/play.txt", "--record",
                          "/dev/full"}, dir);
  EXPECT_TRUE(full.exited && full.status != 0) << full.status << full.err;
  EXPECT_NE(full.err.find("ERROR: cannot write the recording /dev/full"), std::string::npos) << full.err;
  fs::remove_all(dir);
}

}  // namespace
