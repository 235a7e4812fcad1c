// Test doubles for the machine's services: app services and an audio output that record every
// call, so that tests read which links opened, whether the game quit and what was heard.
#pragma once
#include <string>
#include <vector>

#include "platform/services/audio.h"
#include "platform/services/services.h"

namespace eng {

class World;

class RecordingAppServices : public AppServices {
 public:
  void OpenURL(const std::string& url) override { openedUrls.push_back(url); }
  void Quit() override { quitRequested = true; }
  bool CanOpenStorePages() const override { return storePages; }
  int64_t Now() const override { return now; }
  bool CanQuit() const override { return canQuit; }
  bool canQuit = true;
  std::vector<std::string> openedUrls;
  int64_t now = 1'800'000'000;  // a fixed wall clock, moved by hand
  bool quitRequested = false;
  bool storePages = true;
};

// What the recording audio output heard.
struct AudioEvent {
  enum class Kind { Start, Stop, PlayOnce, Mute, ListenerVolume, Volume };
  Kind kind;
  int source = 0;
  std::string clip;  // clip name ("" for none)
  float volume = 1;
  bool muted = false;
  float listenerVolume = 1;
};

class RecordingAudio : public AudioBackend {
 public:
  void StartSource(int source, const SoundClip* clip, bool loop, float volume, bool muted) override;
  void StopSource(int source) override;
  bool IsSourcePlaying(int source) const override;
  void SetSourceMute(int source, bool muted) override;
  void PlayOnce(int source, const SoundClip* clip, float volume, bool muted) override;
  void SetListenerVolume(float volume) override;
  float ListenerVolume() const override { return listenerVolume_; }
  void SetSourceVolume(int source, float volume) override;

  std::vector<AudioEvent> events;
  // Names of the one-shot clips played, in order.
  std::vector<std::string> ClipsPlayedOnce() const;
  // One-shots that a listener would actually have heard (not muted, listener volume above 0).
  std::vector<std::string> Heard() const;

 private:
  std::vector<int> playing_;
  float listenerVolume_ = 1;
};

}  // namespace eng

namespace testing_support {

// Gives `world` recording app services and audio in place of its own.
void UseRecordingServices(eng::World& world);
// The world's recording services (none when it has others).
eng::RecordingAppServices* RecordedApp(eng::World& world);
eng::RecordingAudio* RecordedAudio(eng::World& world);

}  // namespace testing_support
