// Input scripts: a replayable run of touches, mouse buttons and the back key, as plain text.
//
// One command per line. Blank lines and lines whose first non-blank character is '#' are
// ignored (comments are whole lines only, so log texts and paths may contain '#').
// Times are in seconds; positions are in UI units (1920 x 1080, origin at the centre, y up),
// the same on every window size. Pointer IDs: -1 left mouse, -2 right, -3 middle, 0.. fingers.
//
//   wait S                          let S seconds of frames pass (S >= 0; the nearest whole
//                                   number of frames)
//   press ID X Y                    pointer ID goes down at (X, Y)
//   move ID X Y                     pointer ID moves to (X, Y)
//   release ID X Y                  pointer ID goes up at (X, Y)
//   tap X Y [id ID]                 press in this frame, release in the next (default ID -1)
//   drag X1 Y1 X2 Y2 ... over S [id ID]
//                                   press at the first point, move along the path at an even
//                                   speed, one move per frame, and release at the last point
//                                   S seconds later (two points or more, S > 0, default ID -1)
//   back                            the back key goes down in this frame
//   key NAME                        a key goes down in this frame: space or enter (the key that
//                                   chooses in one-switch play) or tab (the one that steps on)
//   screenshot PATH                 writes this frame, as rendered, to PATH (PNG); the path is
//                                   the rest of the line
//   expect-log TEXT                 the run fails (exit status 3) unless a debug log line equal
//                                   to TEXT (the rest of the line) has appeared before this frame
//   wait-log TEXT                   holds the script until a debug log line equal to TEXT (the
//                                   rest of the line) appears after this command is reached, as a
//                                   player watches the screen; the run fails (exit status 3) when
//                                   none has come within 60 seconds
//   quit                            ends the run after this frame
//
// Commands run in order, as many in one frame as come before the next `wait`, `tap`, `drag` or
// `wait-log`, which hold the script for their frames. Press, move and release in the same frame
// reach the game in that order. The run ends after the frame in which the script runs out.
// A malformed line rejects the whole script, naming the line; nothing of it runs.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/runtime/math.h"
#include "platform/services/services.h"

namespace eng {

class World;

struct ScriptCommand {
  enum class Kind { Wait, Press, Move, Release, Tap, Drag, Back, Key, Screenshot, ExpectLog, WaitLog, Quit };
  Kind kind = Kind::Wait;
  int line = 0;               // 1-based line in the script
  float seconds = 0;          // wait, drag
  int id = -1;                // press, move, release, tap, drag
  std::vector<Vec2> points;   // press/move/release/tap: one; drag: the path
  std::string text;           // screenshot path, expected or awaited log line, key name
};

struct InputScript {
  std::vector<ScriptCommand> commands;
};

// Parses script text. On a malformed line returns nothing and sets `error` to
// "<label>:<line>: <what is wrong>".
std::optional<InputScript> ParseInputScript(const std::string& text, const std::string& label,
                                            std::string* error = nullptr);
// Reads and parses a file; a file that cannot be read is an error too.
std::optional<InputScript> LoadInputScript(const std::string& path, std::string* error = nullptr);

// Plays a script into a world, frame by frame, without any window: call BeginFrame before
// World::Step and EndFrame after the frame has been drawn.
class ScriptPlayer {
 public:
  // Writes one screenshot; false when it could not be written.
  using ScreenshotFn = std::function<bool(const std::string& path)>;

  explicit ScriptPlayer(InputScript script);

  // Puts this frame's pointer events (in window pixels, for world.input.windowPixels) and back
  // key into world.input. `dt` is the length of the frame about to run.
  void BeginFrame(World& world, float dt);
  // Writes the screenshots asked for in this frame.
  void EndFrame(const ScreenshotFn& screenshot);
  // A screenshot is asked for in this frame (a headless run draws only those frames).
  bool wantsScreenshot() const { return !pendingShots_.empty(); }
  // Every debug log line of the run, for expect-log.
  void OnLogLine(const std::string& text);

  // The script ran out or reached `quit`, or failed: the run should end after this frame.
  bool finished() const { return finished_ || failed(); }
  bool failed() const { return !failure_.empty(); }
  // Why the run failed ("<line>: ..."); empty while all is well.
  const std::string& failure() const { return failure_; }

 private:
  struct Gesture {
    int id = -1;
    std::vector<Vec2> path;
    std::vector<float> lengths;  // cumulative, per point
    float seconds = 0;
    double start = 0;
  };
  void Emit(World& world, PointerEvent::Type type, int id, Vec2 ui);
  bool StepGesture(World& world);  // true when the gesture is over
  Vec2 PathAt(float t) const;

  InputScript script_;
  size_t next_ = 0;
  double clock_ = 0;     // time at the start of the current frame
  double resumeAt_ = 0;  // a wait holds the script until then
  std::optional<Gesture> gesture_;
  bool gestureBegun_ = false;
  std::vector<std::string> pendingShots_;
  std::vector<std::string> seenLog_;
  // A wait-log in progress: the command, the log lines seen when it was reached, and when it fails.
  const ScriptCommand* awaiting_ = nullptr;
  size_t awaitFrom_ = 0;
  double awaitUntil_ = 0;
  bool finished_ = false;
  std::string failure_;
};

// Writes what a player does (pointer events and the back key, with the waits between them) as
// an input script that replays it. Call RecordFrame with world.input filled, before Step.
class InputRecorder {
 public:
  explicit InputRecorder(std::ostream& out);
  void RecordFrame(const World& world, float dt);

 private:
  void WriteWait();
  std::ostream& out_;
  double clock_ = 0;
  double lastWritten_ = 0;
};

}  // namespace eng
