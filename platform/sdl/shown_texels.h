// The part of a raster that shows: the box around its texels whose alpha is not zero. A copy
// of a picture with wide see-through margins then changes, and redraws, only around what shows.
#pragma once
#include <SDL.h>

#include <cstdint>

namespace eng::sdl {

// Of 32-bit pixels with alpha in the top byte; an empty rectangle when nothing shows.
SDL_Rect ShownTexels(const void* pixels, int w, int h, int pitch);

// The same box in a copy of the raster stretched from (fromW, fromH) to (toW, toH), widened by
// the reach of the stretch's smoothing (two pixels) and clipped to the copy.
SDL_Rect StretchShown(const SDL_Rect& shown, int fromW, int fromH, int toW, int toH);

}  // namespace eng::sdl
