// Any bytes as a cached raster file: taken only when they are exactly the file the cache would
// write for those pixels under the key asked for; and a good file with any one byte changed is
// refused.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/sdl/raster_cache.h"

using eng::sdl::RasterCache;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  int w = 1 + data[0] % 16, h = 1 + data[1] % 16;
  const std::string key = RasterCache::KeyFor("fuzz", w, h);
  const std::string rest(reinterpret_cast<const char*>(data) + 4, size - 4);
  if (data[2] & 1) {
    auto r = RasterCache::Decode(rest, key, 16, 16);
    if (r && RasterCache::Encode(key, r->width, r->height, r->pixels(), r->width * 4, r->opaque) != rest) __builtin_trap();
    return 0;
  }
  // Pixels from the bytes, the opaque flag as they are.
  std::string pixels(size_t(w) * size_t(h) * 4, '\xff');
  for (size_t i = 0; i < pixels.size() && !rest.empty(); ++i) pixels[i] = rest[i % rest.size()];
  bool opaque = true;
  for (size_t i = 3; i < pixels.size(); i += 4) opaque = opaque && static_cast<unsigned char>(pixels[i]) == 0xff;
  std::string good = RasterCache::Encode(key, w, h, pixels.data(), w * 4, opaque);
  if (!RasterCache::Decode(good, key, 16, 16)) __builtin_trap();
  size_t at = (size_t(data[3]) * 7919 + size) % good.size();
  good[at] = char(good[at] ^ (data[3] | 1));
  if (RasterCache::Decode(good, key, 16, 16)) __builtin_trap();
  return 0;
}
