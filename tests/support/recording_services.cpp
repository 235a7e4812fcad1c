/*
 * Turns each audio command into an event in one ordered list, stamped with the listener volume of
 * that moment, so that a query can later tell what was audible. A separate list of playing sources
 * follows starts and stops. UseRecordingServices has to run before RecordedApp and RecordedAudio
 * find anything, as those two cast whatever services the world holds.
 */
#include "tests/support/recording_services.h"

#include <algorithm>
#include <memory>

#include "platform/runtime/world.h"

namespace eng {

void RecordingAudio::StartSource(int source, const SoundClip* clip, bool, float volume, bool muted) {
  events.push_back({AudioEvent::Kind::Start, source, clip ? clip->name : "", volume, muted, listenerVolume_});
  // A start without a clip is logged but doesn't mark the source as playing, and a repeated start
  // adds no second entry.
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
void RecordingAudio::PlayOnce(int source, const SoundClip* clip, float volume, bool muted) {
  // One-shots stay out of playing_, so IsSourcePlaying doesn't report them.
  events.push_back({AudioEvent::Kind::PlayOnce, source, clip ? clip->name : "", volume, muted, listenerVolume_});
}
void RecordingAudio::SetListenerVolume(float volume) {
  listenerVolume_ = volume;
  events.push_back({AudioEvent::Kind::ListenerVolume, 0, "", 1, false, volume});
}
void RecordingAudio::SetSourceVolume(int source, float volume) {
  events.push_back({AudioEvent::Kind::Volume, source, "", volume, false, listenerVolume_});
}
std::vector<std::string> RecordingAudio::ClipsPlayedOnce() const {
  std::vector<std::string> out;
  for (auto& e : events)
    if (e.kind == AudioEvent::Kind::PlayOnce) out.push_back(e.clip);
  return out;
}
std::vector<std::string> RecordingAudio::Heard() const {
  std::vector<std::string> out;
  // Judged by the values at play time: a one-shot played at listener volume 0 stays unheard even
  // if the volume rises later.
  for (auto& e : events)
    if (e.kind == AudioEvent::Kind::PlayOnce && !e.muted && e.listenerVolume > 0 && e.volume > 0 && !e.clip.empty())
      out.push_back(e.clip);
  return out;
}

}  // namespace eng

namespace testing_support {

void UseRecordingServices(eng::World& world) {
  world.SetApp(std::make_unique<eng::RecordingAppServices>());
  world.SetAudio(std::make_unique<eng::RecordingAudio>());
}
eng::RecordingAppServices* RecordedApp(eng::World& world) {
  return dynamic_cast<eng::RecordingAppServices*>(&world.app());
}
eng::RecordingAudio* RecordedAudio(eng::World& world) { return dynamic_cast<eng::RecordingAudio*>(&world.audio()); }

}  // namespace testing_support
