#include "platform/registry.h"

namespace eng {
void RegisterUiClasses() {}
}  // namespace eng
