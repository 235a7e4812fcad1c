// The music's Ogg Vorbis, decoded by the game itself for the mixer's music hook: in blocks of
// about a third of a second, so that the decoder runs once every dozen or so of the device's
// buffers on warm caches (a 1024-sample block per buffer costs three times the CPU), and the
// memory stays one block.
#pragma once
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng::sdl {

class VorbisMusic {
 public:
  static constexpr int kBlockFrames = 16384;

  // The file looped for an output of `rate` and `channels`; none when libvorbisfile is not
  // there, the file is not Ogg Vorbis, or its rate or channels need converting (the mixer's own
  // music plays those).
  static std::unique_ptr<VorbisMusic> Open(const std::string& file, int rate, int channels);
  ~VorbisMusic();
  VorbisMusic(const VorbisMusic&) = delete;
  VorbisMusic& operator=(const VorbisMusic&) = delete;

  // Adds `frames` of the music at `volume` (0-128, as the mixer's) to interleaved 16-bit
  // `out`, as SDL_MixAudioFormat adds; from the start again at the end. A file that stops
  // decoding leaves silence.
  void MixInto(int16_t* out, int frames, int volume);
  void Rewind();

  struct Library;  // the decoder's functions

 private:
  VorbisMusic(const Library& lib, int fileChannels, int outChannels)
      : lib_(lib), fileChannels_(fileChannels), outChannels_(outChannels) {}
  bool Refill();

  const Library& lib_;
  OggVorbis_File file_{};
  int fileChannels_;
  int outChannels_;
  std::vector<int16_t> block_;  // decoded frames, interleaved as in the file
  size_t at_ = 0;               // the next frame of block_ to mix
  size_t frames_ = 0;           // frames in block_
  bool broken_ = false;
};

}  // namespace eng::sdl
