/*
 * Lists the names behind the visible draw items for each photo, and installs the recorder in a
 * world while leaving the test a raw pointer.
 */
#include "tests/support/recording_photos.h"

#include <memory>

#include "platform/runtime/object.h"
#include "platform/ui/draw_list.h"

namespace eng {

PhotoOutcome RecordingPhotoService::KeepPhoto(const World& world) {
  std::vector<std::string> seen;
  for (const auto& item : ui::BuildDrawList(world))
    if (item.color.a > 0 && item.object) seen.push_back(item.object->name);
  shots.push_back(std::move(seen));
  return next;
}

}  // namespace eng

namespace testing_support {

eng::RecordingPhotoService* UseRecordingPhotos(eng::World& world) {
  auto service = std::make_unique<eng::RecordingPhotoService>();
  // Taken before the move empties service; the pointer is borrowed.
  auto* raw = service.get();
  eng::SetPhotos(world, std::move(service));
  return raw;
}

}  // namespace testing_support
