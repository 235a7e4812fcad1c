/*
 * Decodes a looping Ogg Vorbis file a block at a time and adds it to the output. Open takes only
 * files that need no conversion. MixInto uses up block_ from at_ to frames_ and calls Refill when
 * they meet; Refill goes back to the start at the file's end, so the loop has no gap. Nothing here
 * locks: MixInto and Rewind change the same position and must not run at once.
 */
#include "platform/window/vorbis_music.h"

#include <algorithm>
#include <mutex>

#include "platform/sdl/late_library.h"

namespace eng::sdl {

// libvorbisfile, which the mixer loads too: opened with it, never closed.
struct VorbisMusic::Library {
  decltype(&ov_fopen) fopen = nullptr;
  decltype(&ov_info) info = nullptr;
  decltype(&ov_read) read = nullptr;
  decltype(&ov_pcm_seek) seek = nullptr;
  decltype(&ov_clear) clear = nullptr;
};

namespace {

constexpr const char* kVorbisFile = "libvorbisfile.so.3";

const LateLibrary<VorbisMusic::Library>& Loaded();

}  // namespace

std::unique_ptr<VorbisMusic> VorbisMusic::Open(const std::string& file, int rate, int channels) {
  const Library* lib = Loaded().Result(nullptr);
  if (!lib || file.empty()) return nullptr;
  OggVorbis_File f{};
  if (lib->fopen(file.c_str(), &f) != 0) return nullptr;  // ov_fopen closes what it opened
  const vorbis_info* vi = lib->info(&f, -1);
  // A mono file fits any output, a stereo one only a stereo output; the rates must be equal, as
  // nothing here resamples.
  const bool fits = vi && vi->rate == rate && channels >= 1 &&
                    (vi->channels == 1 || (vi->channels == 2 && channels == 2));
  if (!fits) {
    lib->clear(&f);
    return nullptr;
  }
  std::unique_ptr<VorbisMusic> m(new VorbisMusic(*lib, vi->channels, channels));
  m->file_ = f;
  m->block_.resize(static_cast<size_t>(kBlockFrames) * static_cast<size_t>(vi->channels));
  return m;
}

VorbisMusic::~VorbisMusic() { lib_.clear(&file_); }

void VorbisMusic::Rewind() {
  // An empty block makes the next MixInto decode afresh from the start.
  at_ = frames_ = 0;
  broken_ = lib_.seek(&file_, 0) != 0;
}

// True if at least one frame was decoded, even when reading stopped early: that part is still
// played.
bool VorbisMusic::Refill() {
  const size_t frameBytes = sizeof(int16_t) * static_cast<size_t>(fileChannels_);
  const size_t want = block_.size() * sizeof(int16_t);
  size_t got = 0;
  bool rewound = false;  // one rewind per block: a file that gives nothing after it is broken
  int holes = 0;         // a damaged page is skipped, a few of them in a block
  // ov_read may give less than asked, so it is called until the block is full: 65536 bytes for
  // stereo.
  while (got < want) {
    int section = 0;
    const long n = lib_.read(&file_, reinterpret_cast<char*>(block_.data()) + got, static_cast<int>(want - got),
                             0 /* little-endian */, 2, 1, &section);
    if (n > 0) {
      got += static_cast<size_t>(n);
      rewound = false;
      continue;
    }
    if (n == OV_HOLE && ++holes <= 16) continue;
    // The 17th hole, any other error, or a second end with no data in between stops here; without
    // `rewound` an empty file would loop forever.
    if (n < 0 || rewound || lib_.seek(&file_, 0) != 0) break;
    rewound = true;
  }
  at_ = 0;
  frames_ = got / frameBytes;
  return frames_ > 0;
}

void VorbisMusic::MixInto(int16_t* out, int frames, int volume) {
  while (frames > 0 && !broken_) {
    if (at_ == frames_ && !Refill()) {
      // Stays set until a Rewind succeeds, so later calls return at once.
      broken_ = true;
      return;
    }
    // With 1024 frames asked and 300 left, this pass mixes 300 and the next refills for the other
    // 724.
    const int n = static_cast<int>(std::min<size_t>(static_cast<size_t>(frames), frames_ - at_));
    const int16_t* in = block_.data() + at_ * static_cast<size_t>(fileChannels_);
    // SDL_MixAudioFormat's arithmetic: scaled with truncation, added, clamped.
    auto add = [](int16_t& o, int v) { o = static_cast<int16_t>(std::clamp(o + v, -32768, 32767)); };
    if (fileChannels_ == 1 && outChannels_ == 2) {  // the music's own case, the mono into both
      for (int i = 0; i < n; ++i, out += 2) {
        // Volume 128 keeps the sample; 64 turns -3 into -1, not -2.
        const int v = in[i] * volume / 128;
        add(out[0], v), add(out[1], v);
      }
    } else {
      for (int i = 0; i < n; ++i, out += outChannels_, in += fileChannels_)
        for (int c = 0; c < outChannels_; ++c) add(out[c], in[fileChannels_ == 1 ? 0 : c] * volume / 128);
    }
    at_ += static_cast<size_t>(n);
    frames -= n;
  }
}

namespace {

// Loading is tried once, even with several threads calling; everyone gets the same object.
const LateLibrary<VorbisMusic::Library>& Loaded() {
  static std::once_flag once;
  static LateLibrary<VorbisMusic::Library> l;
  std::call_once(once, [] {
    l.Open(kVorbisFile, [](void* lib) {
      auto& f = l.functions;
      return l.Find(lib, kVorbisFile, "ov_fopen", f.fopen) && l.Find(lib, kVorbisFile, "ov_info", f.info) &&
             l.Find(lib, kVorbisFile, "ov_read", f.read) && l.Find(lib, kVorbisFile, "ov_pcm_seek", f.seek) &&
             l.Find(lib, kVorbisFile, "ov_clear", f.clear);
    });
  });
  return l;
}

}  // namespace
}  // namespace eng::sdl
