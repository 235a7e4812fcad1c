// Photos on the SDL front ends: the world drawn by a second, software SdlRenderer into an
// off-screen 1920 x 1080 surface (so the photo is the same whatever the window's size), encoded
// as PNG in memory. The desktop writes it into "<pictures folder>/<game>/" (the browser has its
// own, platform/web/web_photo.h).
#pragma once
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/services/photo.h"

namespace eng::sdl {

class SdlRenderer;

class PhotoComposer {
 public:
  // `rasterCache`: the window renderer's raster folder, so that pictures are not rasterised again.
  explicit PhotoComposer(std::string rasterCache = "");
  ~PhotoComposer();
  PhotoComposer(const PhotoComposer&) = delete;
  PhotoComposer& operator=(const PhotoComposer&) = delete;

  // The world as it stands, as PNG bytes; empty (with `problem` set) when it cannot be drawn.
  // With a raster cache the off-screen surface and its textures (some 30 MB) are let go after
  // each photo, since the next one reads its rasters back in milliseconds; without one they stay.
  std::vector<unsigned char> Png(const World& world, std::string* problem);

  static constexpr int kWidth = 1920;
  static constexpr int kHeight = 1080;

 private:
  bool Ready(std::string* problem);
  void Release();
  std::string rasterCache_;
  SDL_Surface* surface_ = nullptr;  // made at the first photo and kept for the next
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlRenderer> draw_;
};

// Writes each photo as a new PNG file in "<PicturesFolder()>/<kFolderName>/", named by the local
// date and time ("-2", "-3"... when that name is taken).
class SdlPhotoService : public PhotoService {
 public:
  explicit SdlPhotoService(std::string rasterCache = "") : composer_(std::move(rasterCache)) {}
  PhotoOutcome KeepPhoto(const World& world) override;

  static constexpr const char* kFolderName = "Princess Spa & Dress Up";

 private:
  PhotoComposer composer_;
};

}  // namespace eng::sdl
