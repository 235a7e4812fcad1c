// SDL2_ttf, loaded at the first label instead of with the program: with FreeType, HarfBuzz and
// GLib it is the heaviest of the libraries the program starts with (several milliseconds on the
// way to a first frame that, on the main menu, shows no label at all).
#pragma once
#include <SDL_ttf.h>

#include <string>

namespace eng::sdl {

// The font library's functions that the game calls, under their names without "TTF_".
#define PRINCESS_SPA_FONT_FUNCTIONS(X) X(Init) X(OpenFont) X(CloseFont) X(SetFontOutline) X(RenderUTF8_Blended_Wrapped)

struct FontLibrary {
#define PRINCESS_SPA_FONT_POINTER(name) decltype(&TTF_##name) name = nullptr;
  PRINCESS_SPA_FONT_FUNCTIONS(PRINCESS_SPA_FONT_POINTER)
#undef PRINCESS_SPA_FONT_POINTER
};

// The library, loaded and started on the first call and kept to the end of the process; none
// when it, one of its functions or its start is missing (the reason in `why`).
const FontLibrary* LoadFontLibrary(std::string* why = nullptr);

}  // namespace eng::sdl
