/*
 * Turns the command line into an Options value and a ParseResult that tells main whether to run,
 * print the help or version, or stop with an error. ParseOptions walks the arguments with
 * getopt_long, whose table maps each long option to an id; the switch on that id stores the value,
 * after Number or WindowSize has checked the numeric ones. The first bad argument ends the parse
 * with its message in error, and the options read before it stay written. Usage and VersionLine
 * build the texts that main prints.
 */
#include "app/options.h"

#include <getopt.h>

#include <charconv>
#include <cstring>
#include <string>

#include "core/content_tables.h"

#ifndef PRINCESS_SPA_VERSION
#define PRINCESS_SPA_VERSION "unknown"
#endif

namespace {

const char* const kUsage =
    "Usage: princess-spa [OPTION]...\n"
    "Princess Spa & Dress Up, a touch-screen game for young children.\n"
    "\n"
    "  --window WxH       the window's size (default 1280x720; headless 1920x1080)\n"
    "  --fullscreen       start full screen (F11 switches)\n"
    "  --headless         run without a window, silent (tests, replays, screenshots)\n"
    "  --mute             no sound at all (no audio device is opened)\n"
    "  --lang CODE        the language played: @LANGUAGES@ (default: the\n"
    "                     grown-ups' setting, else LANGUAGE, LC_ALL, LC_MESSAGES, LANG)\n"
    "  --kiosk            for classrooms: the back key, Escape and closing the window\n"
    "                     do not quit and no link opens; a grown-up leaves with Ctrl+Alt+Q\n"
    "  --frames N         stop after N frames\n"
    "  --seed N           the seed of the game's random choices\n"
    "  --settings PATH    the settings file (default: in the user's data folder)\n"
    "  --scene NAME       the first scene (default: main)\n"
    "  --scenes DIR       the folder of the scene files\n"
    "  --replay FILE      play an input script instead of the player\n"
    "  --record FILE      write what the player does as an input script\n"
    "  --help             show this help and exit\n"
    "  --version          show the version and exit\n"
    "\n"
    "Ctrl+Alt+Q quits at once, in every mode. Escape (or a phone's back key) asks first.\n";

// Accepts the text only if the number fills it: "12x" stops at the x, and an empty text, a leading
// space or a plus sign fails too. A value too large for T is refused rather than wrapped.
template <class T>
bool Number(const char* s, T& out) {
  auto r = std::from_chars(s, s + std::strlen(s), out);
  return r.ec == std::errc() && *r.ptr == '\0' && *s != '\0';
}

// Splits at the first x: "1280x720" gives "1280" and "720", while "1280x720x2" fails because
// "720x2" is not wholly a number. Both sides must lie between 64 and 16384 inclusive. The width
// may already be stored when the height is refused, so a false result must end the parse.
bool WindowSize(const char* text, Options& o) {
  std::string s = text;
  size_t x = s.find('x');
  return x != std::string::npos && Number(s.substr(0, x).c_str(), o.width) &&
         Number(s.substr(x + 1).c_str(), o.height) && o.width >= 64 && o.height >= 64 && o.width <= 16384 &&
         o.height <= 16384;
}

// The ids start above every character code, so none can collide with the ':' and '?' that
// getopt_long returns for errors.
enum Id { kWindow = 256, kFullscreen, kHeadless, kMute, kKiosk, kFrames, kSeed, kSettings, kScene, kScenes,
          kReplay, kRecord, kHelp, kVersion, kLang };

// With a null flag pointer, getopt_long returns the entry's id itself. The all-zero entry marks
// the end of the table and must stay last.
const option kOptions[] = {
    {"window", required_argument, nullptr, kWindow},     {"fullscreen", no_argument, nullptr, kFullscreen},
    {"headless", no_argument, nullptr, kHeadless},       {"mute", no_argument, nullptr, kMute},
    {"kiosk", no_argument, nullptr, kKiosk},             {"frames", required_argument, nullptr, kFrames},
    {"seed", required_argument, nullptr, kSeed},         {"settings", required_argument, nullptr, kSettings},
    {"scene", required_argument, nullptr, kScene},       {"scenes", required_argument, nullptr, kScenes},
    {"replay", required_argument, nullptr, kReplay},     {"record", required_argument, nullptr, kRecord},
    {"help", no_argument, nullptr, kHelp},               {"version", no_argument, nullptr, kVersion},
    {"lang", required_argument, nullptr, kLang},         {nullptr, 0, nullptr, 0},
};

}  // namespace

