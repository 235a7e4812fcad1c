#include "platform/sdl/sdl_renderer.h"

#include "platform/sdl/image_library.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <atomic>
#include <filesystem>
#include <thread>

#include "platform/contract/log.h"
#include "platform/runtime/world.h"
#include "platform/sdl/direct_fill.h"
#include "platform/sdl/font_finder.h"
#include "platform/sdl/font_library.h"
#include "platform/sdl/prefaulted_heap.h"
#include "platform/sdl/shown_texels.h"
#include "platform/services/file_read.h"
#include "platform/services/plain_picture.h"
#include "platform/services/resources.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/letterbox.h"

namespace eng::sdl {
namespace {

// The bars around the letterboxed layout, and the layout's own ground under the pictures.
constexpr SDL_Color kBars{246, 222, 236, 255};    // soft pink
constexpr SDL_Color kGround{255, 245, 250, 255};

// A cached raster is kept while the drawn size stays within these factors of it: a grown
// picture is drawn again sharp, a smaller one is scaled down from the bigger raster.
constexpr float kGrowFactor = 1.2f;
constexpr float kShrinkFactor = 0.5f;
// A pre-made raster serves drawings down to this factor of it: the first frames of a scale-in
// (the title growing in from 0.2) are then copies scaled down from it, not rasterised at start.
constexpr float kPremadeShrinkFactor = 0.1f;
constexpr uint64_t kKeepFrames = 600;  // unused rasters and texts go after this many frames
constexpr uint64_t kKeepScaledFrames = 120;
constexpr size_t kScaledPerTexture = 12;  // pre-scaled sizes kept of one picture or text
// Pre-turned copies: only of pictures up to this many pixels (a decoration, not a panel); at
// most a screen's worth of bytes of them in all (a rocking star keeps a copy per degree it passes).
constexpr long long kMaxTurnedPixels = 400 * 400;

uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
SDL_Color ToSdl(const Color& c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

bool EndsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool AxisAligned(const Affine2& m) { return std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f; }

// Textures in the output's own pixel format: the software renderer then blends them without
// converting every pixel of every frame.
SDL_Surface* Convert(SDL_Surface* s) {
  if (s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  return c;
}

// The box and the surely covered pixels of an unscaled copy to whole pixels.
ui::PixelRect ExactBox(const SDL_Rect& r) { return {r.x - 1, r.y - 1, r.w + 2, r.h + 2}; }
ui::PixelRect ExactSolid(const SDL_Rect& r) {
  if (r.w <= 2 || r.h <= 2) return {};
  return {r.x + 1, r.y + 1, r.w - 2, r.h - 2};
}

bool IsOpaque(SDL_Surface* s) {
  if (SDL_MUSTLOCK(s)) return false;
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] >> 24) != 0xff) return false;
  }
  return true;
}

// The bytes a texture holding these texels of a w x h raster takes (all of them: kept.w <= 0).
size_t KeptBytes(const SDL_Rect& kept, int w, int h) {
  return kept.w > 0 ? size_t(kept.w) * size_t(kept.h) * 4 : size_t(w) * size_t(h) * 4;
}
// The bytes of a whole w x h raster: what the budget counts of one, whatever it keeps of it, so
// that which rasters go to make room, and so every frame's pixels, do not depend on it.
size_t WholeBytes(int w, int h) { return size_t(w) * size_t(h) * 4; }
bool Holds(const SDL_Rect& kept, int w, int h) { return kept.w <= 0 || (kept.x == 0 && kept.y == 0 && kept.w == w && kept.h == h); }

std::string AheadKey(const std::string& file, int w, int h) {
  return file + "|" + std::to_string(w) + "|" + std::to_string(h);
}

// A picture file, whole; false when it is not a regular file of a sane size.
bool ReadWholeFile(const std::string& path, std::string& out) {
  FileRead f = ReadRegularFile(path, kMaxPictureBytes);
  out = std::move(f.bytes);
  return f.ok;
}

// A streaming texture, locked: its pixels at `rows`, `pitch` bytes apart. On the software
// renderer they stay where the lock found them (a texture is a surface there, and unlocking
// it moves nothing). None when SDL cannot make or lock it.
SDL_Texture* NewLockedTexture(SDL_Renderer* renderer, int w, int h, void*& rows, int& pitch) {
  SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
  if (t && SDL_LockTexture(t, nullptr, &rows, &pitch) != 0) {
    SDL_DestroyTexture(t);
    t = nullptr;
  }
  return t;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* output) : renderer_(renderer), output_(output) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    if (info.max_texture_width > 0 && info.max_texture_height > 0) {
      maxTextureW_ = info.max_texture_width;
      maxTextureH_ = info.max_texture_height;
    }
    software_ = info.name && std::strcmp(info.name, "software") == 0;
  }
  // The bars and the ground are opaque: filled without blending.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  targets_ = SDL_RenderTargetSupported(renderer_) == SDL_TRUE;
}

SdlRenderer::~SdlRenderer() {
  for (auto& [source, copies] : scaled_)
    for (auto& c : copies) SDL_DestroyTexture(c.texture);
  for (auto& [source, copies] : turned_)
    for (auto& c : copies) SDL_DestroyTexture(c.texture);
  for (auto& [key, ahead] : ahead_) {
    if (ahead.surface) SDL_FreeSurface(ahead.surface);
    if (ahead.premade) SDL_DestroyTexture(ahead.premade);
  }
  for (auto& [file, rasters] : pictures_)
    for (auto& p : rasters)
      if (p.texture) SDL_DestroyTexture(p.texture);
  for (auto& [key, t] : texts_)
    if (t.texture) SDL_DestroyTexture(t.texture);
  for (auto& [key, f] : fonts_)
    if (f) LoadFontLibrary()->CloseFont(f);  // a font was opened: the library is there
}

SdlRenderer::Picture* SdlRenderer::PictureFor(const Texture& tex, int wantW, int wantH) {
  if (tex.file.empty()) return nullptr;
  wantW = std::clamp(wantW, 1, maxTextureW_);
  wantH = std::clamp(wantH, 1, maxTextureH_);
  // One file may be drawn at several sizes at once (a big and a small copy of a button): each
  // size has its raster, and a raster serves every drawn size close enough to it.
  auto& rasters = pictures_[tex.file];
  for (auto& p : rasters) {
    if (p.failed) return nullptr;
    // Against the size asked for: SDL_image keeps the picture's aspect, so the raster itself
    // can be narrower than a stretched drawing of it.
    float r = std::max(float(wantW) / float(p.askedW), float(wantH) / float(p.askedH));
    if (!p.vector || (r <= kGrowFactor && r >= p.shrink)) {
      p.lastUsed = frame_;
      return &p;
    }
  }
  return MakePicture(tex, wantW, wantH);
}

SdlRenderer::Picture* SdlRenderer::ExistingPicture(const std::string& file, int wantW, int wantH) {
  auto it = pictures_.find(file);
  if (it == pictures_.end()) return nullptr;
  for (auto& p : it->second) {
    if (p.failed) return &p;
    float r = std::max(float(wantW) / float(p.askedW), float(wantH) / float(p.askedH));
    if (!p.vector || (r <= kGrowFactor && r >= p.shrink)) {
      p.lastUsed = frame_;  // drawn this frame: kept while the frame's new rasters make room
      return &p;
    }
  }
  return nullptr;
}

