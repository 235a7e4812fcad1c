// Plain fills written straight into the pixels of a software output, with SDL's own arithmetic:
// SDL's blended fill works every pixel out through divisions, several times slower than this.
#pragma once
#include <SDL.h>

namespace eng::sdl {

// The whole pixels that SDL's software renderer fills for a rectangle given in floats.
SDL_Rect FillPixels(const SDL_FRect& r);

// Fills `r` (within `clip`) of a 32-bit surface with `c`, blended as SDL_BLENDMODE_BLEND does when
// c.a < 255 and replaced when opaque. False, having drawn nothing, for any other pixel format.
bool FillDirect(SDL_Surface* out, const SDL_Rect& r, const SDL_Rect& clip, SDL_Color c);

}  // namespace eng::sdl
