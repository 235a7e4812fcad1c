// The game opens its store pages and its installed privacy page, nothing else; a file URL
// resolves to a file inside the asset folder or to nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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

// A language's page lies in the language's folder beside the English one; where it has none
// (or the language is not a plain code), the English page opens.
TEST(Urls, AFileUrlOpensThePageOfTheLanguagePlayed) {
  std::string dir = testing_support::TempFolder("urls_language");
  fs::create_directories(dir + "/assets/docs/de");
  fs::create_directories(dir + "/assets/docs/pt_BR");
  fs::create_directories(dir + "/assets/de");
  for (const char* f : {"docs/privacy.html", "docs/de/privacy.html", "docs/pt_BR/privacy.html", "top.html", "de/top.html"})
    testing_support::WriteFile(dir + "/assets/" + f, "<p>ok</p>");
  std::string root = fs::canonical(dir + "/assets").string();
  struct Case {
    const char *url, *language, *expected;
  } cases[] = {
      {"file://docs/privacy.html", "de", "docs/de/privacy.html"},
      {"file://docs/privacy.html", "pt_BR", "docs/pt_BR/privacy.html"},
      {"file://docs/privacy.html", "fr", "docs/privacy.html"},  // no French page: the English one
      {"file://docs/privacy.html", "en", "docs/privacy.html"},
      {"file://docs/privacy.html", "", "docs/privacy.html"},
      {"file://docs/privacy.html", "../de", "docs/privacy.html"},
      {"file://top.html", "de", "de/top.html"},
      {"file://docs/missing.html", "de", ""},
  };
  for (auto& c : cases) {
    std::string expected = *c.expected ? "file://" + root + "/" + c.expected : "";
    EXPECT_EQ(eng::InstalledFileUrl(c.url, dir + "/assets", c.language), expected) << c.url << " in " << c.language;
  }
  fs::remove_all(dir);
}

// The privacy link of the shipped scene reaches the installed page, and only through the
// URL of the scene's settings.
TEST(Urls, TheShippedPrivacyLinkResolvesToTheInstalledPage) {
  std::string page = fs::canonical(SOURCE_DIR "/assets/docs/privacy.html").string();
  EXPECT_EQ(eng::InstalledFileUrl("file://docs/privacy.html", SOURCE_DIR "/assets"), "file://" + page);
}

// In every language the game plays, the privacy link opens that language's page.
TEST(Urls, TheRealBinaryOpensTheInstalledPrivacyPageOfItsLanguage) {
  if (testing_support::GameBinary().empty()) GTEST_SKIP() << "princess-spa is not built";
  std::string dir = testing_support::TempFolder("urls_binary");
  // The consent popup of a first start: its privacy-policy link, behind the grown-up's gate. A
  // first run learns the gate's task, a run with the same seed in each language answers it.
  auto run = [&](const std::string& language, const std::string& answer) {
    fs::remove(dir + "/settings.txt");
    testing_support::WriteFile(dir + "/script.txt", "wait 1\n" + testing_support::TapLine("consentPolicy") + "wait 0.6\n" + answer);
    return testing_support::RunGame({"--headless", "--seed", "3", "--lang", language, "--settings", dir + "/settings.txt",
                                     "--replay", dir + "/script.txt"}, dir);
  };
  auto tasks = testing_support::GateTasks(run("en", "wait 0.1\n").err);
  ASSERT_EQ(tasks.size(), 1u);
  std::string answer;
  for (int d : tasks[0]) answer += testing_support::GateKeyTap(d);
  std::vector<std::string> languages{"en"};
  std::ifstream linguas(SOURCE_DIR "/po/LINGUAS");
  for (std::string l; std::getline(linguas, l);)
    if (!l.empty() && l[0] != '#') languages.push_back(l);
  ASSERT_GE(languages.size(), 7u);
  for (const std::string& language : languages) {
    std::string page = fs::canonical(SOURCE_DIR "/assets/docs/" + (language == "en" ? "" : language + "/") + "privacy.html");
    auto opened = run(language, answer + "wait 0.2\nexpect-log Would open the URL file://" + page + " (headless)\n");
    EXPECT_TRUE(opened.exited && opened.status == 0) << language << ": " << opened.err;
    EXPECT_EQ(opened.err.find("Refused"), std::string::npos) << opened.err;
  }
  fs::remove_all(dir);
}
