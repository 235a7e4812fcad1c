// Any bytes as a settings file: read as settings or refused; what is read writes back the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/services/settings_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  auto parsed = eng::SettingsStore::Parse(text);
  if (!parsed) return 0;
  auto again = eng::SettingsStore::Parse(eng::SettingsStore::Serialize(*parsed));
  if (!again || *again != *parsed) __builtin_trap();
  return 0;
}
