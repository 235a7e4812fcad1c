// The game asks fontconfig for its font. Each case gives fontconfig a folder holding only some
// fonts (FONTCONFIG_FILE names a configuration of that folder alone), so the answer depends on
// nothing else installed on the machine.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/font_finder.h"

namespace {

namespace fs = std::filesystem;

const char* kQuicksand = "/usr/share/fonts/truetype/quicksand/";
const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/";

struct FontCase {
  const char* what;
  std::vector<std::string> fonts;  // copied into the only font folder fontconfig sees
  std::string expected;            // the file name found, "" for none
};

// Puts FONTCONFIG_FILE back and removes the font folders, however the test ends.
class FontFinder : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* v = std::getenv("FONTCONFIG_FILE")) saved_ = v;
  }
  void TearDown() override {
    if (saved_)
      setenv("FONTCONFIG_FILE", saved_->c_str(), 1);
    else
      unsetenv("FONTCONFIG_FILE");
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  fs::path root = fs::temp_directory_path() / ("font_finder_test." + std::to_string(::getpid()));

 private:
  std::optional<std::string> saved_;
};

TEST_F(FontFinder, PrefersQuicksandBoldThenABoldSansElseNothing) {
  const FontCase cases[] = {
      {"Quicksand among others: its bold face",
       {std::string(kQuicksand) + "Quicksand-Regular.ttf", std::string(kQuicksand) + "Quicksand-Bold.ttf",
        std::string(kDejaVu) + "DejaVuSans-Bold.ttf"},
       "Quicksand-Bold.ttf"},
      {"no Quicksand: the sans, bold",
       {std::string(kDejaVu) + "DejaVuSans.ttf", std::string(kDejaVu) + "DejaVuSans-Bold.ttf"},
       "DejaVuSans-Bold.ttf"},
      {"no font at all", {}, ""},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::path dir = root / std::to_string(n++);
    fs::create_directories(dir / "fonts");
    for (const auto& f : c.fonts) {
      if (!fs::exists(f)) GTEST_SKIP() << f << " is not installed";
      fs::copy_file(f, dir / "fonts" / fs::path(f).filename());
    }
    std::ofstream(dir / "fonts.conf") << "<?xml version=\"1.0\"?>\n<fontconfig><dir>" << (dir / "fonts").string()
                                      << "</dir><cachedir>" << (dir / "cache").string() << "</cachedir></fontconfig>\n";
    setenv("FONTCONFIG_FILE", (dir / "fonts.conf").c_str(), 1);
    std::string found = eng::sdl::FindFontFile();
    // Searched ahead on a thread of its own (as at start-up), the answer is this case's too.
    eng::sdl::StartFontSearch();
    EXPECT_EQ(eng::sdl::FindFontFile(), found);
    if (c.expected.empty()) {
      EXPECT_EQ(found, "");
    } else {
      EXPECT_EQ(found, (dir / "fonts" / c.expected).string());
    }
  }
}

}  // namespace
