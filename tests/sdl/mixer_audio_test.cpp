// The sound the game really plays: LateAudio over SDL_mixer, written out by SDL's disk audio
// driver and read back, so that a volume change that never reaches the device shows.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include <unistd.h>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include "platform/services/late_audio.h"
#include "platform/window/sdl_audio.h"
#include "tests/fixture.h"

namespace {

constexpr int kRate = 44100;

// A one-second 440 Hz tone at half scale, 16-bit mono.
void WriteTone(const std::string& path) {
  std::vector<int16_t> s(kRate);
  for (int i = 0; i < kRate; ++i) s[i] = static_cast<int16_t>(16000 * std::sin(2 * M_PI * 440 * i / kRate));
  auto le32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
  auto le16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
  std::ofstream o(path, std::ios::binary);
  o.write("RIFF", 4), le32(o, 36 + 2 * kRate), o.write("WAVEfmt ", 8), le32(o, 16), le16(o, 1), le16(o, 1);
  le32(o, kRate), le32(o, 2 * kRate), le16(o, 2), le16(o, 16), o.write("data", 4), le32(o, 2 * kRate);
  o.write(reinterpret_cast<const char*>(s.data()), 2 * kRate);
}

// What the disk driver wrote: 16-bit samples.
std::vector<int16_t> ReadMix(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<int16_t> mix(bytes.size() / 2);
  std::memcpy(mix.data(), bytes.data(), mix.size() * 2);
  return mix;
}

// RMS in dB of the recording's frames [from, to) in seconds (16-bit stereo).
double RmsDb(const std::vector<int16_t>& stereo, double from, double to) {
  double sum = 0;
  size_t n = 0;
  for (size_t i = static_cast<size_t>(from * kRate) * 2; i < static_cast<size_t>(to * kRate) * 2 && i < stereo.size(); ++i, ++n)
    sum += double(stereo[i]) * stereo[i];
  return n ? 10 * std::log10(sum / n / (32768.0 * 32768.0) + 1e-12) : -120;
}

class MixerAudioTest : public testing_support::WorldTest {};

// The music's ducking: set before the device came and after it, both heard on the device.
TEST_F(MixerAudioTest, TheOwnClipsVolumeReachesTheDeviceThroughLateAudio) {
  const auto dir = std::filesystem::temp_directory_path() / ("mixer_audio_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string tone = (dir / "tone.wav").string(), out = (dir / "mix.raw").string();
  WriteTone(tone);
  SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
  SDL_setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();

  auto late = std::make_unique<eng::LateAudio>();
  eng::LateAudio* audio = late.get();
  world.SetAudio(std::move(late));
  eng::Object* o = world.CreateObject("music");
  auto* src = o->AttachNew<eng::SoundSource>();
  src->clip = std::make_shared<eng::SoundClip>();
  src->clip->name = "tone", src->clip->file = tone;
  src->loop = true;
  src->volume = 0.8f;
  src->Play();
  src->SetOwnClipGain(0.35f);  // the device is not there yet

  std::string why;
  auto device = eng::sdl::MixerAudio::Open(&why);
  if (!device) GTEST_SKIP() << "SDL_mixer cannot open the disk driver: " << why;
  audio->Attach(std::move(device));
  SDL_Delay(500);
  src->SetOwnClipGain(1);
  SDL_Delay(500);
  world.SetAudio(std::make_unique<eng::SilentAudio>());  // closes the device: the file is complete
  SDL_QuitSubSystem(SDL_INIT_AUDIO);

  const std::vector<int16_t> mix = ReadMix(out);
  std::filesystem::remove_all(dir);
  const double seconds = mix.size() / 2.0 / kRate;
  ASSERT_GT(seconds, 0.8) << "the disk driver wrote " << seconds << " s";
  const double ducked = RmsDb(mix, 0.1, 0.4), full = RmsDb(mix, seconds - 0.35, seconds - 0.05);
  // 0.35 of the volume is -9.1 dB; the tone itself is audible at full volume.
  EXPECT_GT(full, -30) << "the tone is not heard";
  EXPECT_NEAR(full - ducked, 9.1, 1.0) << "ducked " << ducked << " dB, full " << full << " dB";
}

// The music as the device hears it: an Ogg Vorbis loop (a 0.3 s sweep, so that every frame
// of it differs) decoded block by block must reach the device as the file's own frames at the
// music's volume, in both channels, with nothing lost or repeated at the seams, and a volume
// change must reach it too.
TEST_F(MixerAudioTest, AnOggLoopReachesTheDeviceWholeAcrossItsSeamsAtItsVolume) {
  const auto dir = std::filesystem::temp_directory_path() / ("mixer_music_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string loop = SOURCE_DIR "/tests/sdl/loop_sweep.ogg", out = (dir / "mix.raw").string();
  std::vector<int16_t> file;  // the loop decoded whole, mono
  {
    OggVorbis_File vf;
    ASSERT_EQ(ov_fopen(loop.c_str(), &vf), 0);
    char buf[4096];
    int section = 0;
    for (long n; (n = ov_read(&vf, buf, sizeof buf, 0, 2, 1, &section)) > 0;)
      file.insert(file.end(), reinterpret_cast<int16_t*>(buf), reinterpret_cast<int16_t*>(buf + n));
    ov_clear(&vf);
  }
  ASSERT_EQ(file.size(), 13230u);
  SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
  SDL_setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
  std::string why;
  auto device = eng::sdl::MixerAudio::Open(&why);
  if (!device) GTEST_SKIP() << "SDL_mixer cannot open the disk driver: " << why;
  eng::SoundClip clip;
  clip.name = "sweep", clip.file = loop;
  device->StartSource(1, &clip, true, 0.8f, false);
  EXPECT_TRUE(device->IsSourcePlaying(1));
  SDL_Delay(900);
  device->SetSourceVolume(1, 0.3f);
  SDL_Delay(600);
  device.reset();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);

  const std::vector<int16_t> mix = ReadMix(out);
  std::filesystem::remove_all(dir);
  const size_t frames = mix.size() / 2, n = file.size();
  // The mixer's volumes: 0.8 and 0.3 of its headroom's half of 128.
  const int loud = static_cast<int>(std::lround(0.8 * 0.5 * 128)), soft = static_cast<int>(std::lround(0.3 * 0.5 * 128));
  auto heard = [&](size_t at, size_t i, int volume) {  // frame `at` of the mix is frame i of the loop
    const int want = file[i % n] * volume / 128;
    return std::abs(mix[2 * at] - want) <= 1 && std::abs(mix[2 * at + 1] - want) <= 1;
  };
  size_t start = 0;  // where the loop begins on the device: its first 200 frames there
  while (start < frames / 2 && !std::all_of(file.begin(), file.begin() + 200, [&, i = size_t(0)](int16_t) mutable {
           return heard(start + i, i, loud) && ++i;
         }))
    ++start;
  ASSERT_LT(start, frames / 2) << "the loop's beginning is not on the device";
  ASSERT_GT(frames - start, 3 * n) << "the disk driver wrote " << frames << " frames";
  size_t i = 0;
  while (start + i < frames && heard(start + i, i, loud)) ++i;
  EXPECT_GT(i, 2 * n) << "at its first volume, the loop stops matching after " << i << " frames";
  size_t first_soft = i;
  while (start + i < frames && heard(start + i, i, soft)) ++i;
  EXPECT_EQ(start + i, frames) << "the loop at its second volume stops matching at frame " << i << " (it began at "
                               << first_soft << ")";
  EXPECT_GT(frames - start - first_soft, n) << "the volume change did not reach the device";
}

}  // namespace
