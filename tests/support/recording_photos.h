// A test double for the photo service: keeps nothing, remembers what each photo would have
// shown and answers with an outcome the test chooses.
#pragma once
#include <string>
#include <vector>

#include "platform/services/photo.h"

namespace eng {

class RecordingPhotoService : public PhotoService {
 public:
  PhotoOutcome KeepPhoto(const World& world) override;
  // Per photo: the names of the objects that drew something visible in it.
  std::vector<std::vector<std::string>> shots;
  PhotoOutcome next{true, "photo.png", ""};
};

}  // namespace eng

namespace testing_support {

// Gives `world` a recording photo service and hands it back.
eng::RecordingPhotoService* UseRecordingPhotos(eng::World& world);

}  // namespace testing_support
