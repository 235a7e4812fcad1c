// Every link out of the shipped game, through the real binary (headless: its app services log
// the URL they would open): the gate opens nothing until it is answered, a wrong key or the
// close button opens nothing, the right keys open the link. And the chance that a child tapping
// at random gets through, measured over many seeded showings.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "tests/gate/gate_script.h"
#include "tests/reliability/run_game.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

constexpr const char* kStorePage = "market://details?id=com.littlestudio.princessspa";
std::string PrivacyPage() { return "file://" + fs::canonical(SOURCE_DIR "/assets/docs/privacy.html").string(); }

struct Link {
  const char* name;
  std::string (*toGate)();  // the script from the start to the gate, grown in
  std::string url;
};

class LinkOut : public testing::TestWithParam<Link> {
 protected:
  void SetUp() override {
    if (GameBinary().empty()) GTEST_SKIP() << "princess-spa is not built";
    dir = TempFolder(std::string("gate_") + GetParam().name);
  }
  void TearDown() override { fs::remove_all(dir); }
  // Plays the way to the gate, then `answer`; the same seed every time, so the same task.
  GameRun Play(const std::string& answer) {
    fs::remove(dir + "/settings.txt");
    WriteFile(dir + "/script.txt", GetParam().toGate() + answer + "wait 1\nquit\n");
    return RunGame({"--headless", "--seed", "77", "--settings", dir + "/settings.txt", "--replay", dir + "/script.txt"},
                   dir);
  }
  std::string dir;
};

TEST_P(LinkOut, OpensOnlyWhenTheGateIsAnswered) {
  const std::string opened = "Would open the URL " + GetParam().url + " (headless)";
  GameRun closed = Play(GateCloseTap());
  ASSERT_TRUE(closed.exited && closed.status == 0) << closed.err;
  auto tasks = GateTasks(closed.err);
  ASSERT_EQ(tasks.size(), 1u) << closed.err;
  const std::vector<int> task = tasks[0];
  ASSERT_EQ(task.size(), 3u);
  EXPECT_EQ(CountLines(closed.err, "Grown-up's gate closed"), 1);
  EXPECT_EQ(closed.err.find("Would open"), std::string::npos) << closed.err;

  int wrong = task[0] % 9 + 1;  // any digit but the first
  GameRun failed = Play(GateKeyTap(wrong) + GateKeyTap(task[1]) + GateKeyTap(task[2]));
  ASSERT_TRUE(failed.exited && failed.status == 0) << failed.err;
  EXPECT_EQ(GateTasks(failed.err), tasks) << "the same seed asks the same";
  EXPECT_EQ(CountLines(failed.err, "Grown-up's gate failed"), 1);
  EXPECT_EQ(failed.err.find("Would open"), std::string::npos) << failed.err;

  GameRun passed = Play(GateKeyTap(task[0]) + GateKeyTap(task[1]) + GateKeyTap(task[2]));
  ASSERT_TRUE(passed.exited && passed.status == 0) << passed.err;
  EXPECT_EQ(CountLines(passed.err, "Grown-up's gate passed"), 1);
  EXPECT_EQ(CountLines(passed.err, opened), 1) << passed.err;
  EXPECT_EQ(passed.err.find("WARNING"), std::string::npos) << passed.err;
}

INSTANTIATE_TEST_SUITE_P(
    Gate, LinkOut,
    testing::Values(
        // The consent popup of a first start: its privacy link.
        Link{"ConsentPrivacyLink", [] { return "wait 1\n" + TapLine("consentPolicy") + "wait 0.6\n"; }, PrivacyPage()},
        // The main menu's shield, after the consent.
        Link{"MainMenuShield",
             [] { return "wait 1\n" + TapLine("consentOk") + "wait 0.5\n" + TapLine("mainMenu", {"PolicyButton"}) + "wait 0.6\n"; },
             PrivacyPage()},
        // The rate panel's star.
        Link{"RatePanelStar",
             [] {
               return "wait 1\n" + TapLine("consentOk") + "wait 0.5\n" + TapLine("mainMenu", {"RateButton"}) + "wait 1\n" +
                      TapLine("feedback", {"Yes"}) + "wait 0.6\n";
             },
             kStorePage}),
    [](const auto& info) { return std::string(info.param.name); });

