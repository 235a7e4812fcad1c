/*
 * Looks a type up in the registry for its name and otherwise demangles the C++ type name, falling
 * back to the raw name.
 */
#include "core/singleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/runtime/registry.h"

namespace singleton_detail {
std::string PrintableClassName(std::type_index type) {
  if (const eng::ClassInfo* info = eng::Registry::Get().Find(type)) return info->name;
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}
}  // namespace singleton_detail
