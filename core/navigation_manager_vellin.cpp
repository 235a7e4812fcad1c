/*
 * Keeps navigation stacks by scene name and hands over the shared pointer itself, so the states
 * aren't copied. A stack taken back leaves the map.
 */
#include "core/navigation_manager_vellin.h"

#include "core/game_manager_vellin.h"
#include "platform/runtime/world.h"

std::shared_ptr<NavigationStack> NavigationManagerVellin::TakeBack(const std::string& sceneName) {
  auto it = navigationStacks.find(sceneName);
  if (it == navigationStacks.end()) return nullptr;
  // Moved out before the erase, which destroys the map's element.
  auto stack = std::move(it->second);
  navigationStacks.erase(it);
  return stack;
}

void NavigationManagerVellin::Save(const std::string& sceneName, std::shared_ptr<NavigationStack> stack) {
  // Erased first because emplace keeps an existing entry.
  navigationStacks.erase(sceneName);
  navigationStacks.emplace(sceneName, std::move(stack));
}

void NavigationManagerVellin::Drop(const std::string& sceneName) { navigationStacks.erase(sceneName); }

void NavigationManagerVellin::SwitchSceneAndState(const std::string& sceneName, GameState g) {
  if (eng::World* w = eng::World::Current()) w->OpenScene(sceneName);
  if (auto* gm = GameManagerVellin::Instance()) gm->ChangeGameStateTo(g);
}
