// Every class that scene files may name, registered in one place.
#include "game/register_classes.h"

void RegisterGameClasses() {
  eng::RegisterServicesClasses();
  eng::RegisterUiClasses();
  eng::RegisterContactsClasses();
  RegisterCoreClasses();
  RegisterAudioClasses();
  RegisterDragdropClasses();
  RegisterAmbientClasses();
  RegisterScreensClasses();  // after the core: the menus derive from BaseMenuVellin
  RegisterDressupClasses();
  RegisterSpaClasses();      // after the core: SpaPanel is a menu
}
