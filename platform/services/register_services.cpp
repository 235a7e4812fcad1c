#include "platform/platform_classes.h"

#include "platform/audio.h"
#include "platform/registry.h"

namespace eng {

void RegisterUiClasses();  // platform/ui

void RegisterPlatformClasses() {
  Registry::Get()
      .Add<SoundSource>("SoundSource")
      .field(SCENE_FIELD(SoundSource, clip))
      .field(SCENE_FIELD(SoundSource, loop))
      .field(SCENE_FIELD(SoundSource, mute))
      .field(SCENE_FIELD(SoundSource, playWhenCreated))
      .field(SCENE_FIELD(SoundSource, volume));
  RegisterUiClasses();
}

}  // namespace eng
