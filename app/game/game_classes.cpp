// Every class that scene files may name, registered in one place.
#include "platform/platform_classes.h"

void RegisterDragdropClasses();
void RegisterAmbientClasses();

void RegisterGameClasses() {
  eng::RegisterPlatformClasses();
  RegisterDragdropClasses();
  RegisterAmbientClasses();
}
