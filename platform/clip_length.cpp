#include "platform/clip_length.h"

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

float WavSecondsOfOpenFile(int fd) {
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
