// Audio sources and the machine's audio output behind one interface. The headless backend
// records every call so tests can read what was heard.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/resources.h"

namespace eng {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // A source's own clip: start (from the beginning), stop, state, mute.
  virtual void StartSource(int source, const AudioClip* clip, bool loop, float volume, bool muted) = 0;
  virtual void StopSource(int source) = 0;
  virtual bool IsSourcePlaying(int source) const = 0;
  virtual void SetSourceMute(int source, bool muted) = 0;
  // One clip mixed over whatever plays, at `volume` (source volume x volume scale).
  virtual void PlayOneShot(int source, const AudioClip* clip, float volume, bool muted) = 0;
  virtual void SetListenerVolume(float volume) = 0;
  virtual float ListenerVolume() const = 0;
};

// What the headless backend heard.
struct AudioEvent {
  enum class Kind { Start, Stop, OneShot, Mute, ListenerVolume };
  Kind kind;
  int source = 0;
  std::string clip;  // clip name ("" for none)
  float volume = 1;
  bool muted = false;
  float listenerVolume = 1;
};

class RecordingAudio : public AudioBackend {
 public:
  void StartSource(int source, const AudioClip* clip, bool loop, float volume, bool muted) override;
  void StopSource(int source) override;
  bool IsSourcePlaying(int source) const override;
  void SetSourceMute(int source, bool muted) override;
  void PlayOneShot(int source, const AudioClip* clip, float volume, bool muted) override;
  void SetListenerVolume(float volume) override;
  float ListenerVolume() const override { return listenerVolume_; }

  std::vector<AudioEvent> events;
  // Names of the one-shot clips played, in order.
  std::vector<std::string> OneShots() const;
  // One-shots that a listener would actually have heard (not muted, listener volume above 0).
  std::vector<std::string> Heard() const;

 private:
  std::vector<int> playing_;
  float listenerVolume_ = 1;
};

class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;  // its own clip
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;
  float volume = 1;

  void Play();
  void Stop();
  bool isPlaying() const;
  void PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale = 1);
  // Chooses the source's clip; a playing source switches to a different clip at once.
  void SetClip(const std::shared_ptr<AudioClip>& c);
  void SetMute(bool m);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  int SourceId();
  int id_ = 0;
};

}  // namespace eng
