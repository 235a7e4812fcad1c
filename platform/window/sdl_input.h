// SDL's pointer, key and window events as the engine's input.
#pragma once
#include <SDL.h>

#include <map>

#include "platform/services/services.h"

namespace eng::sdl {

// Turns SDL events into the engine's input for the coming frame.
class SdlInput {
 public:
  struct Result {
    bool quit = false;                // the window was closed
    bool grownUpQuit = false;         // Ctrl+Alt+Q
    bool toggleFullscreen = false;
  };
  // `windowSize` is the window's size in the units of SDL's mouse events (points).
  void Handle(const SDL_Event& e, InputState& input, Vec2 windowSize, Result& result);

 private:
  std::map<SDL_FingerID, int> fingers_;  // SDL finger -> our id 0..
};

// Sets the hints for touch and the back key; call before SDL_Init.
void SetInputHints();

}  // namespace eng::sdl
