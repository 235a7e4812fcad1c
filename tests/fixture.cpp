#include "tests/fixture.h"

#include "platform/platform_classes.h"

void RegisterGameClasses();  // app/game

namespace testing_support {
void RegisterEverything() {
  eng::RegisterPlatformClasses();
  RegisterGameClasses();
}
}  // namespace testing_support
