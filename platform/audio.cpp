/*
 * Passes each source's sound calls to the world's audio backend under an id taken on first use and
 * kept afterwards. Starting a sound needs an object active in the hierarchy; stopping and muting
 * do not.
 */
#include "platform/audio.h"

#include "platform/object.h"
#include "platform/world.h"

namespace eng {

int AudioSource::SourceId() {
  if (id_ == 0) id_ = world().NextAudioSourceId();
  return id_;
}

void AudioSource::Play() {
  if (!object() || !object()->activeInHierarchy()) return;
  world().audio().StartSource(SourceId(), clip.get(), loop, volume, mute);
}
void AudioSource::Stop() { world().audio().StopSource(SourceId()); }
bool AudioSource::isPlaying() const {
  // An id of 0 means none was taken yet, so asking does not use one up.
  return id_ != 0 && world().audio().IsSourcePlaying(id_);
}
void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale) {
  if (!c || !object() || !object()->activeInHierarchy()) return;
  world().audio().PlayOneShot(SourceId(), c.get(), volume * volumeScale, mute);
}
void AudioSource::SetClip(const std::shared_ptr<AudioClip>& c) {
  bool changed = c != clip;
  clip = c;
  // Setting the same clip again must not restart it from the beginning.
  if (changed && isPlaying()) world().audio().StartSource(SourceId(), clip.get(), loop, volume, mute);
}
void AudioSource::SetMute(bool m) {
  mute = m;
  world().audio().SetSourceMute(SourceId(), m);
}
void AudioSource::OnEnable() {
  if (playOnAwake && clip && !isPlaying()) Play();
}
void AudioSource::OnDisable() {
  if (isPlaying()) Stop();
}
void AudioSource::OnDestroy() {}

}  // namespace eng
