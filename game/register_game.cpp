// Every class that scene files may name, registered in one place.
#include "platform/platform_classes.h"

void RegisterCoreClasses();
void RegisterAudioClasses();
void RegisterZorvikPlayerClasses();

void RegisterDragdropClasses();
void RegisterAmbientClasses();
void RegisterScreensClasses();
void RegisterDressupScreensClasses();
void RegisterSpaClasses();
void RegisterAccessClasses();

void RegisterGameClasses() {
  eng::RegisterPlatformClasses();
  RegisterCoreClasses();
  RegisterAudioClasses();
  RegisterZorvikPlayerClasses();
  RegisterDragdropClasses();
  RegisterAmbientClasses();
  RegisterScreensClasses();         // after the core: the menus derive from BaseMenuVellin
  RegisterDressupScreensClasses();
  RegisterSpaClasses();             // after the core: SpaPanel is a menu
  RegisterAccessClasses();
}
