#include "platform/sdl/font_finder.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <future>
#include <memory>
#include <mutex>

namespace eng::sdl {
namespace {

struct ConfigFree {
  void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
struct PatternFree {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Config = std::unique_ptr<FcConfig, ConfigFree>;
using Pattern = std::unique_ptr<FcPattern, PatternFree>;

// SDL_ttf reads outline fonts only: a bitmap font fontconfig might match is no use.
bool IsOutlineFont(FcPattern* font) {
  FcBool scalable = FcFalse;
  if (FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) != FcResultMatch || !scalable) return false;
  FcChar8* format = nullptr;
  if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) != FcResultMatch) return true;
  std::string f = reinterpret_cast<const char*>(format);
  return f == "TrueType" || f == "CFF";
}

std::string Search() {
  // A private configuration, dropped afterwards: the game asks once, at start-up.
  Config config(FcInitLoadConfigAndFonts());
  if (!config) return "";
  Pattern pattern(FcPatternCreate());
  if (!pattern) return "";
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>("Quicksand"));
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, FC_WEIGHT_BOLD);
  FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  Pattern font(FcFontMatch(config.get(), pattern.get(), &result));
  if (!font || result != FcResultMatch || !IsOutlineFont(font.get())) return "";
  FcChar8* file = nullptr;
  if (FcPatternGetString(font.get(), FC_FILE, 0, &file) != FcResultMatch) return "";
  std::string path = reinterpret_cast<const char*>(file);
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec) ? path : "";
}

// The search started ahead, if any.
std::mutex& EarlyLock() {
  static std::mutex m;
  return m;
}
std::future<std::string>& Early() {
  static std::future<std::string> f;  // an unclaimed search is waited for at exit
  return f;
}

}  // namespace

void StartFontSearch() {
  std::lock_guard<std::mutex> hold(EarlyLock());
  if (!Early().valid()) Early() = std::async(std::launch::async, Search);
}

std::string FindFontFile() {
  {
    std::lock_guard<std::mutex> hold(EarlyLock());
    if (Early().valid()) return Early().get();
  }
  return Search();
}

}  // namespace eng::sdl
