// The machine's sound through SDL2_mixer.
#pragma once
#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio.h"

namespace eng::sdl {

// Each source's own clip on a channel of its own (a looping one as the mixer's music while
// the music is free); one-shots on free channels. Mute and the listener volume are applied
// to every channel and to the music by hand.
class MixerAudio : public AudioBackend {
 public:
  // Opens the device; nothing when there is none (SDL's reason in `why`).
  static std::unique_ptr<MixerAudio> Open(std::string* why);
  ~MixerAudio() override;

  void StartSource(int source, const SoundClip* clip, bool loop, float volume, bool muted) override;
  void StopSource(int source) override;
  bool IsSourcePlaying(int source) const override;
  void SetSourceMute(int source, bool muted) override;
  void PlayOnce(int source, const SoundClip* clip, float volume, bool muted) override;
  void SetListenerVolume(float volume) override;
  float ListenerVolume() const override { return listener_; }

 private:
  MixerAudio() = default;
  struct Source {
    int channel = -1;     // its own channel, or -1 when it holds the music
    bool music = false;
    bool started = false;
    float volume = 1;
    bool muted = false;
  };
  struct Channel {
    int source = 0;  // the source whose sound the channel plays (0: none)
    float volume = 1;
  };
  Mix_Chunk* Chunk(const SoundClip& clip);
  Mix_Music* Music(const SoundClip& clip);
  int ChannelFor(int source);
  void ApplyVolume(int channel);
  void ApplyMusicVolume();

  std::unordered_map<std::string, Mix_Chunk*> chunks_;  // by file; null: cannot be played
  std::unordered_map<std::string, Mix_Music*> music_;
  std::map<int, Source> sources_;
  std::vector<Channel> channels_;
  std::map<int, int> ownChannels_;  // source -> reserved channel
  int musicSource_ = 0;
  float musicVolume_ = 1;
  float listener_ = 1;
};

}  // namespace eng::sdl