// The help with the game's languages (core/content_tables.h) in their place.
const char* Usage() {
  // Built on the first call and kept until the program ends, so the returned pointer stays valid.
  static const std::string text = [] {
    std::string s = kUsage;
    const std::string mark = "@LANGUAGES@";
    if (size_t at = s.find(mark); at != std::string::npos) s.replace(at, mark.size(), content::kLanguageCodes);
    return s;
  }();
  return text.c_str();
}

std::string VersionLine() { return std::string("princess-spa ") + PRINCESS_SPA_VERSION; }

ParseResult ParseOptions(int argc, char** argv, Options& o, std::string& error) {
  opterr = 0;  // the messages are ours
  optind = 0;  // from the start, whatever an earlier call read
  bool help = false, version = false;
  for (;;) {
    int longIndex = -1;
    // No short options exist. The leading colon makes a missing value come back as ':' instead of
    // '?', which gives it a message of its own below.
    int c = getopt_long(argc, argv, ":", kOptions, &longIndex);
    if (c == -1) break;
    const char* v = optarg;
    switch (c) {
      case kWindow:
        if (!WindowSize(v, o)) return error = "--window wants WIDTHxHEIGHT, like 1280x720", ParseResult::Bad;
        // Lets main tell a requested size from the default: a headless run uses 1920x1080 unless
        // this is set.
        o.sizeGiven = true;
        break;
      case kFullscreen: o.fullscreen = true; break;
      case kHeadless: o.headless = true; break;
      case kMute: o.mute = true; break;
      case kKiosk: o.kiosk = true; break;
      case kFrames:
        if (!Number(v, o.frames) || o.frames < 0) return error = "--frames wants a number of frames", ParseResult::Bad;
        break;
      case kSeed: {
        // Being unsigned, it refuses "-1" as well as anything above 4294967295. The seed is stored
        // only once it parses, and 0 is a seed like any other, distinct from none given.
        uint32_t s;
        if (!Number(v, s)) return error = "--seed wants a whole number", ParseResult::Bad;
        o.seed = s;
        break;
      }
      case kSettings: o.settings = v; break;
      case kScene: o.scene = v; break;
      case kLang:
        // An empty language means "not given" to GameSession, so an empty value is refused here.
        if (!*v) return error = "--lang wants a language, like de or pt_BR", ParseResult::Bad;
        o.language = v;
        break;
      case kScenes: o.scenes = v; break;
      case kReplay: o.replay = v; break;
      case kRecord: o.record = v; break;
      case kHelp: help = true; break;
      case kVersion: version = true; break;
      case ':': {
        // optind has moved past the option that lacks its value.
        const char* name = optind > 0 && optind <= argc ? argv[optind - 1] : "an option";
        return error = std::string(name) + " needs a value", ParseResult::Bad;
      }
      default: {
        const char* name = optind > 0 && optind <= argc ? argv[optind - 1] : "?";
        return error = std::string("unknown option ") + name, ParseResult::Bad;
      }
    }
  }
  // By default getopt_long moves plain arguments behind the options, so the first one left over is
  // at optind.
  if (optind < argc) return error = std::string("unexpected argument ") + argv[optind], ParseResult::Bad;
  // Looked at only after the whole line has parsed: a bad option beside --help still yields Bad,
  // and --help wins over --version in either order.
  if (help) return ParseResult::Help;
  if (version) return ParseResult::Version;
  return ParseResult::Run;
}
