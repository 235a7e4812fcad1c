/*
 * Keeps a world's photo service in its PhotoDesk, starting with the recording double, so a photo
 * can be asked for before a front end sets its own.
 */
#include "platform/photo.h"

#include "platform/object.h"
#include "platform/ui/draw_list.h"
#include "platform/world.h"

namespace eng {

namespace {
struct PhotoDesk {
  std::unique_ptr<PhotoService> service = std::make_unique<RecordingPhotoService>();
};
}  // namespace

PhotoOutcome RecordingPhotoService::KeepPhoto(const World& world) {
  std::vector<std::string> seen;
  // An object with two visible items is named twice; fully transparent items are left out.
  for (const auto& item : ui::BuildDrawList(world))
    if (item.color.a > 0 && item.object) seen.push_back(item.object->name);
  shots.push_back(std::move(seen));
  return next;
}

PhotoService& Photos(World& world) { return *world.Service<PhotoDesk>().service; }

// A null service is ignored, keeping the present one.
void SetPhotos(World& world, std::unique_ptr<PhotoService> service) {
  if (service) world.Service<PhotoDesk>().service = std::move(service);
}

RecordingPhotoService* RecordingPhotos(World& world) {
  return dynamic_cast<RecordingPhotoService*>(&Photos(world));
}

}  // namespace eng
