// Every class that scene files may name, registered in one place.
#include "platform/platform_classes.h"

void RegisterGameClasses() {
  eng::RegisterPlatformClasses();
}
