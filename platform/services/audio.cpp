/*
 * Passes a component's sound requests to the world's audio backend, under an id taken from the
 * world on first need. The source's own clip plays at volume times gain_, while one-shots leave
 * the gain out. Starting either needs an object active in the tree, and deactivation stops the own
 * clip.
 */
#include "platform/services/audio.h"

#include "platform/runtime/object.h"
#include "platform/runtime/world.h"

namespace eng {

int SoundSource::SourceId() {
  if (id_ == 0) id_ = world().NextSoundSourceId();
  return id_;
}

void SoundSource::Play() {
  if (!object() || !object()->activeInTree()) return;
  world().audio().StartSource(SourceId(), clip.get(), loop, volume * gain_, mute);
}
void SoundSource::Stop() { world().audio().StopSource(SourceId()); }
bool SoundSource::playing() const {
  // While the id is 0 nothing has been started under it, so the backend is not asked.
  return id_ != 0 && world().audio().IsSourcePlaying(id_);
}
void SoundSource::PlayOnce(const std::shared_ptr<SoundClip>& c, float volumeScale) {
  if (!c || !object() || !object()->activeInTree()) return;
  world().audio().PlayOnce(SourceId(), c.get(), volume * volumeScale, mute);
}
void SoundSource::SetClip(const std::shared_ptr<SoundClip>& c) {
  bool changed = c != clip;
  clip = c;
  if (changed && playing()) world().audio().StartSource(SourceId(), clip.get(), loop, volume * gain_, mute);
}
void SoundSource::SetOwnClipGain(float gain) {
  if (gain == gain_) return;
  gain_ = gain;
  // Only the level is sent, without a new start: volume 0.8 at gain 0.5 gives 0.4.
  if (playing()) world().audio().SetSourceVolume(SourceId(), volume * gain_);
}
void SoundSource::SetMute(bool m) {
  mute = m;
  world().audio().SetSourceMute(SourceId(), m);
}
void SoundSource::OnActivated() {
  if (playWhenCreated && clip && !playing()) Play();
}
void SoundSource::OnDeactivated() {
  if (playing()) Stop();
}
void SoundSource::OnDestroyed() {}

}  // namespace eng
