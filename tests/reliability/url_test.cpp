// The game opens its store pages and its installed privacy page, nothing else; a file URL
// resolves to a file inside the asset folder or to nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/services/services.h"
#include "tests/gate/gate_script.h"
#include "tests/reliability/run_game.h"

namespace fs = std::filesystem;

TEST(Urls, OnlyTheSchemesTheGameUsesPass) {
  struct Case {
    const char* url;
    bool allowed;
  } cases[] = {
      {"https://studio.example/privacy", true},
      {"market://details?id=com.littlestudio.princessspa", true},
      {"file://docs/privacy.html", true},
      {"", false},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"http://studio.example/privacy", false},
      {"javascript:alert(1)", false},
      {"JAVASCRIPT://x", false},
      {"data:text/html,<b>hi</b>", false},
      {"mailto:someone@example.com", false},
      {"ftp://studio.example/", false},
      {"market://search?q=princess", false},
      {"market://details?id=", false},
      {"market://details?id=com.x;rm -rf ~", false},
      {"market://details?id=com.x&referrer=y", false},
      {"https://a.example/$(reboot)", false},
      {"https://a.example/`reboot`", false},
      {"https://a.example/;reboot", false},
      {"https://a.example/|reboot", false},
      {"https://a.example/a&b", false},
      {"https://a.example/>out", false},
      {"https://a.example/'q'", false},
      {"https://a.example/\"q\"", false},
      {"https://a.example/a b", false},
      {"https://a.example/\n", false},
      {"https://a.example/\t", false},
      {"https://a.example/\xc3\xa9", false},
      {"file://", false},
      {"file://../secrets", false},
      {"file://docs/../../etc/passwd", false},
      {"file://docs/./privacy.html", false},
      {"file://docs//privacy.html", false},
      {"file://docs/privacy.html?x=1", false},
      {"file://docs/privacy.html#top", false},
      {"file://docs/%2e%2e/x", false},
      {"file://docs/privacy page.html", false},
  };
  for (auto& c : cases) EXPECT_EQ(eng::IsAllowedUrl(c.url), c.allowed) << "'" << c.url << "'";
  EXPECT_FALSE(eng::IsAllowedUrl("https://a.example/" + std::string(3000, 'a')));
}

TEST(Urls, AFileUrlIsAPageInsideTheAssetFolder) {
  std::string dir = testing_support::TempFolder("urls");
  fs::create_directories(dir + "/assets/docs");
  testing_support::WriteFile(dir + "/assets/docs/privacy.html", "<p>ok</p>");
  testing_support::WriteFile(dir + "/secret.html", "<p>no</p>");
  fs::create_symlink(dir + "/secret.html", dir + "/assets/docs/link.html");
  std::string root = dir + "/assets";
  std::string page = fs::canonical(dir + "/assets/docs/privacy.html").string();
  struct Case {
    std::string url, expected;
  } cases[] = {
      {"file://docs/privacy.html", "file://" + page},
      {"file://" + page, "file://" + page},                  // already absolute, and inside
      {"file://docs/missing.html", ""},
      {"file://docs", ""},                                   // a folder
      {"file://docs/link.html", ""},                         // a link out of the folder
      {"file://" + fs::canonical(dir + "/secret.html").string(), ""},
      {"file://../secret.html", ""},
      {"https://studio.example/privacy", ""},
  };
  for (auto& c : cases) EXPECT_EQ(eng::InstalledFileUrl(c.url, root), c.expected) << c.url;
  EXPECT_EQ(eng::InstalledFileUrl("file://docs/privacy.html", ""), "");
  // Installed under a folder whose name a URL would read as a fragment, an escape or a break.
  std::string odd = fs::canonical(dir).string() + "/Games & Toys #1 100% \xc3\xa9t\xc3\xa9";
  fs::create_directories(odd + "/assets/docs");
  testing_support::WriteFile(odd + "/assets/docs/privacy.html", "<p>ok</p>");
  EXPECT_EQ(eng::InstalledFileUrl("file://docs/privacy.html", odd + "/assets"),
            "file://" + fs::canonical(dir).string() + "/Games%20%26%20Toys%20%231%20100%25%20%C3%A9t%C3%A9/assets/docs/privacy.html");
  fs::remove_all(dir);
}

// The privacy link of the shipped scene reaches the installed page, and only through the
// URL of the scene's settings.
TEST(Urls, TheShippedPrivacyLinkResolvesToTheInstalledPage) {
  std::string page = fs::canonical(SOURCE_DIR "/assets/docs/privacy.html").string();
  EXPECT_EQ(eng::InstalledFileUrl("file://docs/privacy.html", SOURCE_DIR "/assets"), "file://" + page);
}

TEST(Urls, TheRealBinaryOpensTheInstalledPrivacyPage) {
  if (testing_support::GameBinary().empty()) GTEST_SKIP() << "princess-spa is not built";
  std::string dir = testing_support::TempFolder("urls_binary");
  std::string page = fs::canonical(SOURCE_DIR "/assets/docs/privacy.html").string();
  // The consent popup of a first start: its privacy-policy link, behind the grown-up's gate. A
  // first run learns the gate's task, a second with the same seed answers it.
  auto run = [&](const std::string& answer) {
    fs::remove(dir + "/settings.txt");
    testing_support::WriteFile(dir + "/script.txt", "wait 1\n" + testing_support::TapLine("consentPolicy") + "wait 0.6\n" + answer);
    return testing_support::RunGame(
        {"--headless", "--seed", "3", "--settings", dir + "/settings.txt", "--replay", dir + "/script.txt"}, dir);
  };
  auto tasks = testing_support::GateTasks(run("wait 0.1\n").err);
  ASSERT_EQ(tasks.size(), 1u);
  std::string answer;
  for (int d : tasks[0]) answer += testing_support::GateKeyTap(d);
  auto opened = run(answer + "wait 0.2\nexpect-log Would open the URL file://" + page + " (headless)\n");
  EXPECT_TRUE(opened.exited && opened.status == 0) << opened.err;
  EXPECT_EQ(opened.err.find("Refused"), std::string::npos) << opened.err;
  fs::remove_all(dir);
}
