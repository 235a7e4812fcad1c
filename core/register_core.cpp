// Classes of the game flow core that scene files and delayed calls may name.
#include "core/base_menu_vellin.h"
#include "core/game_manager_vellin.h"
#include "core/menu_manager_vellin.h"
#include "core/universal_analytics.h"
#include "platform/registry.h"

void RegisterCoreClasses() {
  auto& r = eng::Registry::Get();
  RegisterGameStateEnum();
  r.AddEnum<Mode>("Mode", {{"Prefabs", 0}, {"Objects", 1}});

  r.Add<GameManagerVellin>("GameManagerVellin")
      .field("initialState", &GameManagerVellin::initialState)
      .field("count", &GameManagerVellin::count)
      .field("isPopupActive", &GameManagerVellin::isPopupActive)
      .field("isQuitPopupActive", &GameManagerVellin::isQuitPopupActive)
      .field("isFirstPassOfShowerDone", &GameManagerVellin::isFirstPassOfShowerDone)
      .field("selectedCharacter", &GameManagerVellin::selectedCharacter)
      .method("PauseGame", &GameManagerVellin::PauseGame)
      .method("UnPauseGame", &GameManagerVellin::UnPauseGame)
      .method("PlayRandomVoices", &GameManagerVellin::PlayRandomVoices);

  r.Add<BaseMenuVellin>("BaseMenuVellin")
      .field("state", &BaseMenuVellin::state)
      .field("isPopup", &BaseMenuVellin::isPopup)
      .method("BackBtnPressed", &BaseMenuVellin::BackBtnPressed)
      .method("MenuWillAppear", &BaseMenuVellin::MenuWillAppear)
      .method("MenuDidAppear", &BaseMenuVellin::MenuDidAppear)
      .method("MenuWillDisappear", &BaseMenuVellin::MenuWillDisappear)
      .method("MenuDidDisappear", &BaseMenuVellin::MenuDidDisappear);

  r.Add<MenuManagerVellin>("MenuManagerVellin")
      .field("menus", &MenuManagerVellin::menus)
      .field("mode", &MenuManagerVellin::mode)
      .method("PopMenu", &MenuManagerVellin::PopMenu)
      .method("PurgeNavigationStack", &MenuManagerVellin::PurgeNavigationStack);

  r.Add<UniversalAnalytics>("UniversalAnalytics");
}
