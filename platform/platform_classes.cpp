#include "platform/platform_classes.h"

#include "platform/audio.h"
#include "platform/registry.h"

namespace eng {

void RegisterUiClasses();  // platform/ui

void RegisterPlatformClasses() {
  Registry::Get()
      .Add<AudioSource>("AudioSource")
      .field("clip", &AudioSource::clip)
      .field("loop", &AudioSource::loop)
      .field("mute", &AudioSource::mute)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .field("volume", &AudioSource::volume);
  RegisterUiClasses();
}

}  // namespace eng
