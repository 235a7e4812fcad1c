/*
 * Registers the game's classes on the first fixture's call; later calls do nothing.
 */
#include "game/register_classes.h"
#include "tests/fixture.h"


namespace testing_support {
void RegisterEverything() {
  RegisterOnce([] { RegisterGameClasses(); });
}
}  // namespace testing_support
