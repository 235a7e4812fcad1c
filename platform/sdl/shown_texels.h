// The part of a raster that shows: the box around its texels whose alpha is not zero. A copy
// of a picture with wide see-through margins then changes, and redraws, only around what shows.
#pragma once
#include <SDL.h>

#include <cstdint>

namespace eng::sdl {

// Of 32-bit pixels with alpha in the top byte; an empty rectangle when nothing shows.
SDL_Rect ShownTexels(const void* pixels, int w, int h, int pitch);

// The box around the texels that are not 0, alpha or colour: a raster kept over that box alone
// is the whole raster again with 0 around it, for a stretch or a turn as for a copy (a
// see-through texel's colour is smoothed into its neighbours). At least one texel, at (0, 0)
// when all are 0.
SDL_Rect KeptTexels(const void* pixels, int w, int h, int pitch);

// The same box in a copy of the raster stretched from (fromW, fromH) to (toW, toH), widened by
// the reach of the stretch's smoothing (two pixels) and clipped to the copy.
SDL_Rect StretchShown(const SDL_Rect& shown, int fromW, int fromH, int toW, int toH);

}  // namespace eng::sdl
