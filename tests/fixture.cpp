/*
 * Funnels registration through a single lambda, so repeat calls from later fixtures do nothing.
 */
#include "tests/fixture.h"

void RegisterGameClasses();  // app/game

namespace testing_support {
void RegisterEverything() {
  RegisterOnce([] { RegisterGameClasses(); });
}
}  // namespace testing_support
