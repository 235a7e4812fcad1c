#include "platform/sdl/font_library.h"

#include <dlfcn.h>

#include <mutex>

namespace eng::sdl {
namespace {

// The library of the same major version as the header the game was built against.
constexpr const char* kFontLibrary = "libSDL2_ttf-2.0.so.0";

struct Loaded {
  FontLibrary functions;
  bool ok = false;
  std::string error;
};

Loaded Load() {
  Loaded l;
  void* lib = ::dlopen(kFontLibrary, RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    const char* e = ::dlerror();
    l.error = e ? e : "cannot load " + std::string(kFontLibrary);
    return l;
  }
  bool all = true;
#define PRINCESS_SPA_FONT_LOOKUP(name)                                                       \
  l.functions.name = reinterpret_cast<decltype(l.functions.name)>(::dlsym(lib, "TTF_" #name)); \
  if (!l.functions.name && all) {                                                            \
    all = false;                                                                             \
    l.error = std::string(kFontLibrary) + " has no TTF_" #name;                              \
  }
  PRINCESS_SPA_FONT_FUNCTIONS(PRINCESS_SPA_FONT_LOOKUP)
#undef PRINCESS_SPA_FONT_LOOKUP
  // Started once and never stopped or closed: fonts of any renderer may be open at any time,
  // and the process's end frees it all.
  if (all && l.functions.Init() != 0) {
    all = false;
    l.error = std::string("SDL_ttf: ") + SDL_GetError();
  }
  l.ok = all;
  return l;
}

}  // namespace

const FontLibrary* LoadFontLibrary(std::string* why) {
  static std::once_flag once;
  static Loaded loaded;
  std::call_once(once, [] { loaded = Load(); });
  if (!loaded.ok && why) *why = loaded.error;
  return loaded.ok ? &loaded.functions : nullptr;
}

}  // namespace eng::sdl