SdlRenderer::Picture* SdlRenderer::MakePicture(const Texture& tex, int wantW, int wantH) {
  MakeRoom(size_t(wantW) * size_t(wantH) * 4);
  auto& rasters = pictures_[tex.file];
  rasters.emplace_back();
  Picture& p = rasters.back();
  p.lastUsed = frame_;
  p.made = ++made_;
  p.askedW = wantW;
  p.askedH = wantH;
  p.shrink = kShrinkFactor;
  SDL_Surface* surface = nullptr;
  std::string cacheKey;
  bool cached = false;
  if (EndsWith(tex.file, ".svg")) {
    p.vector = true;
    Ahead ahead;
    bool madeAhead = false;
    if (auto it = ahead_.find(AheadKey(tex.file, wantW, wantH)); it != ahead_.end()) {
      ahead = it->second;
      ahead_.erase(it);
      madeAhead = true;
    }
    std::string svg;
    if (madeAhead || ReadWholeFile(tex.file, svg)) {
      const std::string key = madeAhead ? ahead.cacheKey : RasterCache::KeyFor(svg, wantW, wantH);
      // A raster made ahead was made because neither the pre-made rasters nor the cache had one.
      if (ahead.premade) {
        p.texture = ahead.premade;
        p.texels = ahead.texels;
        AdoptPremade(*ahead.raster, ahead.shown, p);
        cached = true;
      } else if (!ahead.surface) {
        p.texture = TextureFromPremade(key, wantW, wantH, p);
        cached = p.texture != nullptr;
      }
      if (cache_.enabled()) {
        cacheKey = key;
        if (!cached && !ahead.surface) {
          p.texture = TextureFromCache(cacheKey, p);
          cached = p.texture != nullptr;
        }
      }
      if (ahead.surface) {
        surface = ahead.surface;
        ++rasterisations_;
      } else if (!cached && (!madeAhead || ReadWholeFile(tex.file, svg))) {
        // Not made ahead, or its cached raster turned out damaged: rasterise here.
        const ImageLibrary* image = LoadImageLibrary();
        if (SDL_RWops* rw = image ? SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size())) : nullptr) {
          surface = image->LoadSizedSVG_RW(rw, wantW, wantH);
          SDL_RWclose(rw);
        }
        ++rasterisations_;
      }
    }
  } else {
    if (const ImageLibrary* image = LoadImageLibrary()) surface = image->Load(tex.file.c_str());
    ++rasterisations_;
  }
  if (surface && !cached) surface = Convert(surface);
  if (surface && !cached && p.vector && (std::abs(surface->w - wantW) > 1 || std::abs(surface->h - wantH) > 1)) {
    // Stretched once here rather than on every frame.
    if (SDL_Surface* exact = SDL_CreateRGBSurfaceWithFormat(0, wantW, wantH, 32, SDL_PIXELFORMAT_ARGB8888)) {
      if (SDL_SoftStretchLinear(surface, nullptr, exact, nullptr) == 0) {
        SDL_FreeSurface(surface);
        surface = exact;
      } else {
        SDL_FreeSurface(exact);
      }
    }
  }
  if (surface) {
    p.opaque = IsOpaque(surface);
    if (!SDL_MUSTLOCK(surface)) p.shown = ShownTexels(surface->pixels, surface->w, surface->h, surface->pitch);
    if (!cacheKey.empty() && !SDL_MUSTLOCK(surface))
      cache_.Write(cacheKey, surface->w, surface->h, surface->pixels, surface->pitch, p.opaque);
    p.kept = {0, 0, surface->w, surface->h};
    if (software_ && !SDL_MUSTLOCK(surface) && surface->format->format == SDL_PIXELFORMAT_ARGB8888)
      p.texture = TextureOf(surface->pixels, surface->pitch, surface->w, surface->h, p.texels, p.kept);
    else
      p.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    p.width = surface->w;
    p.height = surface->h;
    SDL_FreeSurface(surface);
  }
  if (!p.texture || p.width <= 0 || p.height <= 0) {
    // A missing or broken picture draws nothing, and is not tried again.
    if (p.texture) SDL_DestroyTexture(p.texture);
    rasters.pop_back();
    while (!rasters.empty()) DropPicture(rasters, rasters.size() - 1);
    rasters.emplace_back().failed = true;
    return nullptr;
  }
  SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
  pictureBytes_ += WholeBytes(p.width, p.height);
  Freed(size_t(p.width) * size_t(p.height) * 4);  // what made it (a surface, a file read) was let go
  return &p;
}

SDL_Texture* SdlRenderer::TextureOf(const void* pixels, int pitch, int w, int h, Texels& texels, SDL_Rect& kept) {
  texels = {};
  kept = {0, 0, w, h};
  if (!software_) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (t && SDL_UpdateTexture(t, nullptr, pixels, pitch) != 0) {
      SDL_DestroyTexture(t);
      t = nullptr;
    }
    return t;
  }
  if (!keepWhole_) kept = KeptTexels(pixels, w, h, pitch);
  void* rows = nullptr;
  int rowPitch = 0;
  SDL_Texture* t = NewLockedTexture(renderer_, kept.w, kept.h, rows, rowPitch);
  if (!t) return nullptr;
  for (int y = 0; y < kept.h; ++y)
    std::memcpy(static_cast<uint8_t*>(rows) + size_t(y) * size_t(rowPitch),
                static_cast<const uint8_t*>(pixels) + size_t(y + kept.y) * size_t(pitch) + size_t(kept.x) * 4,
                size_t(kept.w) * 4);
  SDL_UnlockTexture(t);
  texels = {static_cast<const uint32_t*>(rows), rowPitch, kept.w, kept.h};
  return t;
}

SDL_Texture* SdlRenderer::ReadableCopy(SDL_Texture* target, int w, int h, Texels& texels, SDL_Rect& kept) {
  texels = {};
  kept = {0, 0, w, h};
  if (!software_) return target;
  SDL_Texture* before = SDL_GetRenderTarget(renderer_);
  bool ok = SDL_SetRenderTarget(renderer_, target) == 0;
  if (ok && !keepWhole_) {
    // The box of its texels that are not 0, read in bands of rows rather than in a copy of it
    // all (a big picture's pre-scaled step is megabytes), then those texels alone are read.
    const int band = std::clamp(int((size_t(256) << 10) / (size_t(w) * 4)), 1, h);
    std::vector<uint32_t> rows(size_t(w) * size_t(band));
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; ok && y < h; y += band) {
      const int n = std::min(band, h - y);
      const SDL_Rect r{0, y, w, n};
      ok = SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, rows.data(), w * 4) == 0;
      const SDL_Rect k = ok ? KeptTexels(rows.data(), w, n, w * 4) : SDL_Rect{0, 0, 1, 1};
      if (!ok || (k.w == 1 && k.h == 1 && rows[size_t(k.y) * size_t(w) + size_t(k.x)] == 0)) continue;
      x0 = std::min(x0, k.x), x1 = std::max(x1, k.x + k.w - 1);
      y0 = std::min(y0, y + k.y), y1 = std::max(y1, y + k.y + k.h - 1);
    }
    kept = x1 < 0 ? SDL_Rect{0, 0, 1, 1} : SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  }
  void* rows = nullptr;
  int pitch = 0;
  SDL_Texture* t = ok ? NewLockedTexture(renderer_, kept.w, kept.h, rows, pitch) : nullptr;
  ok = t && SDL_RenderReadPixels(renderer_, &kept, SDL_PIXELFORMAT_ARGB8888, rows, pitch) == 0;
  SDL_SetRenderTarget(renderer_, before);
  if (t) SDL_UnlockTexture(t);
  if (!ok) {
    if (t) SDL_DestroyTexture(t);
    kept = {0, 0, w, h};
    return target;
  }
  SDL_DestroyTexture(target);
  texels = {static_cast<const uint32_t*>(rows), pitch, kept.w, kept.h};
  return t;
}

SDL_Texture* SdlRenderer::WholeOf(const Shape& sh) {
  if (Holds(sh.kept, sh.texW, sh.texH)) return sh.texture;
  const SDL_Rect& k = sh.kept;
  // Only the software renderer's textures hold part of a raster, and their texels are known.
  if (!sh.texels.pixels || sh.texels.w != k.w || sh.texels.h != k.h) return nullptr;
  void* rows = nullptr;
  int pitch = 0;
  SDL_Texture* t = NewLockedTexture(renderer_, sh.texW, sh.texH, rows, pitch);
  if (!t) return nullptr;
  for (int y = 0; y < sh.texH; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(rows) + size_t(y) * size_t(pitch));
    if (y < k.y || y >= k.y + k.h) {
      std::memset(row, 0, size_t(sh.texW) * 4);
      continue;
    }
    std::memset(row, 0, size_t(k.x) * 4);
    std::memcpy(row + k.x, reinterpret_cast<const uint8_t*>(sh.texels.pixels) + size_t(y - k.y) * size_t(sh.texels.pitch),
                size_t(k.w) * 4);
    std::memset(row + k.x + k.w, 0, size_t(sh.texW - k.x - k.w) * 4);
  }
  SDL_UnlockTexture(t);
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(sh.texture, &mode);
  SDL_SetTextureBlendMode(t, mode);
  return t;
}

void SdlRenderer::LetGoWhole(SDL_Texture* whole, const Shape& sh) {
  if (!whole || whole == sh.texture) return;
  SDL_DestroyTexture(whole);  // SDL draws what it has queued with it first
  Freed(WholeBytes(sh.texW, sh.texH));
}

void SdlRenderer::SetRasterCache(std::string folder, uint64_t capBytes) { cache_ = RasterCache(std::move(folder), capBytes); }

// A texture made straight from a cached raster that is whole and made for this key, or none.
SDL_Texture* SdlRenderer::TextureFromCache(const std::string& key, Picture& p) {
  auto raster = cache_.Read(key, maxTextureW_, maxTextureH_);
  if (!raster) return nullptr;
  SDL_Texture* texture =
      TextureOf(raster->pixels(), raster->width * 4, raster->width, raster->height, p.texels, p.kept);
  if (!texture) return nullptr;
  p.width = raster->width;
  p.height = raster->height;
  p.opaque = raster->opaque;
  p.shown = ShownTexels(raster->pixels(), raster->width, raster->height, raster->width * 4);
  return texture;
}

