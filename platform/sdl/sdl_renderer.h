// Draws the UI's draw list with an SDL_Renderer: the 1920 x 1080 layout letterboxed into the
// output, pictures rasterised once at their drawn size and cached, labels with SDL_ttf.
#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/runtime/math.h"
#include "platform/sdl/direct_blend.h"
#include "platform/sdl/raster_cache.h"
#include "platform/sdl/premade_rasters.h"
#include "platform/ui/damage.h"
#include "platform/ui/draw_list.h"

namespace eng {
class World;
struct Texture;
}  // namespace eng

namespace eng::sdl {

class SdlRenderer {
 public:
  // Does not own `renderer`. `output`: the surface that a software renderer draws into, when
  // known (a window's software renderer is found by itself): fills are then written straight
  // into its pixels.
  explicit SdlRenderer(SDL_Renderer* renderer, SDL_Surface* output = nullptr);
  ~SdlRenderer();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Draws this frame's draw list where the output differs from the last Draw (the bars, the
  // ground, then the items that reach there) and gives those rectangles: none when nothing on
  // screen changed, and then nothing was drawn and nothing needs presenting.
  const std::vector<ui::PixelRect>& Draw(const std::vector<ui::DrawItem>& items);
  // Every drawn frame redraws the whole output (to compare against the partial redraw).
  void SetFullRedraw(bool full) { fullRedraw_ = full; }
  // Rasters rasterised from here on, labels and copies are kept whole, not over the box of
  // their texels that are not 0 (to compare against; the pre-made rasters stay as made).
  void SetKeepWhole(bool whole) { keepWhole_ = whole; }
  // Draws the whole draw list, item by item, keeping no more than `keepBytes` of pictures
  // between items: what an item drew with goes before the next is made, unless it fits. For a
  // drawing made once (a photo): the pixels are Draw's for a whole frame, its pictures are
  // never all held at once, and none is kept after it.
  void DrawWholeFrugally(const std::vector<ui::DrawItem>& items, size_t keepBytes);
  // Lets go of every picture and label kept that the last Draw did not draw (given back to the
  // system), so that a drawing of another size (a photo) finds the room. What the screen shows
  // stays, so that its next frames are drawn from the same rasters.
  void LetGoUndrawn();
  // False for outputs whose pixels do not last from one present to the next (a GL window's
  // back buffer): a frame that changed anything redraws all of it.
  void SetKeepsPixels(bool keeps) { keepsPixels_ = keeps; }
  // The next Draw redraws everything (the window was uncovered, or its pixels were lost).
  void Invalidate() { damage_.Invalidate(); }
  // Writes what is in the output now as a PNG; false (with one warning) when it cannot.
  bool Screenshot(const std::string& path);
  // Keeps the rasters of SVG pictures in `folder` (made when missing; see raster_cache.h), so
  // that the next start copies them instead of rasterising again. A raster is found by the
  // picture file's content and the drawn size, so an edited picture is rasterised anew.
  // Empty: no cache (the default).
  void SetRasterCache(std::string folder, uint64_t capBytes = RasterCache::kDefaultCap);
  // Copies the pictures from the rasters made at build time in `folder` where they serve the
  // drawn size (see premade_rasters.h), before the cache above is asked. Empty: none.
  void SetPremadeRasters(const std::string& folder);

  size_t cachedPictures() const { return pictures_.size(); }
  // The bytes of texels the renderer keeps now (rasters, labels, pre-scaled and pre-turned
  // copies), and the budget they are held to: kBudgetBase and three outputs' worth (18.5 MiB
  // at 1280 x 720, 32 MiB at 1920 x 1080, 103 MiB at 3840 x 2160). Over it, what was drawn
  // longest ago goes first; what this frame draws stays. A screen coming in with the steps of
  // its pulses and the turns of its stars needs about that much: less would make some of them
  // again and again on its way in (an idle screen needs less).
  // Each counted as its whole raster, whatever of it is kept (see heldBytes).
  size_t keptBytes() const { return pictureBytes_ + textBytes_ + scaledBytes_ + turnedBytes_; }
  // The bytes their textures take: each only over its texels that are not 0 (see Shape::kept).
  size_t heldBytes() const;
  size_t budgetBytes() const { return budget_; }
  static constexpr size_t kBudgetBase = size_t(8) << 20;
  int rasterisations() const { return rasterisations_; }
  // Copies written straight into the software output, since the start.
  long long directCopies() const { return directCopies_; }

