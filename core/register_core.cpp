// Classes of the game flow core that scene files and delayed calls may name.
#include "core/base_menu_vellin.h"
#include "core/game_manager_vellin.h"
#include "core/menu_manager_vellin.h"
#include "core/universal_analytics.h"
#include "platform/runtime/registry.h"

void RegisterCoreClasses() {
  auto& r = eng::Registry::Get();
  RegisterGameStateEnum();
  // These pairs repeat the enumerators of Mode by hand, so a new enumerator needs a pair here
  // before scene files can name it.
  r.AddEnum<Mode>("Mode", {{"Prefabs", 0}, {"Objects", 1}});

  r.Add<GameManagerVellin>("GameManagerVellin")
      .field(SCENE_FIELD(GameManagerVellin, initialState))
      .field(SCENE_FIELD(GameManagerVellin, count))
      .field(SCENE_FIELD(GameManagerVellin, isPopupActive))
      .field(SCENE_FIELD(GameManagerVellin, isQuitPopupActive))
      .field(SCENE_FIELD(GameManagerVellin, isFirstPassOfShowerDone))
      .field(SCENE_FIELD(GameManagerVellin, selectedCharacter))
      .method("PauseGame", &GameManagerVellin::PauseGame)
      .method("UnPauseGame", &GameManagerVellin::UnPauseGame)
      .method("PlayRandomVoices", &GameManagerVellin::PlayRandomVoices);

  r.Add<BaseMenuVellin>("BaseMenuVellin")
      .field(SCENE_FIELD(BaseMenuVellin, state))
      .field(SCENE_FIELD(BaseMenuVellin, isPopup))
      .method("BackBtnPressed", &BaseMenuVellin::BackBtnPressed)
      .method("MenuWillAppear", &BaseMenuVellin::MenuWillAppear)
      .method("MenuDidAppear", &BaseMenuVellin::MenuDidAppear)
      .method("MenuWillDisappear", &BaseMenuVellin::MenuWillDisappear)
      .method("MenuDidDisappear", &BaseMenuVellin::MenuDidDisappear);

  // Only the menus and the mode come from scene data. The menu table and the navigation stack are
  // set up in BeforeFirstFrame, and the live copies are made as menus are shown. Both methods
  // listed take no argument, unlike PushMenu and PopMenuToState, which need a state and are not
  // registered.
  r.Add<MenuManagerVellin>("MenuManagerVellin")
      .field(SCENE_FIELD(MenuManagerVellin, menus))
      .field(SCENE_FIELD(MenuManagerVellin, mode))
      .method("PopMenu", &MenuManagerVellin::PopMenu)
      .method("PurgeNavigationStack", &MenuManagerVellin::PurgeNavigationStack);

  // Registered by name alone: no field can be set from a scene file through this entry, and no
  // method is offered to delayed calls.
  r.Add<UniversalAnalytics>("UniversalAnalytics");
}