// Inside the grown-ups' corner the privacy page opens without a gate: a child's double tap on
// it opens one page, not two; a tap that comes later opens it again.
TEST(CornerPrivacy, ADoubleTapOpensThePageOnce) {
  if (GameBinary().empty()) GTEST_SKIP() << "princess-spa is not built";
  std::string dir = TempFolder("corner_privacy");
  const std::string toGate = "wait 1\n" + TapLine("consentOk") + "wait 0.5\n" + TapLine("cornerButton") + "wait 0.6\n";
  auto play = [&](const std::string& then) {
    fs::remove(dir + "/settings.txt");
    WriteFile(dir + "/script.txt", toGate + then + "wait 1\nquit\n");
    return RunGame({"--headless", "--seed", "77", "--settings", dir + "/settings.txt", "--replay", dir + "/script.txt"},
                   dir);
  };
  GameRun asked = play("");
  auto tasks = GateTasks(asked.err);
  ASSERT_EQ(tasks.size(), 1u) << asked.err;
  std::string answer;
  for (int d : tasks[0]) answer += GateKeyTap(d);
  const std::string privacy = TapLine("corner", {"Privacy"});
  GameRun run = play(answer + "wait 1\n" + privacy + "wait 0.05\n" + privacy + "wait 0.05\n" + privacy + "wait 2\n" + privacy);
  ASSERT_TRUE(run.exited && run.status == 0) << run.err;
  EXPECT_EQ(CountLines(run.err, "Grown-ups' corner opened"), 1) << run.err;
  EXPECT_EQ(CountLines(run.err, "Would open the URL " + PrivacyPage() + " (headless)"), 2) << run.err;
  fs::remove_all(dir);
}

// A child who taps keys at random: each showing, three taps on keys drawn uniformly (taps beside
// the keys change nothing, and the close button only ends a try, so this is the best a random
// tapper can do). A wrong key closes the gate, so one showing is one try.
TEST(GateRandomTapper, PassesFarLessThanOnceInTwenty) {
  if (GameBinary().empty()) GTEST_SKIP() << "princess-spa is not built";
  std::string dir = TempFolder("gate_random");
  constexpr int kTries = 3000;
  std::mt19937 rng(20240611);
  std::uniform_int_distribution<int> key(1, 9);
  std::string script = "wait 1\n" + TapLine("consentOk") + "wait 0.5\n";
  const std::string shield = TapLine("mainMenu", {"PolicyButton"});
  for (int i = 0; i < kTries; ++i) {
    script += shield + "wait 0.45\n";
    for (int t = 0; t < 3; ++t) script += GateKeyTap(key(rng));
    script += "wait 1.05\n";  // failed (0.6 s red, then it shrinks) or passed: gone either way
  }
  script += "quit\n";
  WriteFile(dir + "/script.txt", script);
  GameRun run = RunGame({"--headless", "--seed", "4242", "--settings", dir + "/settings.txt", "--replay",
                         dir + "/script.txt"}, dir);
  ASSERT_TRUE(run.exited && run.status == 0) << run.err.substr(0, 2000);
  int opened = static_cast<int>(GateTasks(run.err).size());
  int passed = CountLines(run.err, "Grown-up's gate passed");
  int failed = CountLines(run.err, "Grown-up's gate failed");
  ASSERT_EQ(opened, kTries) << "every try met a fresh gate";
  EXPECT_EQ(passed + failed, kTries);
  double chance = double(passed) / kTries;
  std::printf("random tapping passed the gate %d times in %d showings (%.2f %%; 1 in 729 expected)\n", passed, kTries,
              100 * chance);
  EXPECT_LT(chance, 1.0 / 20);
  fs::remove_all(dir);
}

}  // namespace
