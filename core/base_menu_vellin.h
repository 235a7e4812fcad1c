// Every screen is a menu standing for one GameState. Only the menu manager shows and hides menus.
#pragma once
#include "core/game_state.h"
#include "platform/runtime/component.h"

class BaseMenuVellin : public eng::Behaviour {
 public:
  GameState state = GameState::MainMenuPanel;  // scene data: the state this menu stands for
  bool isPopup = false;  // scene data: pushing this menu leaves the one beneath it shown

  // Pops the top state, whichever menu it is called on (a back button may be bound to it).
  virtual void BackBtnPressed();

  // Called by the menu manager around showing and hiding. The game's menus leave them empty;
  // they are virtual so that a menu can watch its own showing.
  virtual void MenuWillAppear() {}
  virtual void MenuDidAppear() {}
  virtual void MenuWillDisappear() {}
  virtual void MenuDidDisappear() {}
};
