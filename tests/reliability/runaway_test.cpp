// Scene data that would make a frame run without end: finish bindings that start each other,
// and label text far beyond a few words.
#include <gtest/gtest.h>

#include "platform/ui/draw_list.h"
#include "platform/ui/tween.h"
#include "platform/ui/widgets.h"
#include "tests/fixture.h"
#include "tests/reliability/run_game.h"

#include <chrono>
#include <filesystem>

using namespace testing_support;

namespace {

class Runaway : public WorldTest {};

// A zero-length tween ends in the frame it starts and calls its finish bindings at once, so a
// cycle of them could recurse until the stack ran out on the first frame.
struct FinishCycle {
  const char* name;
  const char* scene;
};
class FinishCycles : public WorldTest, public ::testing::WithParamInterface<FinishCycle> {};

TEST_P(FinishCycles, RunBoundedFrameAfterFrameAndAreReportedOnce) {
  Load(GetParam().scene);
  Frames(120);
  // Said once, and the game goes on: the chain keeps going, a bounded part each frame.
  auto errors = log.Texts(eng::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("start each other without end"), std::string::npos) << errors[0];
  EXPECT_TRUE(Find("A")->FindComponent<eng::ui::Tween>()->enabled());
}

INSTANTIATE_TEST_SUITE_P(
    Runaway, FinishCycles,
    ::testing::Values(
        FinishCycle{"PlaysItself", R"({ "objects": [ { "id": "a", "name": "A", "components": [
           { "class": "ScaleTween", "fields": { "duration": 0, "to": [2, 2, 1],
             "whenFinished": [ { "target": "@a", "method": "RunForward" } ] } } ] } ] })"},
        FinishCycle{"TwoPlayEachOther", R"({ "objects": [
           { "id": "a", "name": "A", "components": [ { "class": "ScaleTween", "fields": { "duration": 0,
             "whenFinished": [ { "target": "@b", "method": "RunForward" } ] } } ] },
           { "id": "b", "name": "B", "components": [ { "class": "PositionTween", "fields": { "duration": 0,
             "whenFinished": [ { "target": "@a", "method": "Rewind" }, { "target": "@a", "method": "RunForward" } ] } } ] } ] })"}),
    [](const auto& info) { return std::string(info.param.name); });

// A real chain (each tween starting the next when it ends) still runs whole in one frame.
TEST_F(Runaway, AFiniteChainOfZeroLengthTweensStillEndsInOneFrame) {
  std::string scene = R"({ "objects": [)";
  constexpr int kLinks = 20;
  for (int i = 0; i < kLinks; ++i) {
    std::string next = i + 1 < kLinks ? R"({ "target": "@t)" + std::to_string(i + 1) + R"(", "method": "RunForward" })" : "";
    scene += std::string(i ? "," : "") + R"({ "id": "t)" + std::to_string(i) + R"(", "name": "T)" + std::to_string(i) +
             R"(", "components": [ { "class": "PositionTween", "enabled": )" + (i ? "false" : "true") +
             R"(, "fields": { "duration": 0, "to": [7, 7, 0], "whenFinished": [ )" + next + " ] } } ] }";
  }
  Load(scene + "] }");
  Frames(1);
  for (int i = 0; i < kLinks; ++i) EXPECT_EQ(Find("T" + std::to_string(i))->localPosition.x, 7) << i;
  EXPECT_TRUE(log.Texts(eng::LogLevel::Error).empty());
}

// A label of a hundred thousand lines took minutes to render, one of 300,000 characters 1.5 GB.
TEST_F(Runaway, LabelTextReachesTheRendererCutToAFewLines) {
  std::string manyLines;
  for (int i = 0; i < 100000; ++i) manyLines += "line\n";
  std::string longWide;
  for (int i = 0; i < 100000; ++i) longWide += "\xc3\xa9\xe2\x9c\xbf";  // two- and three-byte characters
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {{"short", "Tap to play\nagain"}, {"many lines", manyLines}, {"long and wide", longWide}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Object* o = world.CreateObject(c.name);
    o->AttachNew<eng::ui::Label>()->text = c.text;
    auto items = eng::ui::BuildDrawList(world);
    ASSERT_FALSE(items.empty());
    const std::string drawn = items.back().text;
    o->SetActivation(false);
    EXPECT_LE(drawn.size(), eng::ui::kMaxLabelBytes);
    size_t lines = size_t(std::count(drawn.begin(), drawn.end(), '\n')) + 1;
    EXPECT_LE(lines, eng::ui::kMaxLabelLines);
    EXPECT_EQ(c.text.compare(0, drawn.size(), drawn), 0) << "a beginning of the text";
    if (c.text.size() <= eng::ui::kMaxLabelBytes) {
      EXPECT_EQ(drawn, c.text);
    } else {
      // Cut at a limit, not before.
      EXPECT_TRUE(lines == eng::ui::kMaxLabelLines || drawn.size() + 4 > eng::ui::kMaxLabelBytes) << drawn.size();
      // Cut between characters: the next byte starts one.
      EXPECT_NE(static_cast<unsigned char>(c.text[drawn.size()]) & 0xc0, 0x80);
    }
  }
}

