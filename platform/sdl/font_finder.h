// The game's font, asked of fontconfig like any desktop program does.
#pragma once
#include <string>

namespace eng::sdl {

// The file of the game's font: Quicksand Bold when it is installed, else the system's bold sans
// (DejaVu Sans on Debian). Empty when fontconfig offers no outline font at all.
std::string FindFontFile();
// The system's bold sans that writes `language` (fontconfig's name: "ru"), for the texts whose
// letters Quicksand lacks (it has the Latin ones only).
std::string FindFontFileFor(const std::string& language);

// Starts that search on a thread of its own (fontconfig reads its configuration and caches for
// several milliseconds), to run while the game loads; the next FindFontFile takes its answer
// instead of searching again. Only where nothing forks meanwhile (headless): a child forked
// while the search holds a lock of the allocator's could wait on that lock forever.
void StartFontSearch();

}  // namespace eng::sdl
