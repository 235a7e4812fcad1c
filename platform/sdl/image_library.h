// SDL2_image, loaded when a picture is first rasterised, a PNG read or written, instead of with
// the program: with libpng, libjpeg, libtiff, libwebp and theirs it is a dozen libraries that
// a start whose first frame comes from the pre-made rasters never uses.
#pragma once
#include <SDL_image.h>

#include <string>

namespace eng::sdl {

// The image library's functions that the game calls, under their names without "IMG_".
#define PRINCESS_SPA_IMAGE_FUNCTIONS(X) X(Init) X(Load) X(LoadSizedSVG_RW) X(SavePNG) X(SavePNG_RW)

struct ImageLibrary {
#define PRINCESS_SPA_IMAGE_POINTER(name) decltype(&IMG_##name) name = nullptr;
  PRINCESS_SPA_IMAGE_FUNCTIONS(PRINCESS_SPA_IMAGE_POINTER)
#undef PRINCESS_SPA_IMAGE_POINTER
};

// The library, loaded and started on the first call and kept to the end of the process; none
// when it or one of its functions is missing: then one warning says so, once, and pictures
// that need it draw nothing, screenshots and photos are not written.
const ImageLibrary* LoadImageLibrary();

}  // namespace eng::sdl
