#include "platform/sdl/sdl_photo.h"

#include "platform/sdl/image_library.h"

#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "platform/sdl/sdl_renderer.h"
#include "platform/services/photo_files.h"
#include "platform/ui/draw_list.h"

namespace eng::sdl {

namespace {

// An SDL_RWops that appends what is written to a byte vector (SDL_RWFromMem needs a fixed size).
struct GrowingBuffer {
  // Not owned: the vector must outlive the stream.
  std::vector<unsigned char>* bytes;
  size_t at = 0;
};

// Grows the vector only when the write passes its end, so a write after seeking back overwrites in
// place. With 100 bytes and the position at 8, writing 4 leaves the size at 100.
size_t BufferWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  auto* b = static_cast<GrowingBuffer*>(rw->hidden.unknown.data1);
  size_t n = size * count;
  if (b->at + n > b->bytes->size()) b->bytes->resize(b->at + n);
  std::memcpy(b->bytes->data() + b->at, data, n);
  b->at += n;
  return count;
}

// Seeking past the end is allowed and changes no size; the next write fills the gap with zeros.
Sint64 BufferSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  auto* b = static_cast<GrowingBuffer*>(rw->hidden.unknown.data1);
  Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? Sint64(b->at) : Sint64(b->bytes->size());
  Sint64 to = base + offset;
  if (to < 0) return -1;
  b->at = static_cast<size_t>(to);
  return to;
}

Sint64 BufferSize(SDL_RWops* rw) { return Sint64(static_cast<GrowingBuffer*>(rw->hidden.unknown.data1)->bytes->size()); }
size_t BufferRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
// Frees only the SDL_RWops; the buffer and its bytes belong to Png.
int BufferClose(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

// The pixels of an ARGB8888 surface turned into SDL_PIXELFORMAT_RGBA32 where they lie, and a
// surface of that format over them (which does not own them); none when it cannot be made.
SDL_Surface* RgbaInPlace(SDL_Surface* argb) {
  if (argb->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(argb)) return nullptr;
  SDL_Surface* rgba =
      SDL_CreateRGBSurfaceWithFormatFrom(argb->pixels, argb->w, argb->h, 32, argb->pitch, SDL_PIXELFORMAT_RGBA32);
  if (!rgba) return nullptr;
  for (int y = 0; y < argb->h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(argb->pixels) + size_t(y) * size_t(argb->pitch));
    for (int x = 0; x < argb->w; ++x) {
      const uint32_t v = row[x];  // 0xAARRGGBB
      row[x] = SDL_SwapLE32((v & 0xff00ff00u) | ((v >> 16) & 0xffu) | ((v & 0xffu) << 16));  // bytes R, G, B, A
    }
  }
  return rgba;
}

}  // namespace

PhotoComposer::PhotoComposer(std::string rasterCache, std::string premade)
    : rasterCache_(std::move(rasterCache)), premade_(std::move(premade)) {}

PhotoComposer::~PhotoComposer() { Release(); }

// Goes from user to used: the SdlRenderer's textures belong to the SDL renderer, which draws into
// the surface. The nulled pointers make a second call harmless and let Ready build afresh.
void PhotoComposer::Release() {
  draw_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  renderer_ = nullptr;
  surface_ = nullptr;
}

bool PhotoComposer::Ready(std::string* problem) {
  if (draw_) return true;
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    if (problem) *problem = std::string("no off-screen surface: ") + SDL_GetError();
    Release();
    return false;
  }
  draw_ = std::make_unique<SdlRenderer>(renderer_, surface_);
  if (!rasterCache_.empty()) draw_->SetRasterCache(rasterCache_);
  if (!premade_.empty()) draw_->SetPremadeRasters(premade_);
  return true;
}

std::vector<unsigned char> PhotoComposer::Png(const World& world, std::string* problem) {
  std::vector<unsigned char> bytes;
  if (!Ready(problem)) return bytes;
  draw_->DrawWholeFrugally(ui::BuildDrawList(world), kKeepBytes);
  SDL_RenderFlush(renderer_);
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) {
    if (problem) *problem = std::string("no memory: ") + SDL_GetError();
    return bytes;
  }
  GrowingBuffer buffer{&bytes};
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &buffer;
  rw->size = BufferSize;
  rw->seek = BufferSeek;
  rw->read = BufferRead;
  rw->write = BufferWrite;
  rw->close = BufferClose;
  const ImageLibrary* image = LoadImageLibrary();
  // The encoder takes its pixels as RGBA bytes and would convert the whole photo into a copy
  // of its own (8 MiB more for a moment): they are put in that order where they lie (the next
  // photo draws every pixel again).
  SDL_Surface* rgba = image ? RgbaInPlace(surface_) : nullptr;
  if (!image || !rgba) SDL_RWclose(rw);
  if (!image || !rgba || image->SavePNG_RW(rgba, rw, 1) != 0 || bytes.empty()) {
    if (problem) *problem = std::string("cannot encode the photo: ") + (image ? SDL_GetError() : "no image library");
    bytes.clear();
  }
  if (rgba) SDL_FreeSurface(rgba);
  if (!rasterCache_.empty()) Release();
  return bytes;
}

PhotoOutcome SdlPhotoService::KeepPhoto(const World& world) {
  PhotoOutcome out;
  std::string pictures = PicturesFolder();
  if (pictures.empty()) {
    out.problem = "no pictures folder (no home folder)";
    return out;
  }
  std::string folder = pictures + "/" + kFolderName;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (!std::filesystem::is_directory(folder, ec)) {
    out.problem = folder + ": cannot make the folder";
    return out;
  }
  if (makeRoom_) makeRoom_();
  std::vector<unsigned char> png = composer_.Png(world, &out.problem);
  if (png.empty()) return out;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  out.place = WriteNewFile(folder, PhotoBaseName(local), ".png", png, &out.problem);
  out.kept = !out.place.empty();
  return out;
}

}  // namespace eng::sdl
