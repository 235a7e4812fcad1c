// The platform contract: everything a front end gives the engine. A front end is the machine
// side of one way to run the game (a window through SDL, headless for tests and screenshots, a
// browser canvas); the run loop (platform/contract/run_loop.h) drives it one frame at a time and is the
// only caller. Nothing here names a windowing library: a front end keeps its own types inside.
//
// A frame, as the run loop calls it:
//   1. Now             the clock: the frame's length
//   2. PollInput       the coming frame's input into world.input, and what the player asked for;
//      WindowPixels    the size that input is measured in
//   3. (the world steps: World::Step, its own order in platform/runtime/world.cpp)
//   4. Draw            draws the frame's draw list into the output, not shown yet; says
//                      whether any pixel changed
//   5. Screenshot      writes what the output holds, when an input script asks for a picture
//   6. Show            shows what Draw drew, only when it changed something
//   7. Now / Sleep     the pacing before the next frame (a native front end's loop only)
// At start-up the game asks once for SettingsPath and OpenPhotos, and (unless muted) for
// OpenAudio once the first frame is shown;
// OpenUrl and ToggleFullScreen come whenever the game or the player asks.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/services/audio.h"
#include "platform/services/photo.h"
#include "platform/services/services.h"
#include "platform/ui/draw_list.h"

namespace eng {

// What polling found besides the input itself. These are facts; the run loop decides what
// they mean (in kiosk mode a closed window does not end the game, the grown-up chord does).
struct PollResult {
  bool closeRequested = false;    // the window was closed
  bool endRequested = false;      // the system asks the game to end (SIGTERM, SIGINT): in every mode
  bool grownUpQuit = false;       // the grown-up chord Ctrl+Alt+Q: leaves the game in every mode
  bool toggleFullScreen = false;  // F11
  bool playerActive = false;      // a touch, click, mouse motion or key: the idle pacing ends
};

class Frontend {
 public:
  virtual ~Frontend() = default;

  // ---- Input ---------------------------------------------------------------------------------
  // Adds what happened since the last call to `input` (World::Step clears it after each frame):
  // pointer events appended to input.pointerEvents (positions in window pixels, origin top-left,
  // y down; ids: -1 left mouse, -2 right, -3 middle, 0.. fingers, the lowest free id for a new
  // finger), input.backKeyDown set when the back key or Escape went down, input.mousePixel the
  // last mouse position (for hover). A key held down does not repeat.
  virtual PollResult PollInput(InputState& input) = 0;
  // The window's size in the units of the pointer positions (the run loop puts it into
  // input.windowPixels before every frame and before the first scene loads).
  virtual Vec2 WindowPixels() = 0;
  virtual void ToggleFullScreen() {}

  // ---- Output --------------------------------------------------------------------------------
  // Draws one frame into the output: the 1920 x 1080 layout letterboxed into the whole of it
  // (the maths is in platform/ui/letterbox.h, shared by every renderer), `items` in order over
  // it. Shown by Show. A front end that keeps its output's pixels may draw only what differs
  // from the last Draw; false when nothing did (nothing was drawn, there is nothing to show).
  virtual bool Draw(const std::vector<ui::DrawItem>& items) = 0;
  // Writes what the output holds (everything the Draws so far drew) as a PNG (folders made as
  // needed); false, with one warning in the log, when it cannot.
  virtual bool Screenshot(const std::string& path) = 0;
  // Shows what the last Draw drew (a window's buffer swap; nothing for a canvas or headless).
  // Not called after a Draw that changed nothing.
  virtual void Show() {}
  // False when nobody sees the output (headless): a replay then draws only the frames it takes
  // a screenshot of.
  virtual bool visible() const = 0;

  // ---- Clock ---------------------------------------------------------------------------------
  // Monotonic seconds from an arbitrary start. A headless front end keeps a fixed clock that
  // only Sleep moves, so that its frames are exactly as long as the pacing asks.
  virtual double Now() = 0;
  // Waits about `seconds` (> 0), or less: a front end that can wakes as soon as input arrives,
  // so that the first touch after a slow idle pace is answered at once. A front end whose
  // frames are paced from outside (the browser's animation frames) is never asked to sleep.
  virtual void Sleep(double seconds) = 0;

  // ---- Sound ---------------------------------------------------------------------------------
  // Opens the machine's sound output; none (and why, in `why`) when there is no device. Not
  // called at all when the game runs muted: no device is opened then.
  virtual std::unique_ptr<AudioBackend> OpenAudio(std::string* why) = 0;

  // ---- App services --------------------------------------------------------------------------
  // Opens a URL that the engine has already checked (eng::IsAllowedUrl, file:// pages resolved
  // to an absolute path under the assets); never through a shell. False, with one warning,
  // when it cannot. A front end without a browser to hand it to logs it instead.
  // Quitting is not here: the run loop ends the run when the game asks (AppServices::Quit).
  virtual bool OpenUrl(const std::string& url) = 0;
  // False where no store page can be opened (a browser: the game is itself a web page); the
  // game then hides its store buttons.
  virtual bool HasStorePages() const { return true; }

  // ---- Photos --------------------------------------------------------------------------------
  // How this front end keeps photos of the screen (platform/services/photo.h), asked once at start-up;
  // none: the world's photos are "not kept".
  virtual std::unique_ptr<PhotoService> OpenPhotos() { return nullptr; }

  // ---- Files ---------------------------------------------------------------------------------
  // Where the settings file lives ("" when there is nowhere to keep it: settings then last
  // until the game ends).
  virtual std::string SettingsPath() = 0;
};

}  // namespace eng
