#include "platform/audio.h"

#include <algorithm>

#include "platform/object.h"
#include "platform/world.h"

namespace eng {

void RecordingAudio::StartSource(int source, const AudioClip* clip, bool, float volume, bool muted) {
  events.push_back({AudioEvent::Kind::Start, source, clip ? clip->name : "", volume, muted, listenerVolume_});
  if (clip && std::find(playing_.begin(), playing_.end(), source) == playing_.end()) playing_.push_back(source);
}
void RecordingAudio::StopSource(int source) {
  events.push_back({AudioEvent::Kind::Stop, source, "", 1, false, listenerVolume_});
  playing_.erase(std::remove(playing_.begin(), playing_.end(), source), playing_.end());
}
bool RecordingAudio::IsSourcePlaying(int source) const {
  return std::find(playing_.begin(), playing_.end(), source) != playing_.end();
}
void RecordingAudio::SetSourceMute(int source, bool muted) {
  events.push_back({AudioEvent::Kind::Mute, source, "", 1, muted, listenerVolume_});
}
void RecordingAudio::PlayOneShot(int source, const AudioClip* clip, float volume, bool muted) {
  events.push_back({AudioEvent::Kind::OneShot, source, clip ? clip->name : "", volume, muted, listenerVolume_});
}
void RecordingAudio::SetListenerVolume(float volume) {
  listenerVolume_ = volume;
  events.push_back({AudioEvent::Kind::ListenerVolume, 0, "", 1, false, volume});
}
std::vector<std::string> RecordingAudio::OneShots() const {
  std::vector<std::string> out;
  for (auto& e : events)
    if (e.kind == AudioEvent::Kind::OneShot) out.push_back(e.clip);
  return out;
}
std::vector<std::string> RecordingAudio::Heard() const {
  std::vector<std::string> out;
  for (auto& e : events)
    if (e.kind == AudioEvent::Kind::OneShot && !e.muted && e.listenerVolume > 0 && e.volume > 0 && !e.clip.empty())
      out.push_back(e.clip);
  return out;
}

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
  return id_ != 0 && world().audio().IsSourcePlaying(id_);
}
void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale) {
  if (!c || !object() || !object()->activeInHierarchy()) return;
  world().audio().PlayOneShot(SourceId(), c.get(), volume * volumeScale, mute);
}
void AudioSource::SetClip(const std::shared_ptr<AudioClip>& c) {
  bool changed = c != clip;
  clip = c;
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