// A zero-length tween whose finish plays it twice doubles the plays at every level of the
// chain: bounded in depth alone, one frame made about 2^32 plays.
TEST_F(Runaway, ATweenThatFansOutRunsABoundedShareEachFrame) {
  Load(R"({ "objects": [ { "id": "a", "name": "A", "components": [
     { "class": "ScaleTween", "fields": { "duration": 0, "to": [2, 2, 1],
       "whenFinished": [ { "target": "@a", "method": "RunForward" }, { "target": "@a", "method": "RunForward" } ] } } ] } ] })");
  auto start = std::chrono::steady_clock::now();
  Frames(120);
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 10.0);
  int fanOut = 0;
  for (auto& e : log.Texts(eng::LogLevel::Error)) fanOut += e.find("start more than 1024 tweens in one frame") != std::string::npos;
  EXPECT_EQ(fanOut, 1);
  EXPECT_LE(log.Texts(eng::LogLevel::Error).size(), 2u);  // with the chain's own line
  EXPECT_TRUE(Find("A")->FindComponent<eng::ui::Tween>()->enabled()) << "the game goes on";
}

// Font sizes of thousands of units took gigabytes to draw (and about 100,000 failed as if no
// font were installed): capped where the label is made, with one line naming it.
TEST_F(Runaway, FontSizeAndOutlineAreCappedWithOneLineEach) {
  Load(R"({ "objects": [
     { "name": "Huge", "components": [ { "class": "Label", "fields": { "text": "Hi", "fontSize": 6000, "outlineWidth": 500 } } ] },
     { "name": "Usual", "components": [ { "class": "Label", "fields": { "text": "Hi", "fontSize": 72, "outlineWidth": 4 } } ] } ] })");
  auto* huge = Find("Huge")->FindComponent<eng::ui::Label>();
  auto* usual = Find("Usual")->FindComponent<eng::ui::Label>();
  EXPECT_EQ(huge->fontSize, eng::ui::Label::kMaxFontSize);
  EXPECT_EQ(huge->outlineWidth, eng::ui::Label::kMaxOutlineWidth);
  EXPECT_EQ(usual->fontSize, 72);
  EXPECT_EQ(usual->outlineWidth, 4);
  auto errors = log.Texts(eng::LogLevel::Error);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], "Label on 'Huge': font size 6000 is more than 240; it is drawn at 240");
  EXPECT_EQ(errors[1], "Label on 'Huge': outline width 500 is more than 24; it is drawn at 24");
  // A size set later by code reaches the renderer capped too.
  huge->fontSize = 1e9f;
  for (auto& item : eng::ui::BuildDrawList(world)) EXPECT_LE(item.fontSize, eng::ui::Label::kMaxFontSize);
}

// Eight labels at size 6000 in a 1 KB scene: 3.3 GB and 13 s for the first frame of the real
// binary; capped, a few frames take moments.
TEST(RunawayBinary, HugeLabelsDrawQuicklyInTheRealBinary) {
  if (GameBinary().empty()) GTEST_SKIP() << "princess-spa is not built";
  std::string dir = TempFolder("huge_labels");
  std::filesystem::create_directories(dir + "/scenes");
  std::string objects;
  for (int i = 0; i < 8; ++i)
    objects += std::string(i ? "," : "") + R"({ "name": "L)" + std::to_string(i) + R"(", "position": [0, 0], "components": [
      { "class": "Label", "fields": { "text": "Princess Spa", "fontSize": 6000, "outlineWidth": 60,
        "outlineColor": [0, 0, 0, 1], "size": [1900, 1000] } } ] })";
  WriteFile(dir + "/scenes/labels.json", R"({ "objects": [ { "name": "Root", "components": [ { "class": "LayoutRoot" } ],
    "children": [ )" + objects + " ] } ] }");
  auto start = std::chrono::steady_clock::now();
  GameRun run = RunGame({"--headless", "--frames", "3", "--scenes", dir + "/scenes", "--scene", "labels", "--settings",
                         dir + "/settings.txt"}, dir);
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 8.0);
  EXPECT_TRUE(run.exited && run.status == 0) << run.status << run.err;
  int capped = 0;
  for (auto& line : run.errLines()) {
    capped += line.find("font size 6000 is more than 240") != std::string::npos;
    EXPECT_EQ(line.find("install fonts-quicksand"), std::string::npos) << line;
  }
  EXPECT_EQ(capped, 8) << run.err;
  std::filesystem::remove_all(dir);
}

}  // namespace
