#include "platform/clip_length.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace eng {
namespace {
uint32_t Le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
}  // namespace

float WavSeconds(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char head[12];
  if (!in.read(reinterpret_cast<char*>(head), 12) || std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0)
    return 0;
  uint32_t byteRate = 0;
  // Walk the chunks: "fmt " gives the byte rate, "data" the length. A bounded walk: a damaged
  // file cannot keep us reading.
  for (int chunks = 0; chunks < 64; ++chunks) {
    unsigned char ch[8];
    if (!in.read(reinterpret_cast<char*>(ch), 8)) return 0;
    uint32_t size = Le32(ch + 4);
    if (std::memcmp(ch, "fmt ", 4) == 0) {
      unsigned char fmt[16];
      if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return 0;
      byteRate = Le32(fmt + 8);
      size -= 16;
    } else if (std::memcmp(ch, "data", 4) == 0) {
      return byteRate ? float(double(size) / byteRate) : 0;
    }
    in.seekg(size + (size & 1), std::ios::cur);  // chunks are padded to an even length
  }
  return 0;
}

}  // namespace eng
