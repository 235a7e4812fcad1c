// The navigation stacks of the scenes that are not loaded, kept by the game state manager.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/game_state.h"

// A stack of screens, bottom first: back() is the current state.
using NavigationStack = std::vector<GameState>;

class NavigationManagerVellin {
 public:
  // The saved stack of each scene that is not loaded, at most one per scene name. The stack is
  // the very object the scene's menu manager used.
  std::map<std::string, std::shared_ptr<NavigationStack>> navigationStacks;

  // Removes and returns the stack saved under `sceneName`; none when there is none.
  std::shared_ptr<NavigationStack> TakeBack(const std::string& sceneName);
  // Saves `stack` under `sceneName`, replacing any stack saved there.
  void Save(const std::string& sceneName, std::shared_ptr<NavigationStack> stack);
  // Drops the stack saved under `sceneName`, if any.
  void Drop(const std::string& sceneName);

  // Asks for `sceneName` to be loaded in place of the current scene (at the end of this frame),
  // then reports `g` at once, before the new scene's menus exist.
  void SwitchSceneAndState(const std::string& sceneName, GameState g);
};
