// Sound whose device is opened after the first frame is on screen: opening it (a sound server
// to reach, a mixer to start) takes longer than drawing the first frame. Until the device comes
// it behaves as SilentAudio and keeps what plays; when it comes, the sources still playing start
// on it (a tune from its beginning) and the listener's volume is set. One-shots before it are
// not heard.
#pragma once
#include <map>
#include <memory>

#include "platform/services/audio.h"

namespace eng {

class LateAudio : public AudioBackend {
 public:
  // From here on everything goes to `device` (none: silent for good).
  void Attach(std::unique_ptr<AudioBackend> device);
  bool attached() const { return device_ != nullptr; }

  void StartSource(int source, const SoundClip* clip, bool loop, float volume, bool muted) override;
  void StopSource(int source) override;
  bool IsSourcePlaying(int source) const override;
  void SetSourceMute(int source, bool muted) override;
  void PlayOnce(int source, const SoundClip* clip, float volume, bool muted) override;
  void SetListenerVolume(float volume) override;
  float ListenerVolume() const override;
  void SetSourceVolume(int source, float volume) override;

 private:
  struct Playing {
    const SoundClip* clip;
    bool loop;
    float volume;
    bool muted;
  };
  std::unique_ptr<AudioBackend> device_;
  std::map<int, Playing> playing_;  // before the device, by source
  float listener_ = 1;
};

}  // namespace eng
