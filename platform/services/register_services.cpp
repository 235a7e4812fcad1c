// The services' classes, as scene files name them.
#include "platform/runtime/registry.h"
#include "platform/services/audio.h"

namespace eng {

void RegisterServicesClasses() {
  Registry::Get()
      .Add<SoundSource>("SoundSource")
      .field(SCENE_FIELD(SoundSource, clip))
      .field(SCENE_FIELD(SoundSource, loop))
      .field(SCENE_FIELD(SoundSource, mute))
      .field(SCENE_FIELD(SoundSource, playWhenCreated))
      .field(SCENE_FIELD(SoundSource, volume));
}

}  // namespace eng
