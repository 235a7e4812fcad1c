// The run loop every front end shares, one frame at a time: input (from the player, or from a
// replayed input script on fixed frames), recording, World::Step, drawing, screenshots, the
// frame limit, quitting, and the pacing between frames (60 frames a second; once nobody has
// touched the game for 4 seconds 10, and 7.5 while the screen asks for the calm pace, under a
// popup: World::AskCalmPace; after 30 seconds the screen rests: its decorations settle, and
// once a frame changes nothing 2 frames a second, until the next touch). A native front end calls RunUntilDone; the browser calls
// RunFrame from each animation frame and never blocks.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "platform/contract/frontend.h"
#include "platform/contract/input_script.h"

namespace eng {

class World;

struct RunOptions {
  long frameLimit = -1;  // the run ends after this many frames; -1: no limit
  bool kiosk = false;    // closing the window, the back key and the game's own quit do not end
                         // the run, no link opens; only the grown-up chord leaves
  // A replayed script that stops touching falls into the idle pacing as a player would, on real
  // frame times from then on (to measure the idle cost of any screen; from there on the replay
  // does not repeat to the pixel).
  bool idleUnderReplay = false;
};

// The exit status of a run whose replayed script failed (an expect-log line never came).
constexpr int kExitExpectationFailed = 3;

class Runner {
 public:
  // Gives `world` its app services: links go through the front end (refused in kiosk mode),
  // and the game's Quit ends the run after its frame. Make the runner before the first scene
  // loads. Both must outlive the runner.
  Runner(World& world, Frontend& frontend, RunOptions options = {});
  ~Runner();
  Runner(const Runner&) = delete;
  Runner& operator=(const Runner&) = delete;

  // Plays `script` instead of the player's input, on fixed 1/60 s frames, so that a replay
  // repeats to the pixel; `label` (the file) names it in failures.
  void Replay(InputScript script, std::string label);
  // Writes what the player does to `out` as an input script that replays it.
  void Record(std::ostream& out);
  // Runs `then` once, after the first frame is shown, when the run goes on: for what must not
  // hold up the first picture (opening the sound device).
  void AfterFirstFrame(std::function<void()> then) { afterFirstFrame_ = std::move(then); }
  // Hand every debug log line here (for a replayed script's expect-log).
  void OnLogLine(const std::string& text);

  // Runs one frame; false when the run is over (quit, frame limit, script done or failed):
  // do not call it again then.
  bool RunFrame();
  // How long to wait from now before the next frame, for the pacing (0: at once).
  double SecondsToNextFrame();
  long framesRun() const { return frames_; }
  // Frames whose Draw changed the output (and were shown).
  long framesDrawn() const { return drawnFrames_; }

  // 0 while all is well; kExitExpectationFailed when the replayed script failed, with the
  // reason ("<script>: <line>: ...") in failure().
  int exitStatus() const { return failure_.empty() ? 0 : kExitExpectationFailed; }
  const std::string& failure() const { return failure_; }

 private:
  bool Finish(bool more);
  bool CheckPlayer();

  World& world_;
  Frontend& frontend_;
  RunOptions options_;
  struct Requests;                     // what the game asked of its app services
  std::shared_ptr<Requests> requests_;  // shared with them: they live in the world
  std::optional<ScriptPlayer> player_;
  std::string scriptLabel_;
  std::unique_ptr<InputRecorder> recorder_;
  long frames_ = 0, drawnFrames_ = 0;
  bool over_ = false;
  bool started_ = false;
  bool calm_ = false;  // the last frame's screen asked for the calm pace
  bool resting_ = false;   // nobody touched the game for a while: the screen rests
  bool restPace_ = false;  // at rest, and the last frame changed nothing
  double frameStart_ = 0, lastFrameStart_ = 0, lastActive_ = 0;
  std::string failure_;
  std::function<void()> afterFirstFrame_;
};

// Runs frames until the run is over, sleeping between them as the pacing asks: the native
// front ends' main loop. Returns the runner's exit status.
int RunUntilDone(Runner& runner, Frontend& frontend);

}  // namespace eng
