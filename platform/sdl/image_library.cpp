#include "platform/sdl/image_library.h"

#include "platform/contract/log.h"
#include "platform/sdl/late_library.h"

namespace eng::sdl {
namespace {

// The library of the same major version as the header the game was built against.
constexpr const char* kImageLibrary = "libSDL2_image-2.0.so.0";

LateLibrary<ImageLibrary> Load() {
  LateLibrary<ImageLibrary> l;
  // Never closed: surfaces it made may live to the end.
  l.Open(kImageLibrary, [&l](void* lib) {
    bool all = true;
#define PRINCESS_SPA_IMAGE_LOOKUP(name) all = l.Find(lib, kImageLibrary, "IMG_" #name, l.functions.name) && all;
    PRINCESS_SPA_IMAGE_FUNCTIONS(PRINCESS_SPA_IMAGE_LOOKUP)
#undef PRINCESS_SPA_IMAGE_LOOKUP
    if (all) l.functions.Init(IMG_INIT_PNG);  // SVG needs no start; PNG is started ahead of use
    return all;
  });
  return l;
}

}  // namespace

const ImageLibrary* LoadImageLibrary() {
  static std::once_flag once;
  static LateLibrary<ImageLibrary> loaded;
  std::call_once(once, [] {
    loaded = Load();
    if (!loaded.ok)
      Log::Warning("No image library (" + loaded.error +
                   "): pictures not made ahead are not drawn, screenshots and photos are not written");
  });
  return loaded.Result(nullptr);
}

}  // namespace eng::sdl
