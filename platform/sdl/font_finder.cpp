#include "platform/sdl/font_finder.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <future>
#include <memory>
#include <mutex>

#include "platform/sdl/late_library.h"

namespace eng::sdl {
namespace {

// fontconfig, loaded at the first search instead of with the program (with FreeType, expat and
// brotli it is several libraries that a first frame without labels never uses).
#define PRINCESS_SPA_FC_FUNCTIONS(X)                                                                        \
  X(InitLoadConfigAndFonts) X(ConfigDestroy) X(PatternCreate) X(PatternDestroy) X(PatternAddString)       \
  X(PatternAddInteger) X(ConfigSubstitute) X(DefaultSubstitute) X(FontMatch) X(PatternGetBool)             \
  X(PatternGetString)

struct Fontconfig {
#define PRINCESS_SPA_FC_POINTER(name) decltype(&Fc##name) name = nullptr;
  PRINCESS_SPA_FC_FUNCTIONS(PRINCESS_SPA_FC_POINTER)
#undef PRINCESS_SPA_FC_POINTER
};

// The library of the same major version as the header the game was built against; none when
// it is missing (then no font is found, as on a machine without fonts).
const Fontconfig* LoadFontconfig() {
  static constexpr const char* kLibrary = "libfontconfig.so.1";
  static std::once_flag once;
  static LateLibrary<Fontconfig> loaded;
  std::call_once(once, [] {
    loaded.Open(kLibrary, [](void* lib) {
      bool all = true;
#define PRINCESS_SPA_FC_LOOKUP(name) all = loaded.Find(lib, kLibrary, "Fc" #name, loaded.functions.name) && all;
      PRINCESS_SPA_FC_FUNCTIONS(PRINCESS_SPA_FC_LOOKUP)
#undef PRINCESS_SPA_FC_LOOKUP
      return all;
    });
  });
  return loaded.Result(nullptr);
}

// SDL_ttf reads outline fonts only: a bitmap font fontconfig might match is no use.
bool IsOutlineFont(const Fontconfig& fc, FcPattern* font) {
  FcBool scalable = FcFalse;
  if (fc.PatternGetBool(font, FC_SCALABLE, 0, &scalable) != FcResultMatch || !scalable) return false;
  FcChar8* format = nullptr;
  if (fc.PatternGetString(font, FC_FONTFORMAT, 0, &format) != FcResultMatch) return true;
  std::string f = reinterpret_cast<const char*>(format);
  return f == "TrueType" || f == "CFF";
}

std::string Search(const std::string& language) {
  const Fontconfig* loaded = LoadFontconfig();
  if (!loaded) return "";
  const Fontconfig& fc = *loaded;
  // A private configuration, dropped afterwards: the game asks once, at start-up.
  std::unique_ptr<FcConfig, decltype(fc.ConfigDestroy)> config(fc.InitLoadConfigAndFonts(), fc.ConfigDestroy);
  if (!config) return "";
  using Pattern = std::unique_ptr<FcPattern, decltype(fc.PatternDestroy)>;
  Pattern pattern(fc.PatternCreate(), fc.PatternDestroy);
  if (!pattern) return "";
  if (language.empty()) fc.PatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>("Quicksand"));
  fc.PatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
  if (!language.empty()) fc.PatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>(language.c_str()));
  fc.PatternAddInteger(pattern.get(), FC_WEIGHT, FC_WEIGHT_BOLD);
  fc.ConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
  fc.DefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  Pattern font(fc.FontMatch(config.get(), pattern.get(), &result), fc.PatternDestroy);
  if (!font || result != FcResultMatch || !IsOutlineFont(fc, font.get())) return "";
  FcChar8* file = nullptr;
  if (fc.PatternGetString(font.get(), FC_FILE, 0, &file) != FcResultMatch) return "";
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
  if (!Early().valid()) Early() = std::async(std::launch::async, Search, std::string());
}

std::string FindFontFile() {
  {
    std::lock_guard<std::mutex> hold(EarlyLock());
    if (Early().valid()) return Early().get();
  }
  return Search("");
}

std::string FindFontFileFor(const std::string& language) { return Search(language); }

}  // namespace eng::sdl
