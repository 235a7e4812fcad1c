// A test behaviour for the window test's scene: logs its message when clicked (through a
// Button's binding to "Clicked") and can end the game afterwards.
#pragma once
#include <string>

#include "platform/component.h"

class LogOnClick : public eng::Behaviour {
 public:
  std::string message = "Clicked";
  bool quitAfter = false;
  void Clicked();
};

// Registers LogOnClick; main does so only for the test scenes ("test_...").
void RegisterAppTestClasses();
