/*
 * Hands a back press to the menu manager; without one, the press is dropped.
 */
#include "core/base_menu_vellin.h"

#include "core/menu_manager_vellin.h"

void BaseMenuVellin::BackBtnPressed() {
  if (MenuManagerVellin* mm = MenuManagerVellin::Instance()) mm->PopMenu();
}
