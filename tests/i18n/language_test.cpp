// The language the game plays and the words it shows: the choice from the command line, the
// setting and the environment; the compiled catalogues as the build makes them; the voices'
// lengths read from their Ogg files.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <map>
#include <set>

#include "core/language.h"
#include "platform/services/clip_length.h"
#include "platform/services/texts.h"
#include "tests/fixture.h"

namespace {

// Runs the language choice against a made-up environment and this fixed list of codes, so the
// machine's own locale cannot change the outcome. The catalogue test loads the built German file
// once and then hands broken bytes to the same object, so its later checks lean on that first
// load. The clip test walks the game's own language table and measures real files through open
// descriptors.
const std::set<std::string> kHas{"en", "es", "fr", "de", "it", "pt_BR", "ru"};
bool Has(const std::string& code) { return kHas.count(code) != 0; }

// Both the code and its source are checked, since the code alone cannot tell the cases apart:
// xx_YY in LANG and an empty environment both give "en", but the first must name LANG and the
// second "the default".
TEST(Language, ChosenFromTheOptionTheSettingThenTheEnvironmentInOrder) {
  struct Case {
    const char* what;
    std::string option;
    int32_t setting;
    std::map<std::string, std::string> env;
    std::string code, from;
  };
  // The stored numbers are asked for by code, so the rows hold whatever order the languages have.
  // In the rows 0 stands for no setting made.
  const int32_t german = LanguageSetting("de"), russian = LanguageSetting("ru");
  const std::vector<Case> cases = {
      {"nothing set", "", 0, {}, "en", "the default"},
      {"LANG with its codeset", "", 0, {{"LANG", "de_DE.UTF-8"}}, "de", "LANG"},
      {"LC_MESSAGES before LANG", "", 0, {{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}}, "fr", "LC_MESSAGES"},
      {"LC_ALL before LC_MESSAGES", "", 0, {{"LC_ALL", "it_IT.UTF-8"}, {"LC_MESSAGES", "fr_FR"}}, "it", "LC_ALL"},
      {"LANGUAGE before LC_ALL", "", 0, {{"LANGUAGE", "pt_BR"}, {"LC_ALL", "it_IT.UTF-8"}}, "pt_BR", "LANGUAGE"},
      {"LANGUAGE's list: the first the game has", "", 0, {{"LANGUAGE", "sv:nb:es:fr"}}, "es", "LANGUAGE"},
      {"LANGUAGE of none the game has: on to LANG", "", 0, {{"LANGUAGE", "sv"}, {"LANG", "ru_RU.UTF-8"}}, "ru", "LANG"},
      {"a locale the game lacks is English", "", 0, {{"LANG", "xx_YY.UTF-8"}}, "en", "LANG"},
      {"C is English", "", 0, {{"LC_ALL", "C"}, {"LANG", "de_DE"}}, "en", "LC_ALL"},
      {"pt without a country is the Portuguese there is", "", 0, {{"LANG", "pt_PT.UTF-8"}}, "pt_BR", "LANG"},
      {"the setting before the environment", "", german, {{"LANGUAGE", "fr"}}, "de", "the setting"},
      {"--lang before the setting", "ru", german, {}, "ru", "--lang"},
      {"a browser's tag", "fr-CA", 0, {}, "fr", "--lang"},
      {"--lang the game lacks: the setting", "zz", russian, {}, "ru", "the setting"},
      {"a setting out of range: the environment", "", 99, {{"LANG", "es_ES"}}, "es", "LANG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Answers like getenv, with null for a name that is not set. The pointer reaches into the
    // row's own map, which outlives the call.
    auto env = [&](const char* name) -> const char* {
      auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    LanguageChoice got = ChooseLanguage(c.option, c.setting, env, Has);
    EXPECT_EQ(got.code, c.code);
    EXPECT_EQ(got.from, c.from);
  }
  // pt_BR falls back to pt, then to English, when the game lacks it.
  auto onlyPt = [](const std::string& code) { return code == "en" || code == "pt"; };
  EXPECT_EQ(MatchLocale("pt_BR.UTF-8", onlyPt), "pt");
  auto english = [](const std::string& code) { return code == "en"; };
  EXPECT_EQ(ChooseLanguage("", 0, [](const char* n) { return std::string(n) == "LANG" ? "pt_BR" : nullptr; }, english).code,
            "en");
}

TEST(Texts, TheBuildsCatalogueTranslatesByContextAndLeavesTheRestEnglish) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "the page's build compiles no catalogues";
#endif
  eng::Texts texts;
  std::string why;
  // Fatal on failure, because every check below needs the German texts in place.
  ASSERT_TRUE(texts.Load(BUILD_DIR "/locale/de.mo", "de", &why)) << why;
  EXPECT_EQ(texts.language(), "de");
  EXPECT_EQ(texts.Get("Privacy policy"), "Datenschutz");
  // With two arguments the context comes first. The catalogue holds "three" under "number", so the
  // lookup without a context finds nothing and hands back its own argument.
  EXPECT_EQ(texts.Get("number", "three"), "drei");
  EXPECT_EQ(texts.Get("voiceGreat", "Great!"), "Toll!");
  EXPECT_EQ(texts.Get("three"), "three") << "without its context it is another text";
  EXPECT_EQ(texts.Get("Not in the catalogue"), "Not in the catalogue");

  // Anything else is refused with the file named, and the texts stay as they were.
  struct Bad {
    const char* what;
    std::string bytes;
  };
  // A GNU .mo header is seven 32-bit words, 28 bytes. The four bytes set next are the format's
  // magic number in little-endian order, so the case built on it turns on the text count and not
  // on the magic.
  std::string header(28, '\0');
  header[0] = '\xde', header[1] = '\x12', header[2] = '\x04', header[3] = '\x95';
  std::string tooMany = header;
  // Byte 8 is the low byte of the text count. At 8 bytes an entry, 127 texts would need a table of
  // 1016 bytes.
  tooMany[8] = '\x7f';  // 127 texts in a file of 28 bytes
  for (const Bad& b : {Bad{"empty", ""}, Bad{"not a catalogue", std::string(64, 'x')}, Bad{"tables past the end", tooMany}}) {
    SCOPED_TRACE(b.what);
    EXPECT_FALSE(texts.Parse(b.bytes, &why));
    EXPECT_FALSE(why.empty());
    // The German text must outlive each refusal, so a failed parse may not clear or half replace
    // what was loaded.
    EXPECT_EQ(texts.Get("Privacy policy"), "Datenschutz");
  }
  eng::Texts missing;
  // A fresh object, to show that a failed load does not take on the language it was asked for: it
  // stays "en", not "xx".
  EXPECT_FALSE(missing.Load("/nonexistent/xx.mo", "xx", &why));
  EXPECT_NE(why.find("/nonexistent/xx.mo"), std::string::npos) << why;
  EXPECT_EQ(missing.language(), "en");
}

TEST(ClipLength, EveryVoiceOfEveryLanguageHasItsLengthFromItsOggFile) {
  for (const Language& l : Languages()) {
    for (const char* voice : {"voiceGreat", "voiceCharacterSelection", "voiceAskGrownUp"}) {
      const std::string path = std::string(SOURCE_DIR "/assets/audio/voices/") + l.code + "/" + voice + ".ogg";
      int fd = ::open(path.c_str(), O_RDONLY);
      ASSERT_GE(fd, 0) << path;
      // Takes an Ogg file too, whatever its name says. The descriptor stays the caller's to close.
      const float seconds = eng::WavSecondsOfOpenFile(fd);
      ::close(fd);
      // Wide bounds for a short spoken phrase; a length of 0 fails the lower one.
      EXPECT_GT(seconds, 0.2f) << path;
      EXPECT_LT(seconds, 3.0f) << path;
    }
  }
  int fd = ::open(SOURCE_DIR "/assets/audio/gameBGSound.ogg", O_RDONLY);
  ASSERT_GE(fd, 0);
  // 1344000 / 44100 = 30.476 s, and the tolerance of 0.01 s is 441 samples.
  EXPECT_NEAR(eng::WavSecondsOfOpenFile(fd), 30.476f, 0.01f) << "the loop, 1344000 samples at 44100 Hz";
  ::close(fd);
}

}  // namespace