 private:
  struct Picture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // the raster's own size
    int askedW = 1, askedH = 1; // the size it was rasterised for
    float shrink = 0.5f;         // it serves drawings down to this factor of that size
    bool vector = false;
    bool opaque = false;
    bool failed = false;
    uint64_t lastUsed = 0;
    uint64_t made = 0;             // its place in the order things were made (see MakeRoom)
    SDL_Rect shown{0, 0, -1, -1};  // the texels that show; w < 0: not known, take all
    SDL_Rect kept{0, 0, 0, 0};     // the texels the texture holds (see Keep); all others are 0
    Texels texels;                 // on the software renderer, its pixels; else none
  };
  struct Text {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    uint64_t lastUsed = 0;
    uint64_t made = 0;
    SDL_Rect shown{0, 0, -1, -1};
    SDL_Rect kept{0, 0, 0, 0};
    Texels texels;
  };
  Picture* PictureFor(const Texture& tex, int wantW, int wantH);
  Picture* MakePicture(const Texture& tex, int wantW, int wantH);
  // Finds a raster of `file` serving that drawn size, or none.
  Picture* ExistingPicture(const std::string& file, int wantW, int wantH);
  // The first frame of a screen may need many new SVG rasters at once: they are made on worker
  // threads before drawing, and PictureFor takes them from `ahead_`.
  void RasteriseAhead(const std::vector<ui::DrawItem>& items, const Affine2& uiToPixels);
  TTF_Font* FontFor(int pixelSize, int outline, bool nonLatin);
  Text* TextFor(const std::string& text, int pixelSize, SDL_Color color, SDL_Color outline, int outlineWidth,
                int wrapWidth);
  // One thing to draw this frame: a picture, a text or a plain fill over (x0, y0) - (x1, y1)
  // in its own units through `m`.
  struct Shape {
    SDL_Texture* texture = nullptr;
    int texW = 0, texH = 0;
    bool fill = false;
    bool opaque = false;
    Affine2 m;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    SDL_Color tint{255, 255, 255, 255};
    // Set when the copy goes unscaled to these whole pixels (a pre-scaled texture).
    bool exact = false;
    SDL_Rect at{0, 0, 0, 0};
    SDL_Rect shown{0, 0, -1, -1};  // the texels of `texture` that show; w < 0: all of them
    // The texels of the texW x texH raster that `texture` holds, the rest being 0: on the
    // software renderer a raster is kept over the box of its texels that are not 0 (a girl's
    // layer is mostly see-through). An unscaled copy is drawn from them; a scaled or turned one
    // from the whole raster made again (WholeOf). w <= 0: the texture is the whole raster.
    SDL_Rect kept{0, 0, 0, 0};
    uint64_t salt = 0;             // told apart copies made of one texture (the turn of a pre-turned one)
    Texels texels;                 // the texture's pixels, where they can be read (software)
  };
  // The output pixels an unscaled copy may change: around the texels that show, mirrored as
  // it is drawn.
  static ui::PixelRect ExactBoxOf(const Shape& shape);
  // A scaled, upright copy turned into an unscaled copy of the texture pre-scaled to its drawn
  // size, the size rounded to steps of 1 % so that a pulse reuses a few; an unscaled copy can be
  // clipped to the changed rectangles. Leaves the shape alone when that cannot be done.
  void PreScale(Shape& shape);
  // A turned picture turned into an unscaled copy of the texture pre-turned to its angle, the
  // angle rounded to whole degrees, so that a rocking picture reuses a few and can be clipped
  // like any unscaled copy. Leaves the shape alone (and says false) when that cannot be done.
  bool PreRotate(Shape& shape);
  // Drops the pre-scaled and pre-turned copies of a texture that is about to be destroyed.
  void DropScaled(SDL_Texture* source);
  static SDL_FRect DstOf(const Shape& shape);
  void Fill(const Shape& shape);
  // A plain rectangle within the clip rectangle `clip_`, blended when the colour is not opaque.
  void FillRect(const SDL_FRect& r, SDL_Color c);
  // The colour of a picture that is one plain rectangle (ui/white.svg), or none.
  const Color* PlainColourOf(const Texture& tex);
  void Quad(const Shape& shape);
  static SDL_FRect CopyRect(const Affine2& toPixels, float x0, float y0, float x1, float y1, int texW, int texH);
  static bool Unscaled(const Shape& shape);
  static uint64_t CopyLook(const Shape& shape, uint64_t source);
  void ForgetUnused();
  // The item's shapes (its picture or fill, then its label) added to shapes_ and footprints_,
  // with their pictures and labels made when missing.
  void AddShapes(const ui::DrawItem& item, const Affine2& uiToPixels);
  void DrawShape(const Shape& shape);
  // Drops what was drawn longest ago (never what this frame draws) until `more` bytes fit in
  // the budget; false when they still do not (the frame needs more than the budget).
  bool MakeRoom(size_t more);
  void DropPicture(std::vector<Picture>& rasters, size_t i);
  void DropText(std::map<std::string, Text>::iterator it);
  void SetBudgetFor(int outW, int outH);
  // Freed texels go back to the system once this many bytes were let go.
  void Freed(size_t bytes);
  // After each Draw: what has not been drawn for long goes, and the budget holds.
  void EndFrame();
  // A texture of `w` x `h` ARGB8888 texels copied from `pixels`. On the software renderer its
  // pixels are plain memory, given in `texels`, so that unscaled copies of it are written straight
  // into the output (see direct_blend.h), and it holds only the box `kept` of them that are not
  // 0; elsewhere `texels` is left empty and `kept` is all of them.
  SDL_Texture* TextureOf(const void* pixels, int pitch, int w, int h, Texels& texels, SDL_Rect& kept);
  // The same for what was drawn into the render target `target`, which is destroyed: a target's
  // pixels cannot be read where they lie. Elsewhere `target` itself is given back.
  SDL_Texture* ReadableCopy(SDL_Texture* target, int w, int h, Texels& texels, SDL_Rect& kept);
  // The whole texW x texH raster of the shape's texture, for a copy that is scaled or turned
  // (SDL reads texels beyond the kept box there): the texture itself when it holds all of it,
  // else one made again, with 0 around the kept texels, for this copy alone (a screen's big
  // pictures scaling in together would otherwise be held whole at once); none when it cannot be.
  SDL_Texture* WholeOf(const Shape& shape);
  // Lets go of what WholeOf gave for the shape, once it is drawn from.
  void LetGoWhole(SDL_Texture* whole, const Shape& shape);
  SDL_Texture* TextureFromCache(const std::string& key, Picture& p);
  const PremadeRasters::Raster* PremadeFor(const std::string& key, int wantW, int wantH) const;
  // The picture's size and look from the pre-made raster its texture holds.
  static void AdoptPremade(const PremadeRasters::Raster& r, const SDL_Rect& shown, Picture& p);
  SDL_Texture* TextureFromPremade(const std::string& key, int wantW, int wantH, Picture& p);

