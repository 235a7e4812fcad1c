// Rasters of the SVG pictures made when the game is built, at the sizes the layout draws them
// in the common window sizes, so that even a first start copies pixels instead of rasterising.
// A folder holds "index.txt" (one line a raster: the picture's content hash in hex, width,
// height, opaque 0/1, file name "<hash>-<w>x<h>.zst" (the raster cache's key: the size asked
// for, which the raster's may differ from by its ratio), the checksum of its kept texels made
// for that key (RowsChecksum), in hex, and the box of the texels kept, x y w h) and the rasters.
// A raster keeps only the box around its texels that are not 0 (no alpha and no colour): the
// rest of it is known, and a girl's layer is mostly see-through. Its file is one or more zstd
// frames of that box's ARGB8888 rows, one after the other: a big raster comes in bands of whole
// rows, so that its bands unpack on several threads at once. A raster is served only when its
// pixels match the checksum and the opaque flag, as the raster cache checks its files; else
// the picture is rasterised as if there were none.
// Made by tools/rasters/make_rasters.sh; an edited picture has another hash and is not served.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng::sdl {

class PremadeRasters {
 public:
  struct Raster {
    int width = 0, height = 0;  // the whole raster's
    SDL_Rect kept{0, 0, 0, 0};  // the texels its file holds; all others are 0
    bool opaque = false;
    std::string file;  // inside the folder
    std::string key;   // the file's name without ".zst"
    uint64_t checksum = 0;
  };

  // Reads the folder's index; false (and nothing served) when there is none or it is damaged.
  bool Open(const std::string& folder);
  // The same from the index's text (tests, fuzzing).
  bool OpenIndex(const std::string& folder, const std::string& indexText);
  // The same from the bytes of a raster's file (tests, fuzzing).
  static bool UnpackFile(const Raster& raster, const std::string& bytes, void* rows, int pitch);
  // Whether the rows unpacked for `raster` are its pixels: the checksum and the opaque flag.
  static bool Matches(const Raster& raster, const void* rows, int pitch);
  bool empty() const { return byHash_.empty(); }

  // The raster of the picture with content hash `hash` that serves a drawing wantW x wantH: the
  // one closest in size whose ratio to it lies within [shrink, grow]; none otherwise.
  const Raster* Find(uint64_t hash, int wantW, int wantH, float shrink, float grow) const;
  // The raster's kept texels (kept.w * kept.h ARGB8888 values, rows top-down); false when the
  // file is missing, damaged or not of the size its index line says.
  bool Load(const Raster& raster, std::vector<uint32_t>& pixels) const;
  // The same unpacked straight into rows `pitch` bytes apart (at least kept.w * 4), such as a
  // texture's own memory, with no buffer in between; on false the rows hold anything.
  bool LoadInto(const Raster& raster, void* rows, int pitch) const;
  // The box of the whole raster's texels that show (see shown_texels.h), from its kept texels
  // unpacked into rows `pitch` bytes apart.
  static SDL_Rect Shown(const Raster& raster, const void* rows, int pitch);

  // One raster's kept texels to unpack into rows `pitch` bytes apart; after LoadAllInto, `ok`
  // tells whether they came whole (else the rows hold anything) and `shown` is the box of the
  // whole raster's texels that show (see shown_texels.h).
  struct Unpack {
    const Raster* raster = nullptr;
    void* rows = nullptr;
    int pitch = 0;
    bool ok = false;
    SDL_Rect shown{0, 0, -1, -1};
  };
  // Unpacks them all, their bands spread over up to `threads` threads (the first frame's
  // pictures: most of a start's work is unpacking them and faulting in their memory).
  void LoadAllInto(std::vector<Unpack>& jobs, unsigned threads) const;

 private:
  std::string folder_;
  std::unordered_map<uint64_t, std::vector<Raster>> byHash_;
};

}  // namespace eng::sdl
