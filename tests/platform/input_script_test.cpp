// Input scripts: the parser's answers line by line, the player's frames on a tiny world, and a
// recording that replays what was played.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/contacts/physics.h"
#include "platform/contract/input_script.h"
#include "tests/fixture.h"

using namespace eng;
using K = ScriptCommand::Kind;

// ---- Parser ----------------------------------------------------------------------------------

TEST(InputScriptParser, ReadsEveryCommand) {
  const char* text =
      "# a comment\n"
      "\n"
      "   wait 0.5\n"
      "press 0 -100 200.5\n"
      "move -1 1e2 -3\n"
      "release 2 0 0\n"
      "tap 10 20\n"
      "tap 10 20 id 3\n"
      "drag 0 0 100 0 100 100 over 1.5\n"
      "drag 1 2 3 4 over 0.25 id -2\n"
      "back\n"
      "screenshot out/shots/main menu.png\n"
      "expect-log Play clicked #1\n"
      "quit\n";
  std::string error;
  auto s = ParseInputScript(text, "t.txt", &error);
  ASSERT_TRUE(s) << error;
  auto& c = s->commands;
  // Fourteen lines less the comment and the blank one leave twelve commands. This is an ASSERT
  // because the loop below uses the command count to index the table of expected values.
  ASSERT_EQ(c.size(), 12u);
  struct Want {
    K kind;
    int line;
    int id;
    float seconds;
    size_t points;
  };
  const Want want[] = {{K::Wait, 3, -1, 0.5f, 0},  {K::Press, 4, 0, 0, 1},   {K::Move, 5, -1, 0, 1},
                       {K::Release, 6, 2, 0, 1},   {K::Tap, 7, -1, 0, 1},    {K::Tap, 8, 3, 0, 1},
                       {K::Drag, 9, -1, 1.5f, 3},  {K::Drag, 10, -2, 0.25f, 2}, {K::Back, 11, -1, 0, 0},
                       {K::Screenshot, 12, -1, 0, 0}, {K::ExpectLog, 13, -1, 0, 0}, {K::Quit, 14, -1, 0, 0}};
  for (size_t i = 0; i < c.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(c[i].kind, want[i].kind);
    EXPECT_EQ(c[i].line, want[i].line);
    EXPECT_EQ(c[i].id, want[i].id);
    EXPECT_FLOAT_EQ(c[i].seconds, want[i].seconds);
    EXPECT_EQ(c[i].points.size(), want[i].points);
  }
  EXPECT_EQ(c[1].points[0], (Vec2{-100, 200.5f}));
  // The first number of "move -1 1e2 -3" is the ID, so the point begins at 1e2, which reads as
  // 100.
  EXPECT_EQ(c[2].points[0], (Vec2{100, -3}));
  EXPECT_EQ(c[6].points[2], (Vec2{100, 100}));
  // The path runs to the end of the line, so the space in "main menu.png" belongs to it.
  EXPECT_EQ(c[9].text, "out/shots/main menu.png");
  EXPECT_EQ(c[10].text, "Play clicked #1");  // '#' inside a line is text, not a comment
}

