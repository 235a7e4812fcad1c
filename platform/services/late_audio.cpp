/*
 * Calls go straight to the device once there is one; until then starts, stops, mutes and volumes
 * edit a table by source, which Attach replays and empties.
 */
#include "platform/services/late_audio.h"

namespace eng {

void LateAudio::Attach(std::unique_ptr<AudioBackend> device) {
  device_ = std::move(device);
  // Without a device the table stays, and sources go on being recorded.
  if (!device_) return;
  // Set first, so that no source starts at another loudness.
  device_->SetListenerVolume(listener_);
  for (const auto& [source, p] : playing_) device_->StartSource(source, p.clip, p.loop, p.volume, p.muted);
  playing_.clear();
}

void LateAudio::StartSource(int source, const SoundClip* clip, bool loop, float volume, bool muted) {
  if (device_) return device_->StartSource(source, clip, loop, volume, muted);
  // The table keeps the bare pointer, so a clip must live until its source stops or the device
  // comes.
  if (clip)
    playing_[source] = {clip, loop, volume, muted};
  else
    playing_.erase(source);
}

void LateAudio::StopSource(int source) {
  if (device_) return device_->StopSource(source);
  playing_.erase(source);
}

bool LateAudio::IsSourcePlaying(int source) const {
  // No time is counted before the device: even an unlooped clip counts as playing until stopped.
  return device_ ? device_->IsSourcePlaying(source) : playing_.count(source) != 0;
}

void LateAudio::SetSourceMute(int source, bool muted) {
  if (device_) return device_->SetSourceMute(source, muted);
  if (auto it = playing_.find(source); it != playing_.end()) it->second.muted = muted;
}

void LateAudio::SetSourceVolume(int source, float volume) {
  if (device_) return device_->SetSourceVolume(source, volume);
  if (auto it = playing_.find(source); it != playing_.end()) it->second.volume = volume;
}

void LateAudio::PlayOnce(int source, const SoundClip* clip, float volume, bool muted) {
  if (device_) device_->PlayOnce(source, clip, volume, muted);
}

void LateAudio::SetListenerVolume(float volume) {
  listener_ = volume;
  if (device_) device_->SetListenerVolume(volume);
}

float LateAudio::ListenerVolume() const { return device_ ? device_->ListenerVolume() : listener_; }

}  // namespace eng