void SdlRenderer::SetPremadeRasters(const std::string& folder) {
  premade_ = PremadeRasters();
  if (!folder.empty()) premade_.Open(folder);
}

const PremadeRasters::Raster* SdlRenderer::PremadeFor(const std::string& key, int wantW, int wantH) const {
  if (premade_.empty() || key.size() < 16) return nullptr;
  return premade_.Find(std::strtoull(key.substr(0, 16).c_str(), nullptr, 16), wantW, wantH, kPremadeShrinkFactor,
                       kGrowFactor);
}

// A texture from the pre-made raster that serves this drawn size, or none.
SDL_Texture* SdlRenderer::TextureFromPremade(const std::string& key, int wantW, int wantH, Picture& p) {
  const PremadeRasters::Raster* r = PremadeFor(key, wantW, wantH);
  if (!r || r->width > maxTextureW_ || r->height > maxTextureH_) return nullptr;
  SDL_Texture* texture = nullptr;
  SDL_Rect shown{0, 0, -1, -1};
  SDL_Rect kept = r->kept;
  if (software_) {
    // A software texture's pixels are plain memory: unpacked straight into them, with no copy
    // in between (a GL texture kept streaming would keep a second copy of its pixels).
    void* rows = nullptr;
    int pitch = 0;
    texture = NewLockedTexture(renderer_, kept.w, kept.h, rows, pitch);
    bool ok = texture != nullptr;
    if (ok) {
      ok = premade_.LoadInto(*r, rows, pitch);
      if (ok) shown = PremadeRasters::Shown(*r, rows, pitch);
      if (ok) p.texels = {static_cast<const uint32_t*>(rows), pitch, kept.w, kept.h};
      SDL_UnlockTexture(texture);
    }
    if (texture && !ok) {
      SDL_DestroyTexture(texture);
      texture = nullptr;
    }
  } else {
    // Elsewhere a texture holds its whole raster: the kept texels with 0 around them.
    std::vector<uint32_t> keptPixels;
    if (!premade_.Load(*r, keptPixels)) return nullptr;
    std::vector<uint32_t> pixels(size_t(r->width) * size_t(r->height), 0);
    for (int y = 0; y < kept.h; ++y)
      std::memcpy(pixels.data() + size_t(y + kept.y) * size_t(r->width) + size_t(kept.x),
                  keptPixels.data() + size_t(y) * size_t(kept.w), size_t(kept.w) * 4);
    kept = {0, 0, r->width, r->height};
    shown = ShownTexels(pixels.data(), r->width, r->height, r->width * 4);
    texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, r->width, r->height);
    if (texture && SDL_UpdateTexture(texture, nullptr, pixels.data(), r->width * 4) != 0) {
      SDL_DestroyTexture(texture);
      texture = nullptr;
    }
  }
  if (!texture) return nullptr;
  AdoptPremade(*r, shown, p);
  p.kept = kept;
  return texture;
}

void SdlRenderer::AdoptPremade(const PremadeRasters::Raster& r, const SDL_Rect& shown, Picture& p) {
  p.width = p.askedW = r.width;
  p.height = p.askedH = r.height;
  p.opaque = r.opaque;
  p.shrink = kPremadeShrinkFactor;
  p.shown = shown;
  p.kept = r.kept;
}

namespace {
// A Greek or Cyrillic letter (U+0380..U+052F, UTF-8 lead bytes 0xCE..0xD4), which the game's
// font lacks.
bool HasNonLatin(const std::string& text) {
  for (unsigned char c : text)
    if (c >= 0xCE && c <= 0xD4) return true;
  return false;
}
}  // namespace

TTF_Font* SdlRenderer::FontFor(int pixelSize, int outline, bool nonLatin) {
  auto key = std::make_tuple(pixelSize, outline + (nonLatin ? 1000 : 0));
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = nullptr;
  if (!fontFile_) fontFile_ = FindFontFile();
  if (nonLatin && !nonLatinFontFile_) nonLatinFontFile_ = FindFontFileFor("ru");
  const std::string& file = nonLatin && !nonLatinFontFile_->empty() ? *nonLatinFontFile_ : *fontFile_;
  std::string why;
  const FontLibrary* ttf = file.empty() ? nullptr : LoadFontLibrary(&why);
  if (ttf) f = ttf->OpenFont(file.c_str(), pixelSize);
  if (f && outline > 0) ttf->SetFontOutline(f, outline);
  if (!f && !fontMissingReported_) {
    fontMissingReported_ = true;
    Log::Warning(why.empty() ? "No font for labels (install fonts-quicksand): labels are not drawn"
                             : "No font library for labels (" + why + "): labels are not drawn");
  }
  fonts_[key] = f;
  return f;
}

SdlRenderer::Text* SdlRenderer::TextFor(const std::string& text, int px, SDL_Color color, SDL_Color outline,
                                        int outlineWidth, int wrapWidth) {
  char key[96];
  std::snprintf(key, sizeof key, "%d/%02x%02x%02x/%02x%02x%02x%02x/%d/%d|", px, color.r, color.g, color.b, outline.r,
                outline.g, outline.b, outline.a, outlineWidth, wrapWidth);
  std::string k = key + text;
  auto it = texts_.find(k);
  if (it != texts_.end()) {
    it->second.lastUsed = frame_;
    return it->second.texture ? &it->second : nullptr;
  }
  MakeRoom(0);
  Text& t = texts_[k];
  t.lastUsed = frame_;
  t.made = ++made_;
  const bool nonLatin = HasNonLatin(text);
  TTF_Font* font = FontFor(px, 0, nonLatin);
  if (!font) return nullptr;
  SDL_Color opaque{color.r, color.g, color.b, 255};
  const FontLibrary* ttf = LoadFontLibrary();  // there: the font came from it
  SDL_Surface* fill = ttf->RenderUTF8_Blended_Wrapped(font, text.c_str(), opaque, wrapWidth);
  if (!fill) return nullptr;
  SDL_Surface* result = fill;
  if (outlineWidth > 0 && outline.a > 0) {
    if (TTF_Font* of = FontFor(px, outlineWidth, nonLatin)) {
      SDL_Color oc{outline.r, outline.g, outline.b, 255};
      SDL_Surface* back =
          ttf->RenderUTF8_Blended_Wrapped(of, text.c_str(), oc, wrapWidth > 0 ? wrapWidth + 2 * outlineWidth : 0);
      if (back) {
        SDL_SetSurfaceAlphaMod(back, outline.a);
        SDL_Rect at{outlineWidth, outlineWidth, fill->w, fill->h};
        SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(fill, nullptr, back, &at);
        SDL_FreeSurface(fill);
        result = back;
      }
    }
  }
  result = Convert(result);
  if (!result) return nullptr;
  t.kept = {0, 0, result->w, result->h};
  if (software_ && !SDL_MUSTLOCK(result) && result->format->format == SDL_PIXELFORMAT_ARGB8888)
    t.texture = TextureOf(result->pixels, result->pitch, result->w, result->h, t.texels, t.kept);
  else
    t.texture = SDL_CreateTextureFromSurface(renderer_, result);
  t.width = result->w;
  t.height = result->h;
  if (!SDL_MUSTLOCK(result)) t.shown = ShownTexels(result->pixels, result->w, result->h, result->pitch);
  SDL_FreeSurface(result);
  if (!t.texture) return nullptr;
  SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
  textBytes_ += WholeBytes(t.width, t.height);
  Freed(size_t(t.width) * size_t(t.height) * 4);  // its surfaces
  return &t;
}

void SdlRenderer::ForgetUnused() {
  // Rasters of sizes no longer drawn (the steps of a finished scale tween) go; one raster of
  // each file stays while the budget allows, so that coming back to a screen seldom
  // rasterises it again.
  for (auto& [file, rasters] : pictures_) {
    for (size_t i = 0; rasters.size() > 1 && i < rasters.size();) {
      if (!rasters[i].failed && frame_ - rasters[i].lastUsed > kKeepFrames)
        DropPicture(rasters, i);
      else
        ++i;
    }
  }
  for (auto it = texts_.begin(); it != texts_.end();) {
    auto next = std::next(it);
    if (frame_ - it->second.lastUsed > kKeepFrames) DropText(it);
    it = next;
  }
  // Pre-scaled sizes no longer drawn (the steps of a finished scale-in) go sooner: they are
  // cheap to make again.
  for (auto it = scaled_.begin(); it != scaled_.end();) {
    auto& copies = it->second;
    for (size_t i = 0; i < copies.size();) {
      if (frame_ - copies[i].lastUsed > kKeepScaledFrames) {
        const size_t bytes = WholeBytes(copies[i].w, copies[i].h);
        Freed(bytes);
        scaledBytes_ -= std::min(scaledBytes_, bytes);
        SDL_DestroyTexture(copies[i].texture);
        copies.erase(copies.begin() + static_cast<long>(i));
      } else {
        ++i;
      }
    }
    it = copies.empty() ? scaled_.erase(it) : std::next(it);
  }
  for (auto it = turned_.begin(); it != turned_.end();) {
    auto& copies = it->second;
    for (size_t i = 0; i < copies.size();) {
      if (frame_ - copies[i].lastUsed > kKeepScaledFrames) {
        SDL_DestroyTexture(copies[i].texture);
        const size_t bytes = WholeBytes(copies[i].texW, copies[i].texH);
        turnedBytes_ -= std::min(turnedBytes_, bytes);
        Freed(bytes);
        copies.erase(copies.begin() + static_cast<long>(i));
      } else {
        ++i;
      }
    }
    it = copies.empty() ? turned_.erase(it) : std::next(it);
  }
}

