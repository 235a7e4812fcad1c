// The machine's sound through SDL2_mixer (loaded when the device is opened).
#pragma once
#include <SDL_mixer.h>

#include <atomic>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sdl/mixer_library.h"
#include "platform/services/audio.h"
#include "platform/window/vorbis_music.h"

namespace eng::sdl {

// Each source's own clip on a channel of its own (a looping one as the music while the music
// is free: an Ogg Vorbis one decoded by VorbisMusic through the mixer's music hook, any other
// as the mixer's own music); one-shots on free channels. Mute and the listener volume are applied
// to every channel and to the music by hand.
//
// The mix never clips: every channel and the music play at kHeadroom of their volume, and a
// limiter on the finished mix holds its peaks under kCeiling (it only acts when many sounds
// meet). With PRINCESS_SPA_AUDIO_LOG set to a file, every one-shot that starts is written there
// with the mix position it starts at, and every change of the music's volume as clip "music"
// (for the audio tests that record the output).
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
  void SetSourceVolume(int source, float volume) override;

  // With PRINCESS_SPA_END_AT_FIRST_SOUND=1 (the start-up benchmark's first answered touch): the
  // wall clock (ns since the epoch) at which the first one-shot's samples went into the mix, 0
  // before; an SDL_USEREVENT wakes the window's loop then.
  static int64_t FirstCueMixedAt();

  static constexpr float kHeadroom = 0.5f;  // -6 dB for everything that meets in the mix
  static constexpr float kCeiling = 0.89f;  // -1 dBFS

 private:
  explicit MixerAudio(const MixerLibrary& mix) : mix_(mix) {}
  static void Limit(void* self, Uint8* stream, int bytes);
  static void MixMusic(void* self, Uint8* stream, int bytes);
  static void OnCueMixed(int channel, void* stream, int bytes, void* self);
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
  VorbisMusic* Stream(const SoundClip& clip);
  void Hook(bool ours);
  int ChannelFor(int source);
  void ApplyVolume(int channel);
  void ApplyMusicVolume();

  const MixerLibrary& mix_;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;  // by file; null: cannot be played
  std::unordered_map<std::string, Mix_Music*> music_;
  std::unordered_map<std::string, std::unique_ptr<VorbisMusic>> streams_;  // null: the mixer's
  bool hooked_ = false;
  int outputRate_ = 0;  // 0: the output is not 16-bit, and the mixer plays all music
  std::map<int, Source> sources_;
  std::vector<Channel> channels_;
  std::map<int, int> ownChannels_;  // source -> reserved channel
  int musicSource_ = 0;
  float musicVolume_ = 1;
  float listener_ = 1;
  // Written by the mixer's thread.
  int outputChannels_ = 2;
  float limiterGain_ = 1;
  std::atomic<uint64_t> framesMixed_{0};
  // Shared with the mixer's thread.
  std::mutex musicLock_;
  VorbisMusic* streaming_ = nullptr;
  int streamVolume_ = 0;
  std::ofstream cueLog_;
  bool stampCue_ = false;
};

}  // namespace eng::sdl
