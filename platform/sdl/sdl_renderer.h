// Draws the UI's draw list with an SDL_Renderer: the 1920 x 1080 layout letterboxed into the
// output, pictures rasterised once at their drawn size and cached, labels with SDL_ttf.
#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/math.h"
#include "platform/sdl/raster_cache.h"
#include "platform/ui/draw_list.h"

namespace eng {
class World;
struct Texture;
}  // namespace eng

namespace eng::sdl {

class SdlRenderer {
 public:
  // Does not own `renderer`.
  explicit SdlRenderer(SDL_Renderer* renderer);
  ~SdlRenderer();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Clears, fills the bars and draws a frame's draw list into the whole output.
  void Draw(const std::vector<ui::DrawItem>& items);
  // Writes what is in the output now as a PNG; false (with one warning) when it cannot.
  bool Screenshot(const std::string& path);
  // Keeps the rasters of SVG pictures in `folder` (made when missing; see raster_cache.h), so
  // that the next start copies them instead of rasterising again. A raster is found by the
  // picture file's content and the drawn size, so an edited picture is rasterised anew.
  // Empty: no cache (the default).
  void SetRasterCache(std::string folder, uint64_t capBytes = RasterCache::kDefaultCap);

  size_t cachedPictures() const { return pictures_.size(); }
  int rasterisations() const { return rasterisations_; }

 private:
  struct Picture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // the raster's own size
    int askedW = 1, askedH = 1; // the size it was rasterised for
    bool vector = false;
    bool opaque = false;
    bool failed = false;
    uint64_t lastUsed = 0;
  };
  struct Text {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    uint64_t lastUsed = 0;
  };
  Picture* PictureFor(const Texture& tex, int wantW, int wantH);
  Picture* MakePicture(const Texture& tex, int wantW, int wantH);
  // Finds a raster of `file` serving that drawn size, or none.
  Picture* ExistingPicture(const std::string& file, int wantW, int wantH);
  // The first frame of a screen may need many new SVG rasters at once: they are made on worker
  // threads before drawing, and PictureFor takes them from `ahead_`.
  void RasteriseAhead(const std::vector<ui::DrawItem>& items, const Affine2& uiToPixels);
  TTF_Font* FontFor(int pixelSize, int outline);
  Text* TextFor(const std::string& text, int pixelSize, SDL_Color color, SDL_Color outline, int outlineWidth,
                int wrapWidth);
  void Quad(SDL_Texture* t, const Affine2& toPixels, float x0, float y0, float x1, float y1, SDL_Color c);
  void ForgetUnused();
  SDL_Texture* TextureFromCache(const std::string& key, Picture& p);

  SDL_Renderer* renderer_;
  int maxTextureW_ = 4096, maxTextureH_ = 4096;
  std::unordered_map<std::string, std::vector<Picture>> pictures_;  // by file, one per drawn size
  std::map<std::tuple<int, int>, TTF_Font*> fonts_;    // by pixel size and outline
  std::map<std::string, Text> texts_;
  std::string fontFile_;
  bool fontMissingReported_ = false;
  uint64_t frame_ = 0;
  int rasterisations_ = 0;
  // "file|w|h" -> a raster made ahead (none when it is to be read from the disk cache) and its
  // cache key, so that drawing it does not read and hash the picture file a second time.
  struct Ahead {
    SDL_Surface* surface = nullptr;
    std::string cacheKey;
  };
  std::unordered_map<std::string, Ahead> ahead_;
  RasterCache cache_;
};

}  // namespace eng::sdl
