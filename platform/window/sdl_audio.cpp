/*
 * Plays sounds through SDL_mixer, with one music slot for a looping clip and a table of mixer
 * channels for the rest. StartSource tries the music slot for a loop, first with its own Vorbis
 * decoder and then with the mixer's music, and falls back to a channel; PlayOnce uses the channels
 * beyond the reserved ones. Volume is kept per channel and mute per source, and the two are
 * combined with the listener volume whenever one is applied. The mixer's callbacks run on the
 * audio thread, so the stream and its volume sit behind musicLock_.
 */
#include "platform/window/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace eng::sdl {
namespace {
constexpr int kChannels = 32;
constexpr int kReservedForSources = 8;

constexpr int kRate = 44100;
// The limiter lets go over about 80 ms, so a peak it caught does not pump the music.
const float kRelease = 1.0f - std::exp(-1.0f / (0.08f * kRate));

// Wall-clock nanoseconds of the first stamped cue, 0 until there is one. It is shared by the whole
// process and written on the audio thread, hence atomic.
std::atomic<int64_t> firstCueAt{0};

// The clamp comes before the headroom factor, so a sound at full volume lands at kHeadroom of the
// mixer's maximum.
int MixVolume(float v) {
  return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MixerAudio::kHeadroom * MIX_MAX_VOLUME));
}
}  // namespace

// The finished mix (16-bit, any number of channels): the gain drops at once to keep a frame
// under the ceiling and comes back slowly.
void MixerAudio::Limit(void* self, Uint8* stream, int bytes) {
  auto* a = static_cast<MixerAudio*>(self);
  auto* s = reinterpret_cast<Sint16*>(stream);
  const int n = a->outputChannels_;
  // Two bytes a sample: 4096 bytes of stereo make 1024 frames.
  const int frames = bytes / (2 * n);
  float g = a->limiterGain_;
  if (g == 1.0f) {  // at rest, a mix under the ceiling passes as it is (the loop would keep it so)
    constexpr int kLimit = static_cast<int>(kCeiling * 32768.0f);
    int peak = 0;
    for (int i = 0; i < frames * n; ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    if (peak <= kLimit) {
      a->framesMixed_ += static_cast<uint64_t>(frames);
      return;
    }
  }
  for (int i = 0; i < frames; ++i, s += n) {
    // One gain serves all channels of a frame, so the balance between left and right is kept. When
    // the frame is under the ceiling, the gain recovers by about 1/3528 of its distance to 1 (0.08
    // s at 44100 frames a second).
    float peak = 0;
    for (int k = 0; k < n; ++k) peak = std::max(peak, std::fabs(s[k] / 32768.0f));
    if (peak * g > kCeiling)
      g = kCeiling / peak;
    else
      g += (1 - g) * kRelease;
    for (int k = 0; k < n; ++k) s[k] = static_cast<Sint16>(std::lround(s[k] * g));
  }
  a->limiterGain_ = g;
  a->framesMixed_ += static_cast<uint64_t>(frames);
}

std::unique_ptr<MixerAudio> MixerAudio::Open(std::string* why) {
  const MixerLibrary* mix = LoadMixer(why);
  if (!mix) return nullptr;
  mix->Init(MIX_INIT_OGG);
  if (mix->OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) != 0) {
    if (why) *why = Mix_GetError();
    mix->Quit();
    return nullptr;
  }
  std::unique_ptr<MixerAudio> a(new MixerAudio(*mix));
  mix->AllocateChannels(kChannels);
  mix->ReserveChannels(kReservedForSources);  // one-shots never take a source's own channel
  // Tag 1 covers channels 8 to 31, the 24 that PlayOnce picks from.
  mix->GroupChannels(kReservedForSources, kChannels - 1, 1);
  a->channels_.resize(kChannels);
  if (const char* log = SDL_getenv("PRINCESS_SPA_AUDIO_LOG")) a->cueLog_.open(log);
  const char* end = SDL_getenv("PRINCESS_SPA_END_AT_FIRST_SOUND");
  a->stampCue_ = end && std::strcmp(end, "1") == 0;
  int rate = 0, channels = 0;
  Uint16 format = 0;
  // The limiter reads 16-bit samples; on another output format the headroom alone has to do.
  if (mix->QuerySpec(&rate, &format, &channels) && (format == AUDIO_S16SYS) && channels > 0) {
    a->outputChannels_ = channels;
    a->outputRate_ = rate;
    // The mixer keeps this raw pointer, so the destructor has to take the callback back before the
    // object goes.
    mix->SetPostMix(&MixerAudio::Limit, a.get());
  }
  return a;
}

void MixerAudio::MixMusic(void* self, Uint8* stream, int bytes) {
  auto* a = static_cast<MixerAudio*>(self);
  std::lock_guard<std::mutex> lock(a->musicLock_);
  // At volume 0 too, so that the music goes on where it would have been.
  if (a->streaming_)
    a->streaming_->MixInto(reinterpret_cast<int16_t*>(stream), bytes / (2 * a->outputChannels_), a->streamVolume_);
}

