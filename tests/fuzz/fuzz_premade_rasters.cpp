// Any bytes as the pre-made rasters' index, or as a raster's file: an index is taken whole or
// not at all, and a raster never unpacks into pixels other than the ones its line was made for
// (a good file with any one byte changed unpacks to those pixels or not at all).
#include <zstd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/sdl/premade_rasters.h"
#include "platform/sdl/raster_cache.h"

using eng::sdl::PremadeRasters;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  const std::string rest(reinterpret_cast<const char*>(data) + 4, size - 4);
  if (data[0] % 3 == 0) {
    // The index: taken whole (something served) or refused (nothing).
    PremadeRasters premade;
    if (premade.OpenIndex("/nonexistent", rest) != !premade.empty()) __builtin_trap();
    return 0;
  }
  PremadeRasters::Raster r;
  r.width = 1 + data[1] % 16;
  r.height = 1 + data[2] % 16;
  r.kept = {0, 0, r.width, r.height};
  r.key = "00000000000000ff-" + std::to_string(r.width) + "x" + std::to_string(r.height);
  // The pixels the line was made for, from the bytes.
  std::vector<uint32_t> px(size_t(r.width) * size_t(r.height), 0xff000000u);
  for (size_t i = 0; i < px.size() && !rest.empty(); ++i) px[i] = 0x01010101u * uint8_t(rest[(i * 4) % rest.size()]) | (i % 3 ? 0xff000000u : 0);
  r.checksum = eng::sdl::RowsChecksum(r.key, px.data(), r.width, r.height, r.width * 4);
  r.opaque = eng::sdl::RowsOpaque(px.data(), r.width, r.height, r.width * 4);
  const int pitch = r.width * 4 + 4 * (data[3] % 3);
  std::vector<uint8_t> rows(size_t(pitch) * size_t(r.height));
  auto same = [&] {
    for (int y = 0; y < r.height; ++y)
      for (int x = 0; x < r.width; ++x) {
        uint32_t v;
        __builtin_memcpy(&v, rows.data() + size_t(y) * size_t(pitch) + size_t(x) * 4, 4);
        if (v != px[size_t(y) * size_t(r.width) + size_t(x)]) return false;
      }
    return true;
  };
  if (data[0] % 3 == 1) {
    // The bytes as the file: unpacked only into the pixels of the line.
    if (PremadeRasters::UnpackFile(r, rest, rows.data(), pitch) && !same()) __builtin_trap();
    return 0;
  }
  // A good file, in bands of whole rows as the build packs it, then one byte changed.
  std::string file;
  const size_t rowBytes = 4ull * size_t(r.width);
  const int bandRows = 1 + data[3] % 5;
  for (int y = 0; y < r.height; y += bandRows) {
    const size_t bytes = rowBytes * size_t(std::min(bandRows, r.height - y));
    std::string frame(ZSTD_compressBound(bytes), '\0');
    size_t n = ZSTD_compress(frame.data(), frame.size(), reinterpret_cast<const char*>(px.data()) + rowBytes * size_t(y), bytes, 1);
    if (ZSTD_isError(n)) return 0;
    file.append(frame.data(), n);
  }
  if (!PremadeRasters::UnpackFile(r, file, rows.data(), pitch) || !same()) __builtin_trap();
  size_t at = (size_t(data[1]) * 7919 + size) % file.size();
  file[at] = char(file[at] ^ (data[2] | 1));
  if (PremadeRasters::UnpackFile(r, file, rows.data(), pitch) && !same()) __builtin_trap();
  return 0;
}