void SdlRenderer::DropPicture(std::vector<Picture>& rasters, size_t i) {
  Picture& p = rasters[i];
  if (p.texture) {
    DropScaled(p.texture);
    SDL_DestroyTexture(p.texture);
    const size_t bytes = WholeBytes(p.width, p.height);
    pictureBytes_ -= std::min(pictureBytes_, bytes);
    Freed(bytes);
  }
  rasters.erase(rasters.begin() + static_cast<long>(i));
}

void SdlRenderer::DropText(std::map<std::string, Text>::iterator it) {
  if (it->second.texture) {
    DropScaled(it->second.texture);
    SDL_DestroyTexture(it->second.texture);
    const size_t bytes = WholeBytes(it->second.width, it->second.height);
    textBytes_ -= std::min(textBytes_, bytes);
    Freed(bytes);
  }
  texts_.erase(it);
}

bool SdlRenderer::MakeRoom(size_t more) {
  while (keptBytes() + more > budget_) {
    // The least recently drawn of everything kept, not drawn in this frame; of those drawn last
    // in the same frame, the one made first. The maps' order hangs on texture addresses and the
    // files' full paths, so without the second key which one goes (and so the pixels of what is
    // made again later) would change with the memory's layout and the place of installation.
    std::pair<uint64_t, uint64_t> oldest{frame_, 0};
    auto older = [&](uint64_t lastUsed, uint64_t made) {
      if (lastUsed >= frame_ || std::pair(lastUsed, made) >= oldest) return false;
      oldest = {lastUsed, made};
      return true;
    };
    int kind = -1;
    std::vector<Picture>* pictureList = nullptr;
    size_t pictureAt = 0;
    std::map<std::string, Text>::iterator text = texts_.end();
    std::vector<Scaled>* scaledList = nullptr;
    size_t scaledAt = 0;
    std::vector<Turned>* turnedList = nullptr;
    size_t turnedAt = 0;
    for (auto& [file, rasters] : pictures_)
      for (size_t i = 0; i < rasters.size(); ++i)
        if (rasters[i].texture && older(rasters[i].lastUsed, rasters[i].made))
          kind = 0, pictureList = &rasters, pictureAt = i;
    for (auto it = texts_.begin(); it != texts_.end(); ++it)
      if (it->second.texture && older(it->second.lastUsed, it->second.made)) kind = 1, text = it;
    for (auto& [source, copies] : scaled_)
      for (size_t i = 0; i < copies.size(); ++i)
        if (older(copies[i].lastUsed, copies[i].made)) kind = 2, scaledList = &copies, scaledAt = i;
    for (auto& [source, copies] : turned_)
      for (size_t i = 0; i < copies.size(); ++i)
        if (older(copies[i].lastUsed, copies[i].made)) kind = 3, turnedList = &copies, turnedAt = i;
    if (kind < 0) return false;
    if (kind == 0) {
      DropPicture(*pictureList, pictureAt);
    } else if (kind == 1) {
      DropText(text);
    } else if (kind == 2) {
      Scaled& c = (*scaledList)[scaledAt];
      const size_t bytes = WholeBytes(c.w, c.h);
      SDL_DestroyTexture(c.texture);
      scaledBytes_ -= std::min(scaledBytes_, bytes);
      Freed(bytes);
      scaledList->erase(scaledList->begin() + static_cast<long>(scaledAt));
    } else {
      Turned& c = (*turnedList)[turnedAt];
      const size_t bytes = WholeBytes(c.texW, c.texH);
      SDL_DestroyTexture(c.texture);
      turnedBytes_ -= std::min(turnedBytes_, bytes);
      Freed(bytes);
      turnedList->erase(turnedList->begin() + static_cast<long>(turnedAt));
    }
  }
  return true;
}

void SdlRenderer::SetBudgetFor(int outW, int outH) {
  const size_t screen = size_t(outW) * size_t(outH) * 4;
  screenBytes_ = screen;
  budget_ = kBudgetBase + screen * 3;
  // The raster cache on disk holds a whole road's pictures: 12 screens (96 MiB at 1920 x 1080).
  cache_.RaiseCap(12 * uint64_t(screen));
  // Turned copies: a screen's worth (8 MiB at 1920 x 1080).
  turnedBudget_ = std::max(size_t(2) << 20, screen);
}

void SdlRenderer::Freed(size_t bytes) { freedSinceTrim_ += bytes; }

void SdlRenderer::EndFrame() {
  if (frame_ % 120 == 0) ForgetUnused();
  MakeRoom(0);
  // Big pictures let go (and the surfaces and file reads that made new ones) leave holes in
  // the heap that stay resident: given back once half a screen's worth has gone (a screen
  // change), not for every pre-scaled step of a pulse, and not in the first frames, whose
  // memory was faulted in ahead for them.
  if (frame_ > 2 && freedSinceTrim_ >= screenBytes_ / 2) {
    freedSinceTrim_ = 0;
    GiveBackFreePages();
  }
}

void SdlRenderer::DropScaled(SDL_Texture* source) {
  if (auto it = scaled_.find(source); it != scaled_.end()) {
    for (auto& c : it->second) {
      SDL_DestroyTexture(c.texture);
      const size_t bytes = WholeBytes(c.w, c.h);
      scaledBytes_ -= std::min(scaledBytes_, bytes);
      Freed(bytes);
    }
    scaled_.erase(it);
  }
  if (auto it = turned_.find(source); it != turned_.end()) {
    for (auto& c : it->second) {
      SDL_DestroyTexture(c.texture);
      const size_t bytes = WholeBytes(c.texW, c.texH);
      turnedBytes_ -= std::min(turnedBytes_, bytes);
      Freed(bytes);
    }
    turned_.erase(it);
  }
}

ui::PixelRect SdlRenderer::ExactBoxOf(const Shape& sh) {
  if (sh.shown.w < 0) return ExactBox(sh.at);
  if (sh.shown.w == 0 || sh.shown.h == 0) return {};
  const ui::Quad q = ui::MapQuad(sh.m, sh.x0, sh.y0, sh.x1, sh.y1);
  const int x = q.flipX ? sh.texW - sh.shown.x - sh.shown.w : sh.shown.x;
  const int y = q.flipY ? sh.texH - sh.shown.y - sh.shown.h : sh.shown.y;
  return ExactBox({sh.at.x + x, sh.at.y + y, sh.shown.w, sh.shown.h});
}

