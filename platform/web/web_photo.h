// Photos in the browser: the world drawn by the page's own drawing code into an off-screen
// 1920 x 1080 canvas (whatever the page's size), encoded as PNG and handed to the browser as a
// download named like the desktop's photo files ("princess-spa-2025-01-31-14-05-09.png").
// The encoding is synchronous, so that a picture the browser cannot make is known at once and
// the game shows its "not saved" sign, as the desktop does for a file it cannot write.
#pragma once
#include <string>

#include "platform/services/photo.h"

namespace eng::web {

class WebFrontend;

class WebPhotoService : public PhotoService {
 public:
  explicit WebPhotoService(WebFrontend& frontend) : frontend_(frontend) {}
  PhotoOutcome KeepPhoto(const World& world) override;

  static constexpr int kWidth = 1920;
  static constexpr int kHeight = 1080;

 private:
  WebFrontend& frontend_;
};

}  // namespace eng::web