  SDL_Renderer* renderer_;
  int maxTextureW_ = 4096, maxTextureH_ = 4096;
  std::unordered_map<std::string, std::vector<Picture>> pictures_;  // by file, one per drawn size
  std::map<std::tuple<int, int>, TTF_Font*> fonts_;    // by pixel size and outline
  std::map<std::string, Text> texts_;
  std::optional<std::string> nonLatinFontFile_;  // asked for at the first label that needs it
  std::optional<std::string> fontFile_;  // asked for at the first label (searched meanwhile)
  bool fontMissingReported_ = false;
  uint64_t frame_ = 0;
  uint64_t made_ = 0;  // how many kept things have been made
  int rasterisations_ = 0;
  long long directCopies_ = 0;
  // "file|w|h" -> a raster made ahead (none when it is to be read from the disk cache) and its
  // cache key, so that drawing it does not read and hash the picture file a second time.
  struct Ahead {
    SDL_Surface* surface = nullptr;
    std::string cacheKey;
    // A pre-made raster already unpacked into its texture (with the others of its frame).
    SDL_Texture* premade = nullptr;
    const PremadeRasters::Raster* raster = nullptr;
    SDL_Rect shown{0, 0, -1, -1};
    Texels texels{};  // that texture's pixels
  };

  std::unordered_map<std::string, Ahead> ahead_;
  RasterCache cache_;
  PremadeRasters premade_;
  ui::DamageTracker damage_;
  std::unordered_map<std::string, std::optional<Color>> plain_;  // by file
  bool fullRedraw_ = false;
  bool keepWhole_ = false;
  bool keepsPixels_ = true;
  std::vector<Shape> shapes_;
  std::vector<ui::Footprint> footprints_;
  std::vector<size_t> visible_;
  std::vector<ui::PixelRect> drawn_;
  struct Scaled {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    uint64_t lastUsed = 0;
    SDL_Rect shown{0, 0, -1, -1};
    SDL_Rect kept{0, 0, 0, 0};
    Texels texels;
    uint64_t made = 0;
  };
  std::unordered_map<SDL_Texture*, std::vector<Scaled>> scaled_;  // by source texture
  struct Turned {
    SDL_Texture* texture = nullptr;
    int degrees = 0, w = 0, h = 0;  // the turn, and the drawn size of the picture before it
    bool mirrored = false;
    int texW = 0, texH = 0;         // the turned copy's own size
    uint64_t lastUsed = 0;
    Texels texels;
    SDL_Rect shown{0, 0, -1, -1};
    SDL_Rect kept{0, 0, 0, 0};
    uint64_t made = 0;
  };
  std::unordered_map<SDL_Texture*, std::vector<Turned>> turned_;  // by source texture
  size_t turnedBytes_ = 0;
  size_t pictureBytes_ = 0, textBytes_ = 0, scaledBytes_ = 0;
  size_t budget_ = kBudgetBase;
  size_t turnedBudget_ = size_t(8) << 20;
  size_t freedSinceTrim_ = 0;
  size_t screenBytes_ = 0;
  bool targets_ = false;  // the renderer can draw into textures
  bool software_ = false;  // SDL's software renderer
  SDL_Surface* output_ = nullptr;
  SDL_Surface* direct_ = nullptr;  // this frame's output surface, written straight into; none: through SDL
  SDL_Rect clip_{0, 0, 0, 0};
};

}  // namespace eng::sdl
