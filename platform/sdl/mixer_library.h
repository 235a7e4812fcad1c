// SDL2_mixer, loaded when the sound device is first opened instead of with the program: the
// mixer brings some thirty codec and synthesiser libraries (about 3 MB of memory and several
// milliseconds of loading) that a headless run never uses and a window needs only after its
// first frame.
#pragma once
#include <SDL_mixer.h>

#include <string>
#include <thread>

namespace eng::sdl {

// The mixer's functions that the game calls, under their names without "Mix_".
#define PRINCESS_SPA_MIXER_FUNCTIONS(X)                                                                       \
  X(Init) X(Quit) X(OpenAudio) X(CloseAudio) X(QuerySpec) X(AllocateChannels) X(ReserveChannels)             \
  X(GroupChannels) X(GroupAvailable) X(GroupOldest) X(SetPostMix) X(LoadWAV) X(LoadMUS) X(FreeChunk)         \
  X(FreeMusic) X(PlayChannel) X(PlayMusic) X(HaltChannel) X(HaltMusic) X(Playing) X(PlayingMusic) X(Volume)  \
  X(VolumeMusic) X(HookMusic) X(RegisterEffect)

struct MixerLibrary {
#define PRINCESS_SPA_MIXER_POINTER(name) decltype(&Mix_##name) name = nullptr;
  PRINCESS_SPA_MIXER_FUNCTIONS(PRINCESS_SPA_MIXER_POINTER)
#undef PRINCESS_SPA_MIXER_POINTER
};

// The library, loaded on the first call and kept to the end; none when it or one of its
// functions is missing (the reason in `why`).
const MixerLibrary* LoadMixer(std::string* why);
// Loads it on a thread of its own, which LoadMixer waits for and the end of this joins. Started
// before anything may fork (a child forked while the loader's lock is held would hang in it),
// and no fork may come before LoadMixer has returned.
class MixerPreload {
 public:
  void Begin();
  ~MixerPreload();

 private:
  std::thread thread_;
};

}  // namespace eng::sdl