bool SdlRenderer::PreRotate(Shape& sh) {
  if (!targets_ || !sh.texture || AxisAligned(sh.m)) return false;
  const Affine2& m = sh.m;
  // Only turned (and evenly scaled, perhaps mirrored) copies: a sheared one is drawn as it is.
  const float sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
  if (!(sx > 1e-4f && sy > 1e-4f) || std::fabs(sx - sy) > 1e-3f * sx || std::fabs(m.a * m.c + m.b * m.d) > 1e-3f * sx * sy)
    return false;
  const float w = sx * std::fabs(sh.x1 - sh.x0), h = sy * std::fabs(sh.y1 - sh.y0);
  if (!(w >= 1 && h >= 1 && w * h <= float(kMaxTurnedPixels))) return false;
  const Vec2 centre = m.Apply({(sh.x0 + sh.x1) * 0.5f, (sh.y0 + sh.y1) * 0.5f});
  if (!(std::fabs(centre.x) < 1e6f && std::fabs(centre.y) < 1e6f)) return false;
  const int dw = static_cast<int>(std::lround(w)), dh = static_cast<int>(std::lround(h));
  constexpr float kPi = 3.14159265358979f;
  const int degrees = static_cast<int>(std::lround(std::atan2(m.b, m.a) * 180.0f / kPi)) % 360;
  const bool mirrored = m.Det() > 0;  // the layout's y is up and the output's down: a plain turn has det < 0
  const float r = float(degrees) * kPi / 180.0f, cs = std::cos(r), sn = std::sin(r);
  // The turned picture's own box, with a pixel to spare for its smoothed edges.
  const int texW = static_cast<int>(std::ceil(std::fabs(dw * cs) + std::fabs(dh * sn))) + 2;
  const int texH = static_cast<int>(std::ceil(std::fabs(dw * sn) + std::fabs(dh * cs))) + 2;
  if (texW > maxTextureW_ || texH > maxTextureH_) return false;
  const bool known = [&] {
    if (auto it = turned_.find(sh.texture); it != turned_.end())
      for (auto& c : it->second)
        if (c.degrees == degrees && c.w == dw && c.h == dh && c.mirrored == mirrored) return true;
    return false;
  }();
  if (!known && !MakeRoom(size_t(texW) * size_t(texH) * 4)) return false;
  auto& copies = turned_[sh.texture];
  Turned* found = nullptr;
  for (auto& c : copies)
    if (c.degrees == degrees && c.w == dw && c.h == dh && c.mirrored == mirrored) found = &c;
  if (!found) {
    const size_t bytes = size_t(texW) * size_t(texH) * 4;
    // Room is made by dropping the copies drawn longest ago; those of this frame stay.
    while (turnedBytes_ + bytes > turnedBudget_) {
      std::vector<Turned>* from = nullptr;
      size_t at = 0;
      for (auto& [source, list] : turned_)
        for (size_t i = 0; i < list.size(); ++i)
          if (list[i].lastUsed != frame_ &&
              (!from || std::pair(list[i].lastUsed, list[i].made) < std::pair((*from)[at].lastUsed, (*from)[at].made)))
            from = &list, at = i;
      if (!from) return false;
      SDL_DestroyTexture((*from)[at].texture);
      const size_t dropped = WholeBytes((*from)[at].texW, (*from)[at].texH);
      turnedBytes_ -= std::min(turnedBytes_, dropped);
      Freed(dropped);
      from->erase(from->begin() + static_cast<long>(at));
    }
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, texW, texH);
    if (!t) return false;
    SDL_Texture* before = SDL_GetRenderTarget(renderer_);
    bool ok = SDL_SetRenderTarget(renderer_, t) == 0;
    if (ok) {
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
      ok = SDL_RenderClear(renderer_) == 0;
      // The texels themselves, alpha and all, turned about the copy's middle; the tint and the
      // blending come with the copy.
      Shape into = sh;
      const float k = mirrored ? -1.0f : 1.0f;
      into.m = {sx * cs, sx * sn, k * sy * sn, -k * sy * cs, 0, 0};
      const Vec2 mid = into.m.ApplyVector({(sh.x0 + sh.x1) * 0.5f, (sh.y0 + sh.y1) * 0.5f});
      into.m.tx = float(texW) * 0.5f - mid.x;
      into.m.ty = float(texH) * 0.5f - mid.y;
      into.tint = {255, 255, 255, 255};
      SDL_SetTextureBlendMode(sh.texture, SDL_BLENDMODE_NONE);
      if (ok) Quad(into);
    }
    SDL_SetRenderTarget(renderer_, before);
    if (!ok) {
      SDL_DestroyTexture(t);
      return false;
    }
    Texels texels;
    SDL_Rect kept;
    t = ReadableCopy(t, texW, texH, texels, kept);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_Rect shown{0, 0, -1, -1};
    if (texels.pixels) {
      shown = ShownTexels(texels.pixels, texels.w, texels.h, texels.pitch);
      if (shown.w > 0) shown.x += kept.x, shown.y += kept.y;
    }
    copies.push_back({t, degrees, dw, dh, mirrored, texW, texH, frame_, texels, shown, kept, ++made_});
    turnedBytes_ += WholeBytes(texW, texH);
    found = &copies.back();
  }
  found->lastUsed = frame_;
  const SDL_Rect at{static_cast<int>(std::lround(centre.x - float(texW) * 0.5f)),
                    static_cast<int>(std::lround(centre.y - float(texH) * 0.5f)), texW, texH};
  // An upright copy of it: (x0, y0) - (x1, y1) mapped onto `at`, y up to y down.
  sh.m = {float(texW) / (sh.x1 - sh.x0), 0, 0, -float(texH) / (sh.y1 - sh.y0), 0, 0};
  sh.m.tx = float(at.x) - sh.m.a * sh.x0;
  sh.m.ty = float(at.y) - sh.m.d * sh.y1;
  sh.texture = found->texture;
  sh.texels = found->texels;
  sh.texW = texW, sh.texH = texH;
  sh.exact = true;
  sh.at = at;
  sh.shown = found->shown;
  sh.kept = found->kept;
  sh.salt = (uint64_t(uint32_t(degrees + 360)) << 40) ^ (uint64_t(uint32_t(dw)) << 20) ^ uint64_t(uint32_t(dh)) ^
            (mirrored ? 0x8000000000000000ull : 0);
  return true;
}

SDL_FRect SdlRenderer::DstOf(const Shape& sh) {
  if (sh.exact)
    return {float(sh.at.x), float(sh.at.y), float(sh.at.w), float(sh.at.h)};
  return CopyRect(sh.m, sh.x0, sh.y0, sh.x1, sh.y1, sh.texW, sh.texH);
}

void SdlRenderer::PreScale(Shape& sh) {
  if (!sh.texture || !AxisAligned(sh.m)) return;
  const SDL_FRect dst = CopyRect(sh.m, sh.x0, sh.y0, sh.x1, sh.y1, sh.texW, sh.texH);
  if (Unscaled(sh)) {
    // Already at its drawn size, at whole pixels.
    if (std::fabs(dst.x) <= 1e6f && std::fabs(dst.y) <= 1e6f) {
      sh.exact = true;
      sh.at = {static_cast<int>(dst.x), static_cast<int>(dst.y), sh.texW, sh.texH};
    }
    return;
  }
  if (!targets_) return;
  if (!(dst.w >= 1 && dst.h >= 1 && dst.w <= float(maxTextureW_) && dst.h <= float(maxTextureH_))) return;
  if (std::fabs(dst.x) > 1e6f || std::fabs(dst.y) > 1e6f) return;
  // Sizes in steps of 1 %: a pulse between 1 and 1.05 draws six, and a step of one per cent
  // of a picture is too small for the eye to see it jump.
  const float kStep = std::log(1.01f);
  auto stepped = [&](float want, int have) {
    float k = std::round(std::log(want / float(have)) / kStep);
    return std::max(1, static_cast<int>(std::lround(float(have) * std::exp(k * kStep))));
  };
  const int w = std::min(stepped(dst.w, sh.texW), maxTextureW_);
  const int h = std::min(stepped(dst.h, sh.texH), maxTextureH_);
  SDL_Rect at{static_cast<int>(std::lround(dst.x + (dst.w - float(w)) * 0.5f)),
              static_cast<int>(std::lround(dst.y + (dst.h - float(h)) * 0.5f)), w, h};
  if (w == sh.texW && h == sh.texH) {
    sh.exact = true;
    sh.at = at;
    return;
  }
  const bool known = [&] {
    if (auto it = scaled_.find(sh.texture); it != scaled_.end())
      for (auto& c : it->second)
        if (c.w == w && c.h == h) return true;
    return false;
  }();
  if (!known) MakeRoom(size_t(w) * size_t(h) * 4);
  auto& copies = scaled_[sh.texture];
  Scaled* found = nullptr;
  for (auto& c : copies)
    if (c.w == w && c.h == h) found = &c;
  if (!found) {
    SDL_Texture* source = WholeOf(sh);
    if (!source) return;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    SDL_Texture* before = SDL_GetRenderTarget(renderer_);
    bool ok = t && SDL_SetRenderTarget(renderer_, t) == 0;
    if (ok) {
      // The texels themselves, alpha and all: the tint and the blending come with the copy.
      SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
      SDL_SetTextureColorMod(source, 255, 255, 255);
      SDL_SetTextureAlphaMod(source, 255);
      ok = SDL_RenderCopy(renderer_, source, nullptr, nullptr) == 0;
    }
    SDL_SetRenderTarget(renderer_, before);
    LetGoWhole(source, sh);
    if (!t) return;
    if (!ok) {
      SDL_DestroyTexture(t);
      return;
    }
    Texels texels;
    SDL_Rect kept;
    t = ReadableCopy(t, w, h, texels, kept);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    if (copies.size() >= kScaledPerTexture) {
      auto oldest = std::min_element(copies.begin(), copies.end(),
                                     [](const Scaled& a, const Scaled& b) { return a.lastUsed < b.lastUsed; });
      // One used in this frame is drawn later in it: it stays, and the list grows this once.
      if (oldest->lastUsed != frame_) {
        SDL_DestroyTexture(oldest->texture);
        const size_t bytes = WholeBytes(oldest->w, oldest->h);
        scaledBytes_ -= std::min(scaledBytes_, bytes);
        Freed(bytes);
        copies.erase(oldest);
      }
    }
    SDL_Rect shown = sh.shown.w < 0 ? sh.shown : StretchShown(sh.shown, sh.texW, sh.texH, w, h);
    // What shows lies within what the copy holds (the rest of it is 0).
    if (shown.w >= 0 && !SDL_IntersectRect(&shown, &kept, &shown)) shown = {0, 0, 0, 0};
    copies.push_back({t, w, h, frame_, shown, kept, texels, ++made_});
    scaledBytes_ += WholeBytes(w, h);
    found = &copies.back();
  }
  found->lastUsed = frame_;
  sh.texture = found->texture;
  sh.texels = found->texels;
  sh.shown = found->shown;
  sh.kept = found->kept;
  sh.texW = w, sh.texH = h;
  sh.exact = true;
  sh.at = at;
}

