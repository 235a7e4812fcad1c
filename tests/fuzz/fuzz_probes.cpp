// Any bytes as a picture (the SVG and PNG probe) or as a clip (the WAV length): an answer within
// the loader's bounds, never a crash, a hang or a read past the file.
#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/services/clip_length.h"
#include "platform/services/resources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] & 1) {
    int w = 0, h = 0;
    std::string why;
    bool ok = eng::ProbePicture(bytes, w, h, &why);
    if (ok && (w < 1 || h < 1 || w > 16384 || h > 16384 || !why.empty())) __builtin_trap();
    if (!ok && why.empty()) __builtin_trap();
    return 0;
  }
  static int fd = ::memfd_create("fuzz.wav", 0);
  if (fd < 0 || ::ftruncate(fd, 0) != 0 || ::pwrite(fd, bytes.data(), bytes.size(), 0) != ssize_t(bytes.size())) return 0;
  float seconds = eng::WavSecondsOfOpenFile(fd);
  if (!std::isfinite(seconds) || seconds < 0) __builtin_trap();
  return 0;
}
