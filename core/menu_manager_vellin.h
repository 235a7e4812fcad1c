// Shows one screen at a time (popups over it) and keeps the history of screens as a stack whose
// top is the current state. Screens call PushMenu, PopMenu and PopMenuToState; the manager hides
// and shows the menus, calls their hooks and reports the new state to the game state manager.
// One per scene; its stack is saved in the game state manager when the scene goes and taken
// back when the scene comes again.
#pragma once
#include <map>
#include <memory>
#include <vector>

#include "core/base_menu_vellin.h"
#include "core/game_state.h"
#include "core/navigation_manager_vellin.h"
#include "core/singleton.h"
#include "platform/runtime/ref.h"

// How menus are shown and hidden (scene data).
enum class Mode : int32_t {
  Prefabs = 0,  // a registered menu is a template: showing makes a live copy under "Camera"
  Objects = 1,  // a registered menu's own object is activated and deactivated
};

class MenuManagerVellin : public Singleton<MenuManagerVellin> {
 public:
  static constexpr const char* CAMERA_TAG = "Camera";

  std::vector<eng::Ref<BaseMenuVellin>> menus;  // scene data, in registration order
  Mode mode = Mode::Prefabs;                    // scene data
  std::map<GameState, eng::Ref<BaseMenuVellin>> menuTable;     // the registered menu of each state
  std::shared_ptr<NavigationStack> navigationStack = std::make_shared<NavigationStack>();
  std::map<GameState, eng::Ref<BaseMenuVellin>> createdMenus;  // live copies (Prefabs mode)
  bool isBackBtnPressed = false;                // declared only

  // Go forward to g (g needs a registered menu).
  void PushMenu(GameState g);
  // Go back one state (needs two states on the stack).
  void PopMenu();
  // Go back to g (g must be on the stack); only g is reported.
  void PopMenuToState(GameState g);
  // The current state (the stack must not be empty).
  GameState NavigationStackPeek() const;
  // Empties the stack and drops the stack saved for this scene.
  void PurgeNavigationStack();

  void OnCreated() override;
  void BeforeFirstFrame() override;
  void EachFrame() override;
  // Replaces the accessor's own handler: the stack is saved, and the accessor finds the next
  // scene's menu manager by a fresh search.
  void OnDestroyed() override;

 private:
  BaseMenuVellin* GetMenuForState(GameState g) const;
  void ShowMenu(BaseMenuVellin* bm);
  void HideMenu(BaseMenuVellin* bm);
  void ShowMenuAtState(GameState g) { ShowMenu(GetMenuForState(g)); }
  void HideMenuAtState(GameState g) { HideMenu(GetMenuForState(g)); }
  void HideAllMenus();
  void InformGameManager(GameState g);
  void PopulateMenuHashTable();
  void InitializeNavigationStack();
  void HandleGameStateChanged(GameState g);

  GameStateChangedEvent::Token subscription_ = 0;
};
