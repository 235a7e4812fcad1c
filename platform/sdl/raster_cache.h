// The raster cache: the pixels of SVG pictures rasterised at a drawn size, kept on disk so the
// next start copies them instead of rasterising again (a full-screen background takes ~200 ms
// to rasterise, ~2 ms to read back).
//
// One file per picture and size, "<key>.raster", the key naming the picture's content and the
// size ("<64-bit hash of the SVG>-<w>x<h>"). A file holds "PSR2", its width, height, flags
// (bit 0: opaque), pixel format (ARGB8888), the key it was made for, a checksum of all that and
// of the pixels, then the rows. A file is used only when everything matches the key asked for
// and the checksum: a damaged, swapped, foreign or linked file is removed and made again.
// Writes go to a temporary file of their own (created exclusively, never through a link) that
// is renamed into place; least recently used files go when the folder would pass its cap,
// counted in the disk space the files really take.
//
// No SDL here: the renderer hands pixels in and takes them out.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng::sdl {

struct CachedRaster {
  int width = 0, height = 0;
  bool opaque = false;
  std::string file;  // the whole file; the rows start at pixels()
  const uint32_t* pixels() const;
};

class RasterCache {
 public:
  static constexpr uint64_t kDefaultCap = 96ull << 20;

  // An empty folder: no cache. The folder is made when missing; one that cannot be made
  // leaves the cache off. PRINCESS_SPA_RASTER_CACHE_MIB=N (1 to 4096) in the environment keeps
  // up to N MiB instead of `capBytes`, for every renderer of the process (the window's and the
  // photos', which share the folder): the build's rasters are made from one whole road at each
  // window size, more than the cache keeps by default.
  explicit RasterCache(std::string folder = "", uint64_t capBytes = kDefaultCap);
  bool enabled() const { return !folder_.empty(); }
  // A bigger window's rasters are bigger: the cap grows to `bytes` when it is below.
  void RaiseCap(uint64_t bytes) { cap_ = cap_ < bytes ? bytes : cap_; }
  const std::string& folder() const { return folder_; }

  // The hash of a picture file's bytes that its rasters are named by (FNV-1a, 64 bits).
  static uint64_t PictureHash(const std::string& pictureBytes);
  // The key of the picture file's bytes drawn at w x h.
  static std::string KeyFor(const std::string& pictureBytes, int w, int h);
  // A file stands under the key (not yet checked).
  bool Has(const std::string& key) const;
  // The raster of `key` when its file is whole and made for exactly that key, at most
  // maxW x maxH; otherwise nothing, and a bad file is removed.
  std::optional<CachedRaster> Read(const std::string& key, int maxW, int maxH);
  // Keeps rows of ARGB8888 pixels (`pitch` bytes apart) under `key`; false when not kept.
  bool Write(const std::string& key, int w, int h, const void* pixels, int pitch, bool opaque);
  // The disk space the cache's files take now, as counted for the cap.
  uint64_t bytesUsed();

  // The file format alone (tests, fuzzing): the bytes of a file for `key`, and the check of
  // bytes read back against the key asked for.
  static std::string Encode(const std::string& key, int w, int h, const void* pixels, int pitch, bool opaque);
  static std::optional<CachedRaster> Decode(std::string bytes, const std::string& key, int maxW, int maxH);

 private:
  struct Entry {
    std::string name;
    uint64_t bytes;
    int64_t used;  // last use, nanoseconds (the file's modification time)
  };
  void Scan();
  void MakeRoom(uint64_t bytes);
  std::string PathOf(const std::string& key) const { return folder_ + "/" + key + ".raster"; }

  std::string folder_;
  uint64_t cap_;
  bool scanned_ = false;
  std::vector<Entry> entries_;
  uint64_t used_ = 0;
};

// The checksum of w x h ARGB8888 rows `pitch` bytes apart, made for `key` (another key, size or
// any changed, moved or swapped pixel gives another), which the pre-made rasters' index keeps;
// and whether every pixel of them is opaque.
uint64_t RowsChecksum(const std::string& key, const void* rows, int w, int h, int pitch);
bool RowsOpaque(const void* rows, int w, int h, int pitch);

// "$XDG_CACHE_HOME/princess-spa/rasters", else "~/.cache/princess-spa/rasters"; empty when
// neither is known.
std::string DefaultRasterCacheFolder();

}  // namespace eng::sdl
