// Photos on the SDL front ends: the world drawn by a second, software SdlRenderer into an
// off-screen 1920 x 1080 surface (so the photo is the same whatever the window's size), encoded
// as PNG in memory. The desktop writes it into "<pictures folder>/<game>/" (the browser has its
// own, platform/web/web_photo.h).
#pragma once
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/photo.h"

namespace eng::sdl {

class SdlRenderer;

class PhotoComposer {
 public:
  // `rasterCache`: the window renderer's raster folder, so that pictures are not rasterised again;
  // `premade`: the rasters made at build time (the photo's size is one of theirs).
  explicit PhotoComposer(std::string rasterCache = "", std::string premade = "");
  ~PhotoComposer();
  PhotoComposer(const PhotoComposer&) = delete;
  PhotoComposer& operator=(const PhotoComposer&) = delete;

  // The world as it stands, as PNG bytes; empty (with `problem` set) when it cannot be drawn.
  // Its pictures are made one at a time as they are drawn and let go after (the look's
  // pictures at 1920 x 1080 come to some 25 MB). With a raster cache the off-screen surface is
  // let go after each photo too; without one it stays.
  std::vector<unsigned char> Png(const World& world, std::string* problem);

  static constexpr int kWidth = 1920;
  static constexpr int kHeight = 1080;
  // Small pictures drawn again further on (stars, hearts) stay between their items.
  static constexpr size_t kKeepBytes = size_t(2) << 20;

 private:
  bool Ready(std::string* problem);
  void Release();
  std::string rasterCache_, premade_;
  SDL_Surface* surface_ = nullptr;  // made at the first photo and kept for the next
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlRenderer> draw_;
};

// Writes each photo as a new PNG file in "<PicturesFolder()>/<kFolderName>/", named by the local
// date and time ("-2", "-3"... when that name is taken).
class SdlPhotoService : public PhotoService {
 public:
  // `makeRoom`, when given, is called before each photo: the window's renderer lets go of what
  // its screen does not show, so that the photo's pictures are not held beside them.
  explicit SdlPhotoService(std::string rasterCache = "", std::string premade = "",
                           std::function<void()> makeRoom = {})
      : composer_(std::move(rasterCache), std::move(premade)), makeRoom_(std::move(makeRoom)) {}
  PhotoOutcome KeepPhoto(const World& world) override;

  static constexpr const char* kFolderName = "Princess Spa & Dress Up";

 private:
  PhotoComposer composer_;
  std::function<void()> makeRoom_;
};

}  // namespace eng::sdl