int64_t MixerAudio::FirstCueMixedAt() { return firstCueAt.load(); }

// Called on the audio thread as a stamped channel is mixed; only the first call records a time.
// The pushed event wakes a main loop that is waiting for SDL events.
void MixerAudio::OnCueMixed(int, void*, int, void*) {
  if (firstCueAt.load() != 0) return;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  firstCueAt = now.tv_sec * 1000000000LL + now.tv_nsec;
  SDL_Event e{};
  e.type = SDL_USEREVENT;
  SDL_PushEvent(&e);
}

MixerAudio::~MixerAudio() {
  // The callbacks hold a pointer to this object, so they are detached first. Playback is then
  // halted before the chunks and music it reads are freed, and the device closes last.
  mix_.SetPostMix(nullptr, nullptr);
  Hook(false);
  mix_.HaltChannel(-1);
  mix_.HaltMusic();
  for (auto& [f, c] : chunks_)
    if (c) mix_.FreeChunk(c);
  for (auto& [f, m] : music_)
    if (m) mix_.FreeMusic(m);
  mix_.CloseAudio();
  mix_.Quit();
}

Mix_Chunk* MixerAudio::Chunk(const SoundClip& clip) {
  auto it = chunks_.find(clip.file);
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* c = clip.file.empty() ? nullptr : mix_.LoadWAV(clip.file.c_str());
  // A failed load is stored as null too, so a missing file is tried once and not on every play.
  chunks_[clip.file] = c;
  return c;
}

Mix_Music* MixerAudio::Music(const SoundClip& clip) {
  auto it = music_.find(clip.file);
  if (it != music_.end()) return it->second;
  Mix_Music* m = clip.file.empty() ? nullptr : mix_.LoadMUS(clip.file.c_str());
  music_[clip.file] = m;
  return m;
}

VorbisMusic* MixerAudio::Stream(const SoundClip& clip) {
  // The decoder is opened for the output's rate and channel count; without a rate, StartSource
  // falls back to the mixer's own music.
  if (outputRate_ == 0) return nullptr;
  auto it = streams_.find(clip.file);
  if (it == streams_.end()) it = streams_.emplace(clip.file, VorbisMusic::Open(clip.file, outputRate_, outputChannels_)).first;
  return it->second.get();
}

// The mixer's music hook: ours, or none so that the mixer plays its own music.
void MixerAudio::Hook(bool ours) {
  if (ours == hooked_) return;
  mix_.HookMusic(ours ? &MixerAudio::MixMusic : nullptr, ours ? this : nullptr);
  hooked_ = ours;
}

int MixerAudio::ChannelFor(int source) {
  auto it = ownChannels_.find(source);
  if (it != ownChannels_.end()) return it->second;
  // The first sources get the reserved channels; later ones take any free channel each time.
  int used = static_cast<int>(ownChannels_.size());
  // Channels are given in order of first use and never returned: if sources 5 and 9 start first,
  // they own channels 0 and 1.
  if (used < kReservedForSources) return ownChannels_[source] = used;
  return -1;
}

void MixerAudio::ApplyVolume(int ch) {
  if (ch < 0 || ch >= static_cast<int>(channels_.size())) return;
  const Channel& c = channels_[ch];
  auto s = sources_.find(c.source);
  bool muted = s != sources_.end() && s->second.muted;
  mix_.Volume(ch, MixVolume(muted ? 0 : c.volume * listener_));
}

void MixerAudio::ApplyMusicVolume() {
  auto s = sources_.find(musicSource_);
  bool muted = s != sources_.end() && s->second.muted;
  const int v = MixVolume(muted ? 0 : musicVolume_ * listener_);
  // Both music paths get the level, since either the mixer's player or the hooked stream may be
  // the one sounding.
  mix_.VolumeMusic(v);
  {
    std::lock_guard<std::mutex> lock(musicLock_);
    streamVolume_ = v;
  }
  if (cueLog_.is_open()) cueLog_ << framesMixed_.load() << " music " << v << '\n' << std::flush;
}