// Where an axis-aligned copy of a texW x texH texture lands for the rectangle (x0, y0) - (x1, y1)
// through `toPixels`: a size within half a pixel of the texture's is made exactly the texture's,
// at whole pixels, so that SDL copies it unscaled (0.85 x 200 is 169.99998 in floats).
SDL_FRect SdlRenderer::CopyRect(const Affine2& toPixels, float x0, float y0, float x1, float y1, int texW, int texH) {
  Vec2 p0 = toPixels.Apply({x0, y1}), p1 = toPixels.Apply({x1, y0});
  SDL_FRect dst{std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x), std::fabs(p1.y - p0.y)};
  if (std::fabs(dst.w - texW) < 0.5f && std::fabs(dst.h - texH) < 0.5f) {
    dst.x = std::round(dst.x + (dst.w - texW) * 0.5f);
    dst.y = std::round(dst.y + (dst.h - texH) * 0.5f);
    dst.w = static_cast<float>(texW);
    dst.h = static_cast<float>(texH);
  }
  return dst;
}

// The rectangle (x0, y0) - (x1, y1) in the item's own units (y up) through `toPixels`; the
// texture's top edge goes to y1. Rotation and mirroring come with the transform.
void SdlRenderer::Quad(const Shape& sh) {
  SDL_Texture* t = sh.texture;
  const Affine2& toPixels = sh.m;
  float x0 = sh.x0, y0 = sh.y0, x1 = sh.x1, y1 = sh.y1;
  SDL_Color c = sh.tint;
  const ui::Quad q = ui::MapQuad(toPixels, x0, y0, x1, y1);
  const bool whole = Holds(sh.kept, sh.texW, sh.texH);
  if (!sh.exact && !whole) {
    // A scaled or turned copy reads texels around the kept ones too: drawn from the whole raster.
    SDL_Texture* made = WholeOf(sh);
    if (!made) return;
    Shape from = sh;
    from.texture = made;
    from.kept = {0, 0, sh.texW, sh.texH};
    from.texels = {};
    Quad(from);
    LetGoWhole(made, sh);
    return;
  }
  if (q.upright) {
    // Not rotated: a plain (possibly mirrored) copy, much cheaper than triangles in software.
    int flip = (q.flipX ? SDL_FLIP_HORIZONTAL : 0) | (q.flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_FRect dst = DstOf(sh);
    // An unscaled copy: of the texels that show (the see-through rest would change no pixel, at
    // the cost of blending every one of them), else of all the texture holds; `s` in the whole
    // raster, `from` in the texture.
    const SDL_Rect s = sh.shown.w >= 0 ? sh.shown : whole ? SDL_Rect{0, 0, sh.texW, sh.texH} : sh.kept;
    const SDL_Rect from = whole ? s : SDL_Rect{s.x - sh.kept.x, s.y - sh.kept.y, s.w, s.h};
    const int kw = whole ? sh.texW : sh.kept.w, kh = whole ? sh.texH : sh.kept.h;
    if (direct_ && sh.exact && sh.texels.pixels && sh.texels.w == kw && sh.texels.h == kh) {
      // Written straight into the output, with SDL's pixels: SDL's blended copy is several
      // times slower.
      const int x = sh.at.x + (q.flipX ? sh.texW - s.x - s.w : s.x);
      const int y = sh.at.y + (q.flipY ? sh.texH - s.y - s.h : s.y);
      SDL_RenderFlush(renderer_);  // what SDL has queued lies under the copy
      if (CopyDirect(direct_, clip_, sh.texels, from, x, y, c, !sh.opaque, flip)) {
        ++directCopies_;
        return;
      }
    }
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
    if (sh.exact && (sh.shown.w >= 0 || !whole)) {
      dst.x = float(sh.at.x + (q.flipX ? sh.texW - s.x - s.w : s.x));
      dst.y = float(sh.at.y + (q.flipY ? sh.texH - s.y - s.h : s.y));
      dst.w = float(s.w), dst.h = float(s.h);
      SDL_RenderCopyExF(renderer_, t, &from, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
      return;
    }
    SDL_RenderCopyExF(renderer_, t, nullptr, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    return;
  }
  SDL_SetTextureColorMod(t, 255, 255, 255);
  SDL_SetTextureAlphaMod(t, 255);
  // SDL's software renderer (headless, and any window without GL) crashes on a triangle that
  // is both big on screen and big in texels (from about 900 x 900 of each): the rectangle goes
  // as a grid of tiles, each at most kTile pixels on screen and kTile texels of the texture.
  constexpr float kTile = 256;
  int tw = 1, th = 1;
  SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
  Vec2 origin = q.corners[0], right = q.corners[1], down = q.corners[3];
  Vec2 du = right - origin, dv = down - origin;
  int nx = std::max(1, static_cast<int>(std::ceil(std::max(std::hypot(du.x, du.y), float(tw)) / kTile)));
  int ny = std::max(1, static_cast<int>(std::ceil(std::max(std::hypot(dv.x, dv.y), float(th)) / kTile)));
  if (nx > 1024 || ny > 1024) return;  // over 250,000 pixels across: a hundred screens, nothing to see
  std::vector<SDL_Vertex> v;
  v.reserve(size_t(nx + 1) * size_t(ny + 1));
  for (int j = 0; j <= ny; ++j)
    for (int i = 0; i <= nx; ++i) {
      float u = float(i) / float(nx), w = float(j) / float(ny);
      Vec2 at = origin + du * u + dv * w;
      v.push_back({{at.x, at.y}, c, {u, w}});
    }
  std::vector<int> indices;
  indices.reserve(size_t(nx) * size_t(ny) * 6);
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      int a = j * (nx + 1) + i, b = a + 1, d = a + nx + 1, e = d + 1;
      indices.insert(indices.end(), {a, b, e, e, d, a});
    }
  SDL_RenderGeometry(renderer_, t, v.data(), static_cast<int>(v.size()), indices.data(), static_cast<int>(indices.size()));
}

namespace {
SDL_Rect ToSdl(const ui::PixelRect& r) { return {r.x, r.y, r.w, r.h}; }
}  // namespace

void SdlRenderer::AddShapes(const ui::DrawItem& item, const Affine2& uiToPixels) {
  if (item.color.a <= 0) return;
  const ui::Placement at = ui::Place(item, uiToPixels);
  Shape sh;
  sh.m = at.toPixels;
  sh.x0 = at.x0, sh.x1 = at.x1, sh.y0 = at.y0, sh.y1 = at.y1;
  sh.tint = ToSdl(item.color);
  ui::Footprint f;
  f.look = ui::ItemLook(item, uiToPixels);
  const Color* plain = item.texture ? PlainColourOf(*item.texture) : nullptr;
  if (plain) {
    // A plain rectangle is a fill: nothing to rasterise.
    Color c = *plain * item.color;
    sh.fill = true;
    sh.tint = ToSdl(c);
    if (sh.tint.a == 0) return;
    f.box = ui::ItemBox(item, uiToPixels);
    if (sh.tint.a == 255) f.solid = ui::ItemSolid(item, uiToPixels);
    f.whole = !AxisAligned(sh.m);
    shapes_.push_back(sh);
    footprints_.push_back(f);
  } else if (item.texture) {
    int w = at.pictureW, h = at.pictureH;
    if (w < 1 || h < 1) return;
    if (Picture* p = PictureFor(*item.texture, w, h)) {
      sh.texture = p->texture;
      sh.texels = p->texels;
      sh.texW = p->width, sh.texH = p->height;
      sh.shown = p->shown;
      sh.kept = p->kept;
      PreScale(sh);
      const bool turned = PreRotate(sh);
      f.whole = !Unscaled(sh);
      if (!f.whole) f.look = CopyLook(sh, ui::ItemSource(item));
      // An opaque picture drawn opaque (backgrounds) is copied without blending; turned, its
      // corners are see-through.
      sh.opaque = p->opaque && sh.tint.a == 255 && !turned;
      f.box = sh.exact ? ExactBoxOf(sh) : ui::ItemBox(item, uiToPixels);
      if (sh.opaque) f.solid = sh.exact ? ExactSolid(sh.at) : ui::ItemSolid(item, uiToPixels);
      if (!f.box.empty()) {  // else nothing of it shows
        shapes_.push_back(sh);
        footprints_.push_back(f);
      }
    }
  }
  if (!item.text.empty()) {
    const ui::LabelSize size = ui::SizeLabel(item, at);
    if (size.pixelSize < 2) return;
    // Lines break at '\n' only: the layout decides the words, not the label's width.
    int wrap = 0;
    Text* t = TextFor(item.text, size.fontSize, ToSdl(item.color), ToSdl(item.outlineColor), size.outline, wrap);
    if (!t) return;
    // Centred in the label's rectangle, at the exact size wanted.
    const ui::UnitRect r = ui::CentreText(at, size, t->width, t->height);
    Shape ts = sh;
    ts.texture = t->texture;
    ts.texels = t->texels;
    ts.texW = t->width, ts.texH = t->height;
    ts.shown = t->shown;
    ts.kept = t->kept;
    ts.fill = false;
    ts.opaque = false;
    ts.x0 = r.x0, ts.x1 = r.x1, ts.y0 = r.y0, ts.y1 = r.y1;
    ts.tint = SDL_Color{255, 255, 255, sh.tint.a};
    ts.exact = false;
    PreScale(ts);
    ui::Footprint tf;
    tf.look = f.look ^ 0x9e3779b97f4a7c15ull;
    tf.box = ts.exact ? ExactBoxOf(ts) : ui::QuadBox(ts.m, ts.x0, ts.y0, ts.x1, ts.y1);
    if (tf.box.empty()) return;
    tf.whole = !Unscaled(ts);
    if (!tf.whole) tf.look = CopyLook(ts, ui::ItemSource(item) ^ 0x9e3779b97f4a7c15ull);
    shapes_.push_back(ts);
    footprints_.push_back(tf);
  }
}

size_t SdlRenderer::heldBytes() const {
  size_t n = 0;
  for (const auto& [file, rasters] : pictures_)
    for (const Picture& p : rasters)
      if (p.texture) n += KeptBytes(p.kept, p.width, p.height);
  for (const auto& [key, t] : texts_)
    if (t.texture) n += KeptBytes(t.kept, t.width, t.height);
  for (const auto& [source, copies] : scaled_)
    for (const Scaled& c : copies) n += KeptBytes(c.kept, c.w, c.h);
  for (const auto& [source, copies] : turned_)
    for (const Turned& c : copies) n += KeptBytes(c.kept, c.texW, c.texH);
  return n;
}

void SdlRenderer::LetGoUndrawn() {
  MakeRoom(budget_ + keptBytes() + 1);
  freedSinceTrim_ = 0;
  GiveBackFreePages();
}

void SdlRenderer::DrawShape(const Shape& sh) {
  if (sh.fill) {
    Fill(sh);
  } else {
    SDL_SetTextureBlendMode(sh.texture, sh.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    Quad(sh);
  }
}

void SdlRenderer::DrawWholeFrugally(const std::vector<ui::DrawItem>& items, size_t keepBytes) {
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  if (outW <= 0 || outH <= 0) return;
  SetBudgetFor(outW, outH);
  budget_ = keepBytes;
  const ui::Letterbox box = ui::FitLayout(outW, outH);
  const ui::PixelRect output{0, 0, outW, outH};
  const ui::PixelRect area = box.layout;
  SDL_Surface* direct = nullptr;
  if (software_ && !SDL_GetRenderTarget(renderer_) && output_ && output_->w == outW && output_->h == outH)
    direct = output_;
  direct_ = direct;
  auto toF = [](const SDL_Rect& r) { return SDL_FRect{float(r.x), float(r.y), float(r.w), float(r.h)}; };
  // As Draw draws a whole frame: the bars, the ground, then every item in its turn. An item
  // that Draw would leave out under an opaque one is drawn and covered: the same pixels.
  clip_ = ToSdl(output);
  SDL_RenderSetClipRect(renderer_, &clip_);
  if (!ui::Contains(area, output)) FillRect(toF(clip_), kBars);
  const ui::PixelRect inArea = ui::Intersect(output, area);
  if (!inArea.empty()) {
    clip_ = ToSdl(inArea);
    SDL_RenderSetClipRect(renderer_, &clip_);
    FillRect(toF(clip_), kGround);
    for (const auto& item : items) {
      ++frame_;  // what the items before drew may go to make room for this one
      shapes_.clear();
      footprints_.clear();
      direct_ = nullptr;  // pre-scaled and pre-turned copies are drawn through SDL
      AddShapes(item, box.uiToPixels);
      direct_ = direct;
      for (size_t i = 0; i < shapes_.size(); ++i)
        if (!ui::Intersect(footprints_[i].box, inArea).empty()) DrawShape(shapes_[i]);
      MakeRoom(0);
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  direct_ = nullptr;
  shapes_.clear();
  footprints_.clear();
  damage_.Invalidate();  // the next Draw knows nothing of what is on the output
  ++frame_;  // and none of its pictures stays
  LetGoUndrawn();
}

const std::vector<ui::PixelRect>& SdlRenderer::Draw(const std::vector<ui::DrawItem>& items) {
  ++frame_;
  drawn_.clear();
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  if (outW <= 0 || outH <= 0) return drawn_;
  const ui::PixelRect output{0, 0, outW, outH};
  SetBudgetFor(outW, outH);

  // UI units -> output pixels: 1920 x 1080 fitted whole, centred, y down.
  const ui::Letterbox box = ui::FitLayout(outW, outH);
  const ui::PixelRect area = box.layout;
  const Affine2& uiToPixels = box.uiToPixels;

  // Every item's picture or text is looked up (and made) each frame, drawn or not, so that
  // which rasters are kept does not depend on what changed.
  RasteriseAhead(items, uiToPixels);
  shapes_.clear();
  footprints_.clear();
  for (const auto& item : items) AddShapes(item, uiToPixels);

  // Items under an opaque picture change no pixel: they are neither drawn nor compared.
  std::vector<bool> hidden = ui::HiddenUnderOpaque(footprints_);
  visible_.clear();
  std::vector<ui::Footprint> seen;
  for (size_t i = 0; i < shapes_.size(); ++i)
    if (!hidden[i]) {
      visible_.push_back(i);
      seen.push_back(footprints_[i]);
    }
  std::vector<ui::PixelRect> changed = damage_.Update(seen, output);
  if (!changed.empty() && (fullRedraw_ || !keepsPixels_)) changed = {output};
  changed = ui::GrowToWhole(std::move(changed), seen, output);
  if (changed.empty()) {
    EndFrame();
    return drawn_;
  }

  // SDL's software renderer draws into a surface that the fills can write themselves.
  direct_ = nullptr;
  if (software_ && !SDL_GetRenderTarget(renderer_)) {
    SDL_Surface* s = output_;
    if (SDL_Window* window = SDL_RenderGetWindow(renderer_); !s && window) s = SDL_GetWindowSurface(window);
    if (s && s->w == outW && s->h == outH) direct_ = s;
  }
  auto toF = [](const SDL_Rect& r) { return SDL_FRect{float(r.x), float(r.y), float(r.w), float(r.h)}; };
  for (const ui::PixelRect& r : changed) {
    clip_ = ToSdl(r);
    SDL_RenderSetClipRect(renderer_, &clip_);
    ui::PixelRect inArea = ui::Intersect(r, area);
    bool groundHidden = inArea.empty();
    for (size_t i : visible_)
      if (!groundHidden && ui::Contains(footprints_[i].solid, inArea)) groundHidden = true;
    if (!ui::Contains(area, r)) FillRect(toF(clip_), kBars);
    if (inArea.empty()) continue;
    clip_ = ToSdl(inArea);
    SDL_RenderSetClipRect(renderer_, &clip_);
    if (!groundHidden) FillRect(toF(clip_), kGround);
    for (size_t i : visible_) {
      if (ui::Intersect(footprints_[i].box, inArea).empty()) continue;
      DrawShape(shapes_[i]);
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  direct_ = nullptr;  // pre-scaled and pre-turned copies are drawn through SDL, into their own targets
  drawn_ = std::move(changed);
  for (auto& [key, ahead] : ahead_)  // made ahead but not drawn after all
    if (ahead.surface) SDL_FreeSurface(ahead.surface);
  ahead_.clear();
  EndFrame();
  return drawn_;
}

const Color* SdlRenderer::PlainColourOf(const Texture& tex) {
  auto it = plain_.find(tex.file);
  if (it == plain_.end()) {
    std::optional<Color> c;
    std::string svg;
    std::error_code ec;
    if (EndsWith(tex.file, ".svg") && std::filesystem::file_size(tex.file, ec) <= 2048 && !ec &&
        ReadWholeFile(tex.file, svg))
      c = PlainFillOf(svg);
    it = plain_.emplace(tex.file, c).first;
  }
  return it->second ? &*it->second : nullptr;
}

// Only an unscaled copy is clipped to the changed rectangles: SDL's scaled and rotated copies
// give other pixels along a clip edge than the same copy unclipped.
bool SdlRenderer::Unscaled(const Shape& sh) {
  if (sh.exact) return true;
  if (!AxisAligned(sh.m)) return false;
  SDL_FRect dst = CopyRect(sh.m, sh.x0, sh.y0, sh.x1, sh.y1, sh.texW, sh.texH);
  return dst.w == static_cast<float>(sh.texW) && dst.h == static_cast<float>(sh.texH);
}

// An unscaled copy's pixels follow from whole-pixel places alone: a picture drifting by a third of
// a pixel a frame changes the screen every third frame. `source` tells apart what the texture
// was made from: a texture let go to make room and the next one made often share an address
// (the new screen's background in the last one's), and the address alone would call the new
// screen unchanged.
uint64_t SdlRenderer::CopyLook(const Shape& sh, uint64_t source) {
  SDL_FRect dst = DstOf(sh);
  // SDL's software copy lands at the whole pixel below the rectangle's corner.
  int64_t v[] = {reinterpret_cast<intptr_t>(sh.texture), static_cast<int64_t>(std::floor(dst.x)),
                 static_cast<int64_t>(std::floor(dst.y)), sh.texW, sh.texH, sh.m.a < 0, sh.m.d > 0,
                 (int64_t(sh.tint.r) << 24) | (sh.tint.g << 16) | (sh.tint.b << 8) | sh.tint.a, sh.opaque,
                 static_cast<int64_t>(sh.salt), static_cast<int64_t>(source)};
  uint64_t h = 1469598103934665603ull;
  for (int64_t x : v)
    for (int i = 0; i < 8; ++i) h = (h ^ ((uint64_t(x) >> (8 * i)) & 0xff)) * 1099511628211ull;
  return h;
}

void SdlRenderer::FillRect(const SDL_FRect& r, SDL_Color c) {
  if (direct_) {
    SDL_RenderFlush(renderer_);  // what SDL has queued lies under the fill
    if (FillDirect(direct_, FillPixels(r), clip_, c)) return;
  }
  SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderFillRectF(renderer_, &r);
}

void SdlRenderer::Fill(const Shape& sh) {
  const Affine2& m = sh.m;
  if (std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f) {
    Vec2 p0 = m.Apply({sh.x0, sh.y1}), p1 = m.Apply({sh.x1, sh.y0});
    SDL_FRect r{std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x), std::fabs(p1.y - p0.y)};
    FillRect(r, sh.tint);
    return;
  }
  SDL_SetRenderDrawBlendMode(renderer_, sh.tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, sh.tint.r, sh.tint.g, sh.tint.b, sh.tint.a);
  Vec2 corners[4] = {m.Apply({sh.x0, sh.y1}), m.Apply({sh.x1, sh.y1}), m.Apply({sh.x1, sh.y0}), m.Apply({sh.x0, sh.y0})};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = {{corners[i].x, corners[i].y}, sh.tint, {0, 0}};
  static const int indices[6] = {0, 1, 2, 2, 3, 0};
  SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

void SdlRenderer::RasteriseAhead(const std::vector<ui::DrawItem>& items, const Affine2& uiToPixels) {
  struct Job {
    std::string key, svg, cacheKey;
    int w, h;
    SDL_Surface* out = nullptr;
  };
  std::vector<Job> jobs;
  std::unordered_map<std::string, bool> seen;
  // Pre-made rasters of a software output: unpacked here into their textures' memory, all at
  // once on several threads (the first frame's pictures are most of a start's work).
  std::vector<PremadeRasters::Unpack> unpacks;
  std::vector<std::string> unpackKeys;
  // What this frame draws and is there already is marked as drawn first, so that making room
  // for the new ones never lets it go.
  struct Wanted {
    const std::string* file;
    int w, h;
  };
  std::vector<Wanted> wanted;
  for (const auto& item : items) {
    if (!item.texture || item.color.a <= 0) continue;
    const ui::Placement at = ui::Place(item, uiToPixels);
    int w = at.pictureW, h = at.pictureH;
    if (w < 1 || h < 1) continue;
    w = std::clamp(w, 1, maxTextureW_);
    h = std::clamp(h, 1, maxTextureH_);
    const std::string& file = item.texture->file;
    if (!ExistingPicture(file, w, h) && EndsWith(file, ".svg")) wanted.push_back({&file, w, h});
  }
  struct Premade {
    std::string key;
    const PremadeRasters::Raster* raster;
  };
  std::vector<Premade> premade;
  size_t premadeBytes = 0;
  for (const Wanted& want : wanted) {
    const std::string& file = *want.file;
    const int w = want.w, h = want.h;
    std::string key = AheadKey(file, w, h);
    if (ahead_.count(key) || !seen.emplace(key, true).second) continue;
    Job job{key, "", "", w, h};
    if (!ReadWholeFile(file, job.svg)) continue;
    job.cacheKey = RasterCache::KeyFor(job.svg, w, h);
    if (const PremadeRasters::Raster* r = PremadeFor(job.cacheKey, w, h)) {
      ahead_[key] = {nullptr, job.cacheKey};  // copied on this thread, unless unpacked below
      if (software_ && r->width <= maxTextureW_ && r->height <= maxTextureH_) {
        premade.push_back({key, r});
        premadeBytes += WholeBytes(r->width, r->height);
      }
      continue;
    }
    if (cache_.enabled()) {
      if (cache_.Has(job.cacheKey)) {
        ahead_[key] = {nullptr, job.cacheKey};  // read back on this thread, without hashing again
        continue;
      }
    }
    jobs.push_back(std::move(job));
  }
  MakeRoom(premadeBytes);
  for (const Premade& m : premade) {
    const PremadeRasters::Raster* r = m.raster;
    void* rows = nullptr;
    int pitch = 0;
    if (SDL_Texture* t = NewLockedTexture(renderer_, r->kept.w, r->kept.h, rows, pitch)) {
      Ahead& a = ahead_[m.key];
      a.premade = t;
      a.raster = r;
      a.texels = {static_cast<const uint32_t*>(rows), pitch, r->kept.w, r->kept.h};
      unpacks.push_back({r, rows, pitch});
      unpackKeys.push_back(m.key);
    }
  }
  if (!unpacks.empty()) {
    premade_.LoadAllInto(unpacks, std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    for (size_t i = 0; i < unpacks.size(); ++i) {
      Ahead& a = ahead_[unpackKeys[i]];
      SDL_UnlockTexture(a.premade);
      a.shown = unpacks[i].shown;
      if (!unpacks[i].ok) {  // damaged: drawn from the cache or rasterised, as without it
        SDL_DestroyTexture(a.premade);
        a.premade = nullptr;
      }
    }
  }
  if (jobs.size() < 2) return;  // one picture is made where it is drawn
  const ImageLibrary* image = LoadImageLibrary();  // here: the workers find it loaded
  if (!image) return;
  // The new rasters are made all at once: what was drawn longest ago goes first, so that the
  // screen left behind and the one coming are not held side by side.
  size_t jobBytes = 0;
  for (const Job& j : jobs) jobBytes += size_t(j.w) * size_t(j.h) * 4;
  const size_t freedBefore = freedSinceTrim_;
  MakeRoom(jobBytes);
  if (frame_ > 2 && freedSinceTrim_ > freedBefore) {
    freedSinceTrim_ = 0;
    GiveBackFreePages();
  }
  unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  workers = std::min<unsigned>(workers, static_cast<unsigned>(jobs.size()));
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next.fetch_add(1)) < jobs.size();) {
      Job& j = jobs[i];
      if (SDL_RWops* rw = SDL_RWFromConstMem(j.svg.data(), static_cast<int>(j.svg.size()))) {
        j.out = image->LoadSizedSVG_RW(rw, j.w, j.h);  // nanosvg keeps no shared state
        SDL_RWclose(rw);
      }
    }
  };
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < workers; ++t) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();
  for (auto& j : jobs)
    ahead_[j.key] = {j.out, j.cacheKey};
}

bool SdlRenderer::Screenshot(const std::string& path) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  bool ok = s && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0;
  if (ok) {
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    const ImageLibrary* image = LoadImageLibrary();
    ok = image && image->SavePNG(s, path.c_str()) == 0;
  }
  if (s) SDL_FreeSurface(s);
  if (!ok) Log::Warning("Cannot write the screenshot " + path + ": " + SDL_GetError());
  return ok;
}

}  // namespace eng::sdl
