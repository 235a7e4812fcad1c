// The game window's renderer: SDL's GPU renderer where the machine has a GPU, else SDL's
// software renderer drawing straight into the window's own framebuffer (a software OpenGL such
// as llvmpipe under Xvfb or in a school's virtual machine spends a core drawing what the
// software renderer draws for a few per cent). PRINCESS_SPA_RENDERER=gl or =software forces one.
#pragma once
#include <SDL.h>

#include <string>
#include <vector>

#include "platform/ui/damage.h"

namespace eng::sdl {

struct WindowOutput {
  SDL_Renderer* renderer = nullptr;
  bool software = false;  // pixels stay in the window's framebuffer between presents
  std::string why;        // the one log line saying which and why
};

// Opens the renderer for `window`; none (with SDL's error) when neither can be had.
WindowOutput OpenWindowOutput(SDL_Window* window);

// Shows the rectangles just drawn: only those, on the software renderer; the whole frame on the
// GPU, whose back buffer does not keep its pixels.
void Present(SDL_Window* window, const WindowOutput& output, const std::vector<ui::PixelRect>& drawn);

}  // namespace eng::sdl