void MixerAudio::StartSource(int source, const SoundClip* clip, bool loop, float volume, bool muted) {
  StopSource(source);
  Source& s = sources_[source];
  s.volume = volume;
  s.muted = muted;
  if (!clip) return;
  // A musicSource_ of 0 means the slot is free. A second loop started while it is taken plays as a
  // looping chunk on a channel.
  if (loop && (musicSource_ == 0 || musicSource_ == source)) {
    if (VorbisMusic* v = Stream(*clip)) {
      musicSource_ = source;
      musicVolume_ = volume;
      s.music = true;
      s.started = true;
      ApplyMusicVolume();
      {
        // The level is already set, so the first mixed block is right. The lock ends before Hook,
        // because the mixer call waits for the audio callback, which may itself be waiting for
        // this lock.
        std::lock_guard<std::mutex> lock(musicLock_);
        v->Rewind();
        streaming_ = v;
      }
      Hook(true);
      return;
    }
    if (Mix_Music* m = Music(*clip)) {
      Hook(false);
      musicSource_ = source;
      musicVolume_ = volume;
      s.music = true;
      s.started = true;
      ApplyMusicVolume();
      mix_.PlayMusic(m, -1);
      return;
    }
  }
  Mix_Chunk* c = Chunk(*clip);
  if (!c) return;
  // A result of -1 lets the mixer choose a free unreserved channel, so the channel really used is
  // read back from PlayChannel.
  int wanted = ChannelFor(source);
  int ch = mix_.PlayChannel(wanted, c, loop ? -1 : 0);
  if (ch < 0) return;
  s.channel = ch;
  s.started = true;
  channels_[ch] = {source, volume};
  ApplyVolume(ch);
}

// Halts the source's channel only while the table still names it as owner, because a one-shot may
// have taken that channel over. One-shots of the source on other channels play on.
void MixerAudio::StopSource(int source) {
  auto it = sources_.find(source);
  if (it == sources_.end()) return;
  Source& s = it->second;
  if (s.music && musicSource_ == source) {
    // Halting comes before taking the lock: the mixer call needs the audio device, whose callback
    // takes musicLock_, and the opposite order could deadlock.
    mix_.HaltMusic();
    std::lock_guard<std::mutex> lock(musicLock_);
    streaming_ = nullptr;
    musicSource_ = 0;
  } else if (s.channel >= 0 && channels_[s.channel].source == source) {
    mix_.HaltChannel(s.channel);
  }
  s.music = false;
  s.channel = -1;
  s.started = false;
}

bool MixerAudio::IsSourcePlaying(int source) const {
  auto it = sources_.find(source);
  if (it == sources_.end() || !it->second.started) return false;
  const Source& s = it->second;
  // The mixer cannot report on a hooked stream, so holding the slot counts as playing until
  // StopSource.
  if (s.music) return musicSource_ == source && (hooked_ || mix_.PlayingMusic());
  return s.channel >= 0 && channels_[s.channel].source == source && mix_.Playing(s.channel);
}

void MixerAudio::SetSourceMute(int source, bool muted) {
  sources_[source].muted = muted;
  // Its own clip and every one-shot it still plays.
  for (int ch = 0; ch < static_cast<int>(channels_.size()); ++ch)
    if (channels_[ch].source == source) ApplyVolume(ch);
  if (musicSource_ == source) ApplyMusicVolume();
}

void MixerAudio::PlayOnce(int source, const SoundClip* clip, float volume, bool muted) {
  sources_[source].muted = muted;
  // A muted or silent one-shot is dropped, so unmuting later does not bring it in halfway.
  if (!clip || muted || volume <= 0) return;
  Mix_Chunk* c = Chunk(*clip);
  if (!c) return;
  // Volume before play, so the first samples are already at the right level.
  int ch = mix_.GroupAvailable(1);
  // With all 24 channels busy, the one-shot that has played longest gives way.
  if (ch < 0) ch = mix_.GroupOldest(1);
  if (ch < 0) return;
  channels_[ch] = {source, volume};
  ApplyVolume(ch);
  // The channel's effects go when its sound ends.
  if (stampCue_ && firstCueAt.load() == 0) mix_.RegisterEffect(ch, &MixerAudio::OnCueMixed, nullptr, nullptr);
  // Volume with -1 only reads the level, so the log shows what was really set.
  if (mix_.PlayChannel(ch, c, 0) >= 0 && cueLog_.is_open())
    cueLog_ << framesMixed_.load() << ' ' << clip->name << ' ' << mix_.Volume(ch, -1) << '\n' << std::flush;
}

// Changes the source's main clip only; one-shots already sounding keep the volume they started
// with.
void MixerAudio::SetSourceVolume(int source, float volume) {
  auto it = sources_.find(source);
  if (it == sources_.end()) return;
  Source& s = it->second;
  s.volume = volume;
  if (s.music && musicSource_ == source) {
    musicVolume_ = volume;
    ApplyMusicVolume();
  } else if (s.channel >= 0 && channels_[s.channel].source == source) {
    channels_[s.channel].volume = volume;
    ApplyVolume(s.channel);
  }
}

void MixerAudio::SetListenerVolume(float volume) {
  listener_ = std::clamp(volume, 0.0f, 1.0f);
  // The stored volumes do not include the listener's, so reapplying them never compounds earlier
  // changes.
  for (int ch = 0; ch < static_cast<int>(channels_.size()); ++ch) ApplyVolume(ch);
  ApplyMusicVolume();
}

}  // namespace eng::sdl