TEST(InputScriptParser, RejectsMalformedLinesWithTheirNumber) {
  struct Case {
    const char* line;
    const char* says;
  };
  const Case cases[] = {
      {"jump 1 2", "unknown command \"jump\""},
      {"wait", "wait needs one duration"},
      {"wait 1 2", "wait needs one duration"},
      {"wait -1", "0 or more"},
      {"wait soon", "\"soon\" is not a number"},
      {"wait nan", "\"nan\" is not a number"},
      {"press 0 1", "press needs ID X Y"},
      {"move 0 1 2 3", "move needs ID X Y"},
      {"release x 1 2", "not a pointer ID"},
      {"press -4 1 2", "not a pointer ID"},
      {"press 1.5 1 2", "not a pointer ID"},
      {"press 0 1 2px", "\"2px\" is not a number"},
      {"tap 1", "tap needs X Y"},
      {"tap 1 2 id", "\"id\" must end the line"},
      {"tap 1 2 id 1 3", "\"id\" must end the line"},
      {"drag 0 0 1 1", "drag needs X1 Y1 X2 Y2 ... over S"},
      {"drag 0 0 over 1", "two or more X Y points"},
      {"drag 0 0 1 over 1", "two or more X Y points"},
      {"drag 0 0 1 1 over 0", "duration above 0"},
      {"drag 0 0 1 1 over", "drag needs X1 Y1 X2 Y2 ... over S"},
      {"drag 0 0 1 b over 1", "\"b\" is not a number"},
      {"back now", "back takes nothing"},
      {"quit 1", "quit takes nothing"},
      {"screenshot", "needs a file path"},
      {"expect-log   ", "needs the log text"},
      {"wait-log", "needs the log text"},
      {"key", "key needs one of space, enter, tab"},
      {"key escape", "key needs one of space, enter, tab"},
      {"key space tab", "key needs one of space, enter, tab"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // Good lines around the bad one: the error names the bad line, and nothing is returned.
    std::string text = std::string("wait 1\n# note\n") + c.line + "\ntap 0 0\n";
    std::string error;
    EXPECT_FALSE(ParseInputScript(text, "bad.txt", &error));
    EXPECT_EQ(error.rfind("bad.txt:3: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

// Numbers read the same in every build (the browser's standard library parses them by another
// route): the decimal forms that are taken, with their exact float, and the ones that are not.
TEST(InputScriptParser, ReadsDecimalNumbersOnly) {
  struct Taken {
    const char* text;
    float value;
  };
  // The edges of what is taken: "+-1" is -1, though "-+1" and "--1" are refused below, and 1e-40
  // is too small for a normal float but still has a denormal value. 3.4028234e38 lies at the top
  // of the float range.
  const Taken taken[] = {{"0.1", 0.1f},   {"+2", 2},       {".5", 0.5f},          {"5.", 5},
                         {"-0.25", -0.25f}, {"1E-3", 0.001f}, {"1.e5", 100000},    {"+-1", -1},
                         {"3.4028234e38", 3.4028234e38f},   {"1e-40", 1e-40f}};
  for (const auto& t : taken) {
    SCOPED_TRACE(t.text);
    std::string error;
    auto s = ParseInputScript(std::string("press 0 ") + t.text + " 0\n", "n.txt", &error);
    ASSERT_TRUE(s) << error;
    // Compared exactly, not with EXPECT_FLOAT_EQ: a parser that is off by the last bit in one
    // build would make recordings differ between builds.
    EXPECT_EQ(s->commands[0].points[0].x, t.value);
  }
  // Numbers out of a float's range are refused, not turned into infinity or zero: 1e39 is above
  // the largest float and 1e-50 below the smallest denormal. A half-written exponent such as "1e"
  // or "1.5e+" fails as a whole instead of being read as the part before it.
  for (const char* bad : {"0x10", "1e", ".", "-", "+", "inf", "1e39", "1e-50", "1,5", "--1", "-+1", "1.5e+"}) {
    SCOPED_TRACE(bad);
    std::string error;
    EXPECT_FALSE(ParseInputScript(std::string("press 0 ") + bad + " 0\n", "n.txt", &error));
    EXPECT_NE(error.find("is not a number"), std::string::npos) << error;
  }
}

TEST(InputScriptParser, MissingFileIsAnError) {
  std::string error;
  EXPECT_FALSE(LoadInputScript("/nonexistent/script.txt", &error));
  // The message has to carry the path, as there is no line number to point at.
  EXPECT_NE(error.find("/nonexistent/script.txt"), std::string::npos);
}

// ---- Player ----------------------------------------------------------------------------------

namespace {

// Writes down the pointer callbacks its object receives, so a test can compare both their order
// and the frame they came in.
struct Probe : Behaviour {
  std::vector<std::string> events;  // "<frame> <what>"
  // Sum of the drag steps, so it gives the whole way dragged however many frames the drag was
  // split into.
  Vec2 dragged;
  void Note(const std::string& what) { events.push_back(std::to_string(world().frameNumber()) + " " + what); }
  void OnPressChange(bool down) override { Note(down ? "press" : "unpress"); }
  void OnTap() override { Note("click"); }
  void OnDragBegin() override { Note("dragstart"); }
  void OnDragMove(Vec2 d) override { dragged = dragged + d; }
  void OnDragFinish() override { Note("dragend"); }
  void EachFrame() override {
    // The back key is not delivered as a callback here. It is a flag in the world's input that is
    // read in each frame.
    if (world().input.backKeyDown) Note("back");
  }
};

class ScriptPlayerTest : public testing_support::WorldTest {
 protected:
  // Makes an object that pointers can hit: the box gives it its touch area and the probe on the
  // same object hears the events.
  Probe* Target(const std::string& name, Vec2 at, Vec2 size) {
    Object* o = world.CreateObject(name);
    o->localPosition = {at.x, at.y, 0};
    o->AttachNew<ui::BoxShape>()->size = size;
    return o->AttachNew<Probe>();
  }
  // Runs the script to its end (at most `limit` frames); returns the frames run.
  int Play(const std::string& text, std::vector<std::string>* shots = nullptr, int limit = 1000) {
    // One frame is BeginFrame, which puts the script's input into the world, then Step, which acts
    // on it, then EndFrame, which takes the screenshots. Stepping before BeginFrame would make
    // input arrive a frame late and shift the frame numbers the tests expect.
    std::string error;
    auto script = ParseInputScript(text, "test", &error);
    EXPECT_TRUE(script) << error;
    // The player is a member, so a test can still ask for failed() and failure() after Play has
    // returned. A second call replaces the player.
    player.emplace(std::move(*script));
    int frames = 0;
    while (!player->finished() && frames < limit) {
      player->BeginFrame(world, 1.0f / 60);
      // A failed frame is neither stepped nor counted.
      if (player->failed()) break;
      // These are the lines logged since the last pass, so what a Step logs reaches the player one
      // frame later, after that frame's BeginFrame. Clearing the log afterwards keeps a line from
      // being handed over twice.
      for (auto& l : log.lines) player->OnLogLine(l.text);
      log.Clear();
      world.Step(1.0f / 60);
      ++frames;
      player->EndFrame([&](const std::string& p) {
        // Called after Step, so the number is that of the frame just played. Returning true
        // reports the picture as written.
        if (shots) shots->push_back(std::to_string(world.frameNumber()) + " " + p);
        return true;
      });
    }
    return frames;
  }
  std::optional<ScriptPlayer> player;
};

}  // namespace

TEST_F(ScriptPlayerTest, TapLandsOnTheUiPlaceInALetterboxedWindow) {
  // 1000 x 800 leaves bars above and below: a UI position must still hit its object.
  world.input.windowPixels = {1000, 800};
  // The 1920 x 1080 layout is scaled by 1000 / 1920, about 0.52, so it is 562.5 pixels high with a
  // bar of 118.75 above and below. A mapping that forgot the bars would miss this 60 unit box.
  Probe* hit = Target("hit", {600, 300}, {60, 60});
  Probe* miss = Target("miss", {0, 0}, {200, 200});
  Play("tap 600 300\n");
  // A tap takes two frames: down in the first, up in the next, with the click following the
  // release.
  EXPECT_EQ(hit->events, (std::vector<std::string>{"1 press", "2 unpress", "2 click"}));
  EXPECT_TRUE(miss->events.empty());
}

TEST_F(ScriptPlayerTest, WaitsHoldTheScriptForTheirTime) {
  Probe* p = Target("p", {0, 0}, {100, 100});
  // Frame 1 runs the press; one second (60 frames) later the release and the back key.
  int frames = Play("press 0 0 0\nwait 1\nrelease 0 0 0\nback\nwait 0.5\n");
  // Commands without a duration do not use up a frame, so the release and the back key after the
  // wait both land in frame 61.
  EXPECT_EQ(p->events, (std::vector<std::string>{"1 press", "61 unpress", "61 click", "61 back"}));
  // The last wait starts in frame 61 and lasts 30 frames, and the script is not finished until it
  // is over: 61 + 30 = 91.
  EXPECT_EQ(frames, 91);
}

TEST_F(ScriptPlayerTest, DragFollowsThePathOverItsDuration) {
  Probe* p = Target("p", {-300, 0}, {100, 100});
  // The path turns a corner: 300 units across, then 200 along y. The sums checked below hold only
  // if both legs are followed to their ends.
  Play("drag -300 0 0 0 0 200 over 0.5 id 0\n");
  // Pressed in frame 1, released half a second (30 frames) later at the path's end.
  ASSERT_GE(p->events.size(), 3u);
  EXPECT_EQ(p->events.front(), "1 press");
  // Counts to exactly one, so an event sent twice in that frame fails as well.
  auto has = [&](const std::string& e) { return std::count(p->events.begin(), p->events.end(), e) == 1; };
  EXPECT_TRUE(has("31 dragend")) << testing::PrintToString(p->events);
  EXPECT_TRUE(has("31 unpress")) << testing::PrintToString(p->events);
  // 1920 x 1080 window: a pixel is a UI unit, whichever way the toolkit turns y.
  EXPECT_NEAR(p->dragged.x, 300, 0.5f);
  EXPECT_NEAR(std::fabs(p->dragged.y), 200, 0.5f);
}

TEST_F(ScriptPlayerTest, TwoFingersAtOnce) {
  Probe* a = Target("a", {-400, 0}, {100, 100});
  Probe* b = Target("b", {400, 0}, {100, 100});
  // The wait is 6 frames, so both releases fall in frame 7. The fingers lift in the opposite order
  // to their presses, and only the ID ties a release to its press.
  Play("press 0 -400 0\npress 1 400 0\nwait 0.1\nrelease 1 400 0\nrelease 0 -400 0\n");
  EXPECT_EQ(a->events, (std::vector<std::string>{"1 press", "7 unpress", "7 click"}));
  EXPECT_EQ(b->events, (std::vector<std::string>{"1 press", "7 unpress", "7 click"}));
}

TEST_F(ScriptPlayerTest, ExpectLogPassesOnSeenLinesAndFailsWithTheLine) {
  Play("wait 0.05\nexpect-log hello\n");
  EXPECT_TRUE(player->failed());
  EXPECT_EQ(player->failure(), "line 2: expected the log line \"hello\", which has not appeared");

  player.emplace(*ParseInputScript("wait 0.05\nexpect-log hello\nquit\nback\n", "t"));
  // The line arrives before the first frame, long before the script asks for it. An expectation
  // looks back at what was already seen and does not wait for a new line.
  player->OnLogLine("hello");
  int frames = 0;
  while (!player->finished()) {
    player->BeginFrame(world, 1.0f / 60);
    world.Step(1.0f / 60);
    ++frames;
  }
  EXPECT_FALSE(player->failed());
  // The wait takes 3 frames, and the fourth runs both the expectation and the quit.
  EXPECT_EQ(frames, 4);  // the quit ends the run before the back key
}

// A key press reaches the frame it is in; a wait-log holds everything after it until its line is
// logged (lines from before it do not count), and fails the run after a minute without it.
TEST_F(ScriptPlayerTest, KeysAndWaitLog) {
  struct KeyProbe : Behaviour {
    std::vector<std::string> seen;
    void EachFrame() override {
      auto& in = world().input;
      if (in.selectKeyDown) seen.push_back(std::to_string(world().frameNumber()) + " select");
      if (in.stepKeyDown) seen.push_back(std::to_string(world().frameNumber()) + " step");
      if (world().frameNumber() == 10) Log::Info("ready");
    }
  };
  auto* keys = world.CreateObject("keys")->AttachNew<KeyProbe>();
  log.Clear();
  player.emplace(*ParseInputScript("key space\nwait-log ready\nkey tab\nkey enter\n", "t"));
  player->OnLogLine("ready");  // before the wait-log: not what it waits for
  for (int frame = 0; frame < 20 && !player->finished(); ++frame) {
    player->BeginFrame(world, 1.0f / 60);
    world.Step(1.0f / 60);
    for (auto& l : log.lines) player->OnLogLine(l.text);
    log.Clear();
  }
  EXPECT_FALSE(player->failed()) << player->failure();
  EXPECT_EQ(keys->seen, (std::vector<std::string>{"1 select", "11 select", "11 step"}));

  int frames = Play("wait-log never\nquit\n", nullptr, 4000);
  EXPECT_EQ(player->failure(), "line 1: waited 60 s for the log line \"never\", which did not appear");
  EXPECT_NEAR(frames, 3601, 2);
}

TEST_F(ScriptPlayerTest, ScreenshotsAreTakenAfterTheirFrame) {
  std::vector<std::string> shots;
  Play("screenshot a.png\nwait 0.5\nscreenshot b.png\nscreenshot c.png\n", &shots);
  // Half a second is 30 frames, so b.png belongs to frame 31. No wait stands between b.png and
  // c.png, so they share that frame.
  EXPECT_EQ(shots, (std::vector<std::string>{"1 a.png", "31 b.png", "31 c.png"}));
  // A screenshot that cannot be written fails the run.
  player.emplace(*ParseInputScript("screenshot x.png\n", "t"));
  player->BeginFrame(world, 1.0f / 60);
  // Returning false tells the player that the picture could not be written.
  player->EndFrame([](const std::string&) { return false; });
  EXPECT_TRUE(player->failed());
}

// ---- Recorder --------------------------------------------------------------------------------

TEST_F(ScriptPlayerTest, RecordingReplaysThePlayedInput) {
  Probe* p = Target("p", {100, 100}, {100, 100});
  world.input.windowPixels = {1280, 720};
  // A hand-played run: press, a drag with many moves a frame, a release, the back key.
  using T = PointerEvent::Type;
  std::ostringstream out;
  InputRecorder recorder(out);
  // The input is recorded before the Step that uses it, so the recording holds what the world was
  // given in that frame.
  auto frame = [&](std::vector<PointerEvent> events, bool back = false) {
    world.input.pointerEvents = events;
    world.input.backKeyDown = back;
    recorder.RecordFrame(world, 1.0f / 60);
    world.Step(1.0f / 60);
  };
  // Pointer events carry window pixels, not UI units. At 1280 x 720 a unit is 2/3 of a pixel, so
  // the point (100, 100) is near pixel (706.7, 293.3).
  Vec2 start = UiToWindowPixel({100, 100}, world.input.windowPixels);
  frame({{T::Down, 0, start}});
  for (int i = 0; i < 10; ++i) frame({});
  frame({{T::Move, 0, start + Vec2{10, 0}}, {T::Move, 0, start + Vec2{40, 0}}});
  frame({{T::Move, 0, start + Vec2{80, 20}}});
  frame({{T::Up, 0, start + Vec2{80, 20}}});
  frame({});
  frame({}, true);
  // Copied now, because the same probe is cleared and used again for the replay.
  auto firstRun = p->events;
  Vec2 firstDrag = p->dragged;

  std::string error;
  auto script = ParseInputScript(out.str(), "recorded", &error);
  ASSERT_TRUE(script) << error << "\n" << out.str();
  // The press and the ten empty frames put 11 frames between the press and the first move: 11 / 60
  // = 0.183 at three decimals.
  EXPECT_NE(out.str().find("wait 0.183\nmove 0 "), std::string::npos) << out.str();  // 11 frames

  // The same input again, at another window size.
  p->events.clear();
  p->dragged = {};
  world.input.windowPixels = {1920, 1080};
  // The world keeps counting frames, so the replay's events carry higher numbers than those of the
  // first run.
  uint64_t before = world.frameNumber();
  ScriptPlayer again(std::move(*script));
  while (!again.finished()) {
    again.BeginFrame(world, 1.0f / 60);
    world.Step(1.0f / 60);
  }
  std::vector<std::string> shifted;
  // Moves the first run's events to where the replay should have them. That run took 16 frames, so
  // "1 press" becomes "17 press".
  for (auto& e : firstRun) {
    uint64_t f = std::stoull(e.substr(0, e.find(' ')));
    shifted.push_back(std::to_string(f + before) + e.substr(e.find(' ')));
  }
  EXPECT_EQ(p->events, shifted);
  // The replayed finger covers the same UI distance, which is 1.5 times as many pixels here: 80
  // pixels across become 120.
  float scale = 1920.0f / 1280.0f;  // drag deltas are screen pixels
  EXPECT_NEAR(p->dragged.x, firstDrag.x * scale, 0.5f);
  EXPECT_NEAR(p->dragged.y, firstDrag.y * scale, 0.5f);
}

// One-switch play's keys are recorded too, and read back as the keys they were.
TEST_F(ScriptPlayerTest, RecordingKeepsTheSwitchKeys) {
  std::ostringstream out;
  InputRecorder recorder(out);
  for (int frame = 0; frame < 4; ++frame) {
    world.input.selectKeyDown = frame == 1;
    world.input.stepKeyDown = frame == 3;
    recorder.RecordFrame(world, 1.0f / 60);
    world.Step(1.0f / 60);
  }
  auto script = ParseInputScript(out.str(), "recorded");
  ASSERT_TRUE(script) << out.str();
  std::vector<std::string> keys;
  for (auto& c : script->commands)
    if (c.kind == K::Key) keys.push_back(c.text);
  EXPECT_EQ(keys, (std::vector<std::string>{"space", "tab"})) << out.str();
}
