#include "platform/sdl/mixer_library.h"

#include "platform/sdl/late_library.h"

#include <system_error>

namespace eng::sdl {
namespace {

// The library of the same major version as the header the game was built against.
constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";

LateLibrary<MixerLibrary> Load() {
  LateLibrary<MixerLibrary> l;
  // Never closed: the mixer's threads and callbacks may outlive any one user of it.
  l.Open(kMixerLibrary, [&l](void* lib) {
    bool all = true;
#define PRINCESS_SPA_MIXER_LOOKUP(name) all = l.Find(lib, kMixerLibrary, "Mix_" #name, l.functions.name) && all;
    PRINCESS_SPA_MIXER_FUNCTIONS(PRINCESS_SPA_MIXER_LOOKUP)
#undef PRINCESS_SPA_MIXER_LOOKUP
    return all;
  });
  return l;
}

}  // namespace

namespace {
std::once_flag once;
LateLibrary<MixerLibrary> loaded;
}  // namespace

const MixerLibrary* LoadMixer(std::string* why) {
  std::call_once(once, [] { loaded = Load(); });
  return loaded.Result(why);
}

void MixerPreload::Begin() {
  try {
    thread_ = std::thread([] { LoadMixer(nullptr); });
  } catch (const std::system_error&) {  // loaded when the device opens instead
  }
}

MixerPreload::~MixerPreload() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace eng::sdl
