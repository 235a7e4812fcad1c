// Audio sources and the machine's audio output behind one interface (the front end opens the
// real one; tests give the world a recording one).
#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/services/resources.h"

namespace eng {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // A source's own clip: start (from the beginning), stop, state, mute.
  virtual void StartSource(int source, const SoundClip* clip, bool loop, float volume, bool muted) = 0;
  virtual void StopSource(int source) = 0;
  virtual bool IsSourcePlaying(int source) const = 0;
  virtual void SetSourceMute(int source, bool muted) = 0;
  // One clip mixed over whatever plays, at `volume` (source volume x volume scale).
  virtual void PlayOnce(int source, const SoundClip* clip, float volume, bool muted) = 0;
  virtual void SetListenerVolume(float volume) = 0;
  virtual float ListenerVolume() const = 0;
  // A new volume for the source's own clip while it plays (one-shots keep theirs). Every audio
  // must carry it to what is heard: the music ducks under the voices through it.
  virtual void SetSourceVolume(int source, float volume) = 0;
};

// Plays nothing (no device, or the game muted); a source "plays" its clip from its start until
// its stop, so that the game's logic runs as with sound.
class SilentAudio : public AudioBackend {
 public:
  void StartSource(int source, const SoundClip* clip, bool, float, bool) override {
    if (clip) playing_.insert(source); else playing_.erase(source);
  }
  void StopSource(int source) override { playing_.erase(source); }
  bool IsSourcePlaying(int source) const override { return playing_.count(source) != 0; }
  void SetSourceMute(int, bool) override {}
  void PlayOnce(int, const SoundClip*, float, bool) override {}
  void SetListenerVolume(float v) override { listener_ = v; }
  float ListenerVolume() const override { return listener_; }
  void SetSourceVolume(int, float) override {}

 private:
  std::set<int> playing_;
  float listener_ = 1;
};

// The game muted (--mute): nothing is heard and nothing can switch it on, so the listener
// volume reads 0 whatever is asked, and the sound buttons show the sound off.
class MutedAudio : public SilentAudio {
 public:
  void SetListenerVolume(float) override {}
  float ListenerVolume() const override { return 0; }
};

class SoundSource : public Component {
 public:
  std::shared_ptr<SoundClip> clip;  // its own clip
  bool loop = false;
  bool mute = false;
  bool playWhenCreated = false;
  float volume = 1;

  void Play();
  void Stop();
  bool playing() const;
  void PlayOnce(const std::shared_ptr<SoundClip>& c, float volumeScale = 1);
  // Chooses the source's clip; a playing source switches to a different clip at once.
  void SetClip(const std::shared_ptr<SoundClip>& c);
  void SetMute(bool m);
  // Lowers (or restores) its own clip under the one-shots: the clip plays at volume x gain.
  void SetOwnClipGain(float gain);
  float ownClipGain() const { return gain_; }

  void OnActivated() override;
  void OnDeactivated() override;
  void OnDestroyed() override;

 private:
  int SourceId();
  int id_ = 0;
  float gain_ = 1;
};

}  // namespace eng
