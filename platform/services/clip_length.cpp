#include "platform/services/clip_length.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

namespace eng {
namespace {
uint32_t Le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }

bool ReadAt(int fd, uint64_t at, unsigned char* out, size_t n) {
  return ::pread(fd, out, n, static_cast<off_t>(at)) == static_cast<ssize_t>(n);
}
}  // namespace

// An Ogg Vorbis file: the rate from the identification header on the first page, the length
// from the granule position (samples) of the last page, found in the file's last 64 KiB.
float OggVorbisSeconds(int fd) {
  unsigned char first[27 + 255 + 16];
  if (!ReadAt(fd, 0, first, 27) || std::memcmp(first, "OggS", 4) != 0) return 0;
  const unsigned segments = first[26];
  if (!ReadAt(fd, 27, first + 27, segments + 16)) return 0;
  const unsigned char* id = first + 27 + segments;
  if (id[0] != 1 || std::memcmp(id + 1, "vorbis", 6) != 0) return 0;
  const uint32_t rate = Le32(id + 12);
  struct stat st {};
  if (rate == 0 || ::fstat(fd, &st) != 0 || st.st_size < 27) return 0;
  const uint64_t size = static_cast<uint64_t>(st.st_size);
  const uint64_t from = size > 65536 ? size - 65536 : 0;
  static thread_local unsigned char tail[65536];
  const size_t n = static_cast<size_t>(size - from);
  if (!ReadAt(fd, from, tail, n)) return 0;
  for (size_t i = n - 27 + 1; i-- > 0;) {
    if (std::memcmp(tail + i, "OggS", 4) != 0) continue;
    uint64_t granule = 0;
    for (int k = 7; k >= 0; --k) granule = (granule << 8) | tail[i + 6 + k];
    if (granule == ~uint64_t(0)) continue;  // a page where no packet ends
    return float(double(granule) / rate);
  }
  return 0;
}

float WavSecondsOfOpenFile(int fd) {
  if (float ogg = OggVorbisSeconds(fd); ogg > 0) return ogg;
  unsigned char head[12];
  if (!ReadAt(fd, 0, head, 12) || std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) return 0;
  uint32_t byteRate = 0;
  // Walk the chunks: "fmt " gives the byte rate, "data" the length. A bounded walk: a damaged
  // file cannot keep us reading.
  uint64_t at = 12;
  for (int chunks = 0; chunks < 64; ++chunks) {
    unsigned char ch[8];
    if (!ReadAt(fd, at, ch, 8)) return 0;
    uint32_t size = Le32(ch + 4);
    if (std::memcmp(ch, "fmt ", 4) == 0) {
      unsigned char fmt[16];
      if (size < 16 || !ReadAt(fd, at + 8, fmt, 16)) return 0;
      byteRate = Le32(fmt + 8);
    } else if (std::memcmp(ch, "data", 4) == 0) {
      return byteRate ? float(double(size) / byteRate) : 0;
    }
    at += 8 + uint64_t(size) + (size & 1);  // chunks are padded to an even length
  }
  return 0;
}

}  // namespace eng
