// The game's command line.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

struct Options {
  int width = 1280, height = 720;
  bool sizeGiven = false;
  bool fullscreen = false;
  bool headless = false;
  bool mute = false;   // no sound at all: no audio device is opened
  bool kiosk = false;  // only the grown-up chord leaves; no link opens
  long frames = -1;
  std::optional<uint32_t> seed;
  std::string settings;
  std::string scene = "main";
  std::string scenes;  // the scene folder; found next to the binary when not given
  std::string replay;
  std::string record;
  std::string language;  // --lang; "" : the setting, else the environment
  std::string languageFrom = "--lang";  // what `language` came from, for the log
  // The front end asks for reduced motion (a browser's prefers-reduced-motion): calm motion is
  // on unless a grown-up has set it.
  bool reducedMotion = false;
};

enum class ParseResult { Run, Help, Version, Bad };

// Reads the command line into `options`; on Bad, `error` says what is wrong (one line).
ParseResult ParseOptions(int argc, char** argv, Options& options, std::string& error);

// The usage text that --help prints (and a bad command line, on stderr).
const char* Usage();
// "princess-spa <version>".
std::string VersionLine();
