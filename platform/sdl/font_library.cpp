#include "platform/sdl/font_library.h"

#include "platform/sdl/late_library.h"

namespace eng::sdl {
namespace {

// The library of the same major version as the header the game was built against.
constexpr const char* kFontLibrary = "libSDL2_ttf-2.0.so.0";

LateLibrary<FontLibrary> Load() {
  LateLibrary<FontLibrary> l;
  l.Open(kFontLibrary, [&l](void* lib) {
    bool all = true;
#define PRINCESS_SPA_FONT_LOOKUP(name) all = l.Find(lib, kFontLibrary, "TTF_" #name, l.functions.name) && all;
    PRINCESS_SPA_FONT_FUNCTIONS(PRINCESS_SPA_FONT_LOOKUP)
#undef PRINCESS_SPA_FONT_LOOKUP
    // Started once and never stopped or closed: fonts of any renderer may be open at any time,
    // and the process's end frees it all.
    if (all && l.functions.Init() != 0) {
      l.error = std::string("SDL_ttf: ") + SDL_GetError();
      return false;
    }
    return all;
  });
  return l;
}

}  // namespace

const FontLibrary* LoadFontLibrary(std::string* why) {
  static std::once_flag once;
  static LateLibrary<FontLibrary> loaded;
  std::call_once(once, [] { loaded = Load(); });
  return loaded.Result(why);
}

}  // namespace eng::sdl
