// Photos of the screen: the game asks for one, the front end draws the world at the layout's
// full size (1920 x 1080, whatever the window) and keeps the picture its own way: the desktop
// writes a PNG into the user's pictures folder, a browser front end offers it as a download.
// Headless worlds (tests) get a recording double.
#pragma once
#include <memory>
#include <string>
#include <vector>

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

// Keeps nothing; remembers what each photo would have shown and answers with `next`.
class RecordingPhotoService : public PhotoService {
 public:
  PhotoOutcome KeepPhoto(const World& world) override;
  // Per photo: the names of the objects that drew something visible in it.
  std::vector<std::vector<std::string>> shots;
  PhotoOutcome next{true, "photo.png", ""};
};

// The world's photo service; a RecordingPhotoService until a front end sets its own.
PhotoService& Photos(World& world);
void SetPhotos(World& world, std::unique_ptr<PhotoService> service);
RecordingPhotoService* RecordingPhotos(World& world);

}  // namespace eng
