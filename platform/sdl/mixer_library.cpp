#include "platform/sdl/mixer_library.h"

#include <dlfcn.h>

#include <mutex>

namespace eng::sdl {
namespace {

// The library of the same major version as the header the game was built against.
constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";

struct Loaded {
  MixerLibrary functions;
  bool ok = false;
  std::string error;
};

Loaded Load() {
  Loaded l;
  void* lib = ::dlopen(kMixerLibrary, RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    const char* e = ::dlerror();
    l.error = e ? e : "cannot load " + std::string(kMixerLibrary);
    return l;
  }
  bool all = true;
#define PRINCESS_SPA_MIXER_LOOKUP(name)                                                  \
  l.functions.name = reinterpret_cast<decltype(l.functions.name)>(::dlsym(lib, "Mix_" #name)); \
  if (!l.functions.name && all) {                                                        \
    all = false;                                                                         \
    l.error = std::string(kMixerLibrary) + " has no Mix_" #name;                         \
  }
  PRINCESS_SPA_MIXER_FUNCTIONS(PRINCESS_SPA_MIXER_LOOKUP)
#undef PRINCESS_SPA_MIXER_LOOKUP
  // Never closed: the mixer's threads and callbacks may outlive any one user of it.
  l.ok = all;
  return l;
}

}  // namespace

const MixerLibrary* LoadMixer(std::string* why) {
  static std::once_flag once;
  static Loaded loaded;
  std::call_once(once, [] { loaded = Load(); });
  if (!loaded.ok && why) *why = loaded.error;
  return loaded.ok ? &loaded.functions : nullptr;
}

}  // namespace eng::sdl
