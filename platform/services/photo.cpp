/*
 * Holds the world's photo service, never null, so Photos dereferences it unchecked.
 */
#include "platform/services/photo.h"

#include "platform/runtime/world.h"

namespace eng {

namespace {
struct PhotoDesk {
  std::unique_ptr<PhotoService> service = std::make_unique<NoPhotoService>();
};
}  // namespace

PhotoService& Photos(World& world) { return *world.Service<PhotoDesk>().service; }

// Replacing destroys the old service, so references from Photos must not outlive this call.
void SetPhotos(World& world, std::unique_ptr<PhotoService> service) {
  if (service) world.Service<PhotoDesk>().service = std::move(service);
}

}  // namespace eng
