// Photos of the screen: the game asks for one, the front end draws the world at the layout's
// full size (1920 x 1080, whatever the window) and keeps the picture its own way: the desktop
// writes a PNG into the user's pictures folder, a browser front end offers it as a download
// (Frontend::OpenPhotos gives the world its service). Tests use a recording double
// (tests/support/recording_photos.h).
#pragma once
#include <memory>
#include <string>

namespace eng {

class World;

struct PhotoOutcome {
  bool kept = false;    // the picture is saved (or handed to the browser)
  std::string place;    // where it went: the file, or the download's name
  std::string problem;  // why it was not kept, for the log
};

class PhotoService {
 public:
  virtual ~PhotoService() = default;
  // Draws the world as it stands now and keeps the picture. Never throws; a failure is an outcome.
  virtual PhotoOutcome KeepPhoto(const World& world) = 0;
};

// A world whose front end keeps no photos: each one is "not kept".
class NoPhotoService : public PhotoService {
 public:
  PhotoOutcome KeepPhoto(const World&) override { return {false, "", "this front end keeps no photos"}; }
};

// The world's photo service; a NoPhotoService until a front end gives its own.
PhotoService& Photos(World& world);
void SetPhotos(World& world, std::unique_ptr<PhotoService> service);

}  // namespace eng
