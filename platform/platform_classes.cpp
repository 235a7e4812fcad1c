/*
 * Enters AudioSource, with the fields a scene may set on it, in the shared registry, then has the
 * UI classes add themselves.
 */
#include "platform/platform_classes.h"

#include "platform/audio.h"
#include "platform/registry.h"

namespace eng {

void RegisterUiClasses();  // platform/ui

void RegisterPlatformClasses() {
  Registry::Get()
      .Add<AudioSource>("AudioSource")
      .field(SCENE_FIELD(AudioSource, clip))
      .field(SCENE_FIELD(AudioSource, loop))
      .field(SCENE_FIELD(AudioSource, mute))
      .field(SCENE_FIELD(AudioSource, playOnAwake))
      .field(SCENE_FIELD(AudioSource, volume));
  RegisterUiClasses();
}

}  // namespace eng
