// Any bytes as an album file: read as an album or refused; what is read writes back the same, and
// every look read is one the game could draw or pass over.
#include <cstddef>
#include <cstdint>
#include <string>

#include "dressup/look.h"
#include "platform/services/album_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  auto parsed = eng::AlbumFile::Parse(text);
  if (!parsed) return 0;
  auto again = eng::AlbumFile::Parse(eng::AlbumFile::Serialize(*parsed));
  if (!again || *again != *parsed) __builtin_trap();
  for (const eng::KeptLook& kept : *parsed)
    if (auto look = Look::From(kept); look && !look->OfAGirl()) __builtin_trap();
  return 0;
}
