// Packs the raster cache that the game wrote while playing its road into the pre-made rasters
// it installs (platform/sdl/premade_rasters.h): each cached raster of a picture found under the
// assets is compressed with zstd and listed in index.txt.
// Usage: pack_rasters ASSETS_DIR OUT_DIR CACHE_DIR...
//        pack_rasters --icon PNG BMP   (the window icon as a BMP, which SDL reads by itself)
#include <SDL.h>
#include <zstd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/sdl/image_library.h"
#include "platform/sdl/raster_cache.h"
#include "platform/sdl/shown_texels.h"

namespace fs = std::filesystem;

namespace {

// About this many bytes of pixels a band: a 1920 x 1080 background comes in 16.
constexpr size_t kBandBytes = 512 * 1024;

bool Read(const fs::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

// The window icon, read at every start before the first frame: as a BMP it needs no image
// library (platform/sdl/image_library.h).
int IconToBmp(const char* png, const char* bmp) {
  const eng::sdl::ImageLibrary* image = eng::sdl::LoadImageLibrary();
  SDL_Surface* icon = image ? image->Load(png) : nullptr;
  SDL_Surface* argb = icon ? SDL_ConvertSurfaceFormat(icon, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  bool ok = argb && SDL_SaveBMP(argb, bmp) == 0;
  if (!ok) std::fprintf(stderr, "pack_rasters: cannot make %s from %s: %s\n", bmp, png, SDL_GetError());
  SDL_FreeSurface(argb);
  SDL_FreeSurface(icon);
  return ok ? 0 : 1;
}

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--icon") == 0) return IconToBmp(argv[2], argv[3]);
  if (argc < 4) {
    std::fprintf(stderr, "usage: pack_rasters ASSETS_DIR OUT_DIR CACHE_DIR... | pack_rasters --icon PNG BMP\n");
    return 2;
  }
  std::set<std::string> pictures;  // content hashes of the SVGs the game ships
  std::error_code ec;
  for (auto& e : fs::recursive_directory_iterator(argv[1], ec)) {
    std::string svg;
    if (e.path().extension() == ".svg" && Read(e.path(), svg)) {
      char hex[17];
      std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(eng::sdl::RasterCache::PictureHash(svg)));
      pictures.insert(hex);
    }
  }
  fs::create_directories(argv[2]);
  std::map<std::string, std::string> index;  // by file name, so that the index is in order
  long long raw = 0, keptBytes = 0, packed = 0;
  for (int a = 3; a < argc; ++a) {
    for (auto& e : fs::directory_iterator(argv[a], ec)) {
      std::string name = e.path().filename().string();  // "<hash>-<w>x<h>.raster"
      if (e.path().extension() != ".raster" || name.size() < 18 || !pictures.count(name.substr(0, 16))) continue;
      std::string bytes;
      const std::string key = e.path().stem().string();
      if (!Read(e.path(), bytes)) continue;
      // Only a whole raster, made for exactly this key.
      std::optional<eng::sdl::CachedRaster> raster = eng::sdl::RasterCache::Decode(std::move(bytes), key, 16384, 16384);
      if (!raster) continue;
      std::string out = key + ".zst";
      if (index.count(out)) continue;
      // Only the box of its texels that are not 0: the game knows the rest.
      const SDL_Rect kept = eng::sdl::KeptTexels(raster->pixels(), raster->width, raster->height, raster->width * 4);
      const char* first = reinterpret_cast<const char*>(raster->pixels() + size_t(kept.y) * size_t(raster->width) + size_t(kept.x));
      std::vector<char> rows(size_t(kept.w) * size_t(kept.h) * 4);
      for (int y = 0; y < kept.h; ++y)
        std::memcpy(rows.data() + size_t(y) * size_t(kept.w) * 4, first + size_t(y) * size_t(raster->width) * 4,
                    size_t(kept.w) * 4);
      const size_t rowBytes = 4ull * size_t(kept.w);
      // In bands of whole rows, each a zstd frame of its own, so that the game unpacks a big
      // raster on several threads at once. Level 19 keeps the installed game under 20 MiB (about
      // 8 % smaller than 15, twice the packing time, the same unpacking speed).
      const int bandRows = int(std::max<size_t>(1, kBandBytes / rowBytes));
      std::string frame;
      size_t n = 0;
      for (int y = 0; y < kept.h; y += bandRows) {
        const size_t bytes = rowBytes * size_t(std::min(bandRows, kept.h - y));
        frame.resize(n + ZSTD_compressBound(bytes));
        size_t got = ZSTD_compress(frame.data() + n, frame.size() - n, rows.data() + rowBytes * size_t(y), bytes, 19);
        if (ZSTD_isError(got)) {
          std::fprintf(stderr, "pack_rasters: %s: %s\n", name.c_str(), ZSTD_getErrorName(got));
          return 1;
        }
        n += got;
      }
      std::ofstream file(fs::path(argv[2]) / out, std::ios::binary | std::ios::trunc);
      if (!file.write(frame.data(), std::streamsize(n))) {
        std::fprintf(stderr, "pack_rasters: cannot write %s\n", out.c_str());
        return 1;
      }
      char checksum[17];
      std::snprintf(checksum, sizeof checksum, "%016llx",
                    static_cast<unsigned long long>(
                        eng::sdl::RowsChecksum(key, rows.data(), kept.w, kept.h, int(rowBytes))));
      index[out] = name.substr(0, 16) + " " + std::to_string(raster->width) + " " + std::to_string(raster->height) +
                   " " + std::to_string(raster->opaque ? 1 : 0) + " " + out + " " + checksum + " " +
                   std::to_string(kept.x) + " " + std::to_string(kept.y) + " " + std::to_string(kept.w) + " " +
                   std::to_string(kept.h);
      raw += static_cast<long long>(raster->width) * raster->height * 4;
      keptBytes += static_cast<long long>(rows.size());
      packed += static_cast<long long>(n);
    }
  }
  std::ofstream list(fs::path(argv[2]) / "index.txt", std::ios::trunc);
  list << "# hash width height opaque file checksum kept-x kept-y kept-w kept-h\n";
  for (auto& [file, line] : index) list << line << "\n";
  if (!list.flush()) return 1;
  std::printf("pack_rasters: %zu rasters, %.1f MiB raw, %.1f MiB kept, %.1f MiB packed\n", index.size(),
              raw / 1048576.0, keptBytes / 1048576.0, packed / 1048576.0);
  return index.empty() ? 1 : 0;
}
