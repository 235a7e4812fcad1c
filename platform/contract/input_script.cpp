/*
 * Reads text scripts of pointer, key, wait, log and screenshot commands, plays them into
 * world.input frame by frame, and writes such scripts from live input. Parsing turns each line
 * into a ScriptCommand and gives up at the first bad one. BeginFrame runs commands until a wait, a
 * gesture or an awaited log line holds it, and EndFrame takes the pictures queued meanwhile.
 * Player and recorder each measure time only by adding up frame lengths. Scripts hold positions in
 * UI units, converted with the current window size, so they do not depend on the window they were
 * recorded in.
 */
#include "platform/contract/input_script.h"

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <map>
#include <sstream>

#include "platform/runtime/text_escape.h"
#include "platform/runtime/world.h"
#include "platform/services/file_read.h"

namespace eng {
namespace {

constexpr double kEpsilon = 1e-6;  // for sums of frame times
constexpr double kLogWaitSeconds = 60;  // a wait-log fails after this long

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

std::vector<std::string> Split(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

// A decimal number: [+][-]digits[.digits][e[+-]digits], with digits on at least one side of the
// point. Checked by hand and converted by strtof, because the standard library of the browser
// build has no std::from_chars for floats; the grammar is the one from_chars reads, so both
// builds take the same scripts. Too large, or so small that it reads as 0, is not a number
// (tiny values that still read as a denormal are, as with from_chars).
bool ParseFloat(const std::string& s, float& out) {
  // The scan comes first because strtof alone would also take leading spaces, hex, "inf" and
  // "nan".
  size_t i = 0, n = s.size();
  auto digits = [&] {
    size_t from = i;
    while (i < n && s[i] >= '0' && s[i] <= '9') ++i;
    return i - from;
  };
  if (i < n && s[i] == '+') ++i;
  size_t start = i;
  if (i < n && s[i] == '-') ++i;
  size_t mantissa = digits();
  if (i < n && s[i] == '.') {
    ++i;
    mantissa += digits();
  }
  // "5." and ".5" pass; a lone "." does not.
  if (mantissa == 0) return false;
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  if (i != n) return false;
  errno = 0;
  char* end = nullptr;
  float v = std::strtof(s.c_str() + start, &end);
  if (end != s.c_str() + n || !std::isfinite(v) || (errno == ERANGE && v == 0)) return false;
  out = v;
  return true;
}

bool ParseId(const std::string& s, int& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  // from_chars stops at the first character that does not fit, so the pointer test is what turns
  // down "12x".
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && out >= -3;
}

// Takes a trailing "id N" off `args`; false (with `why`) when it is malformed.
bool TakeId(std::vector<std::string>& args, int& id, std::string& why) {
  // Without an id the command speaks for the left mouse button. "100 200 id 2" leaves "100 200" in
  // `args` and sets 2.
  id = -1;
  auto it = std::find(args.begin(), args.end(), "id");
  if (it == args.end()) return true;
  if (args.end() - it != 2 || !ParseId(*(it + 1), id)) {
    why = "\"id\" must end the line and be followed by one pointer ID (-3 or more)";
    return false;
  }
  args.erase(it, args.end());
  return true;
}

std::string FormatNumber(double v) {
  char buf[32];
  // 2.500 ends as 2.5 and 3.000 as 3. The point stops the trimming, so 100.000 keeps the zeros of
  // 100. -0.0001 prints as -0.000 and ends as 0.
  std::snprintf(buf, sizeof buf, "%.3f", v);
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  if (s == "-0") s = "0";
  return s;
}

// One command from a non-empty, non-comment line; false with `why` when malformed.
bool ParseLine(const std::string& line, ScriptCommand& cmd, std::string& why) {
  using K = ScriptCommand::Kind;
  size_t sp = line.find_first_of(" \t");
  std::string word = line.substr(0, sp);
  std::string rest = sp == std::string::npos ? "" : Trim(line.substr(sp));
  auto args = Split(rest);

  // Callers check args.size() first, since the loop indexes `args` without a bound test. Values
  // are appended, so drag can gather its points and its duration in one list.
  auto numbers = [&](size_t from, size_t count, std::vector<float>& out) {
    for (size_t i = from; i < from + count; ++i) {
      float v;
      if (!ParseFloat(args[i], v)) {
        why = "\"" + args[i] + "\" is not a number";
        return false;
      }
      out.push_back(v);
    }
    return true;
  };

  if (word == "wait") {
    cmd.kind = K::Wait;
    if (args.size() != 1) return why = "wait needs one duration in seconds", false;
    std::vector<float> v;
    if (!numbers(0, 1, v)) return false;
    if (v[0] < 0) return why = "wait needs a duration of 0 or more", false;
    cmd.seconds = v[0];
    return true;
  }
  if (word == "press" || word == "move" || word == "release") {
    cmd.kind = word == "press" ? K::Press : word == "move" ? K::Move : K::Release;
    if (args.size() != 3) return why = word + " needs ID X Y", false;
    if (!ParseId(args[0], cmd.id)) return why = "\"" + args[0] + "\" is not a pointer ID (-3 or more)", false;
    std::vector<float> v;
    if (!numbers(1, 2, v)) return false;
    cmd.points = {{v[0], v[1]}};
    return true;
  }
  if (word == "tap") {
    cmd.kind = K::Tap;
    if (!TakeId(args, cmd.id, why)) return false;
    if (args.size() != 2) return why = "tap needs X Y (and optionally id ID)", false;
    std::vector<float> v;
    if (!numbers(0, 2, v)) return false;
    cmd.points = {{v[0], v[1]}};
    return true;
  }
  if (word == "drag") {
    cmd.kind = K::Drag;
    // Taken off first, because the check below wants exactly one argument after "over".
    if (!TakeId(args, cmd.id, why)) return false;
    auto over = std::find(args.begin(), args.end(), "over");
    if (over == args.end() || args.end() - over != 2)
      return why = "drag needs X1 Y1 X2 Y2 ... over S (and optionally id ID)", false;
    // The count of coordinates. For "drag 0 0 100 0 over 2" n is 4, v becomes 0 0 100 0 2, and its
    // last value is the duration.
    size_t n = static_cast<size_t>(over - args.begin());
    if (n < 4 || n % 2 != 0) return why = "drag needs two or more X Y points before \"over\"", false;
    std::vector<float> v;
    if (!numbers(0, n, v) || !numbers(n + 1, 1, v)) return false;
    if (v.back() <= 0) return why = "drag needs a duration above 0 after \"over\"", false;
    cmd.seconds = v.back();
    for (size_t i = 0; i + 1 < n; i += 2) cmd.points.push_back({v[i], v[i + 1]});
    return true;
  }
  if (word == "back" || word == "quit") {
    cmd.kind = word == "back" ? K::Back : K::Quit;
    if (!args.empty()) return why = word + " takes nothing after it", false;
    return true;
  }
  if (word == "key") {
    cmd.kind = K::Key;
    if (args.size() != 1 || (args[0] != "space" && args[0] != "enter" && args[0] != "tab"))
      return why = "key needs one of space, enter, tab", false;
    cmd.text = args[0];
    return true;
  }
  if (word == "screenshot" || word == "expect-log" || word == "wait-log") {
    cmd.kind = word == "screenshot" ? K::Screenshot : word == "expect-log" ? K::ExpectLog : K::WaitLog;
    if (rest.empty()) return why = word + (word == "screenshot" ? " needs a file path" : " needs the log text"), false;
    // Uses `rest` and not `args`, so spaces inside a path or a log line survive.
    cmd.text = rest;
    return true;
  }
  why = "unknown command \"" + word + "\"";
  return false;
}

}  // namespace

std::optional<InputScript> ParseInputScript(const std::string& text, const std::string& label, std::string* error) {
  InputScript script;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    // Blank and comment lines count too, so the number in an error is the line's place in the
    // text.
    ++lineNo;
    std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') continue;
    ScriptCommand cmd;
    cmd.line = lineNo;
    std::string why;
    if (!ParseLine(line, cmd, why)) {
      if (error) *error = OneLine(label + ":" + std::to_string(lineNo) + ": " + why);
      return std::nullopt;
    }
    script.commands.push_back(std::move(cmd));
  }
  return script;
}

std::optional<InputScript> LoadInputScript(const std::string& path, std::string* error) {
  FileRead f = ReadRegularFile(path, kMaxScriptBytes);
  if (!f.ok) {
    if (error) *error = OneLine(path + ": cannot read the input script: it " + f.error);
    return std::nullopt;
  }
  return ParseInputScript(f.bytes, path, error);
}

// ---- Player ------------------------------------------------------------------------------

ScriptPlayer::ScriptPlayer(InputScript script) : script_(std::move(script)) {}

// Every line is kept, because expect-log searches from the first one and wait-log from an index
// into this list.
void ScriptPlayer::OnLogLine(const std::string& text) { seenLog_.push_back(text); }

void ScriptPlayer::Emit(World& world, PointerEvent::Type type, int id, Vec2 ui) {
  // Needs input.windowPixels to be set for this frame before BeginFrame is called.
  Vec2 px = UiToWindowPixel(ui, world.input.windowPixels);
  world.input.pointerEvents.push_back({type, id, px});
  if (id == -1) world.input.mousePixel = px;
}

// The point at fraction t of the path's length, so speed is even whatever the spacing of the
// points. For (0,0), (100,0), (100,300) the running lengths are 0, 100, 400; t = 0.5 gives 200, a
// third of the way along the second leg: (100,100).
Vec2 ScriptPlayer::PathAt(float t) const {
  const auto& g = *gesture_;
  float total = g.lengths.back();
  if (total <= 0 || t >= 1) return g.path.back();
  float at = std::max(0.0f, t) * total;
  for (size_t i = 1; i < g.path.size(); ++i) {
    if (at <= g.lengths[i]) {
      float leg = g.lengths[i] - g.lengths[i - 1];
      float u = leg > 0 ? (at - g.lengths[i - 1]) / leg : 1;
      return g.path[i - 1] + (g.path[i] - g.path[i - 1]) * u;
    }
  }
  return g.path.back();
}

// Takes one step a frame and returns true once the pointer is released. A drag of 0.1 s at 0.025 s
// a frame presses in the first frame, moves to a quarter, half and three quarters in the next
// three, then moves to the end and releases in the fifth.
bool ScriptPlayer::StepGesture(World& world) {
  auto& g = *gesture_;
  using T = PointerEvent::Type;
  if (!gestureBegun_) {
    gestureBegun_ = true;
    g.start = clock_;
    Emit(world, T::Down, g.id, g.path.front());
    return false;
  }
  // Summed frame times can fall a hair short of the duration; without kEpsilon the release could
  // then come a frame late. A tap lasts 0 seconds, so its second step releases it.
  float t = g.seconds > 0 ? static_cast<float>((clock_ - g.start + kEpsilon) / g.seconds) : 1.0f;
  if (t < 1) {
    Emit(world, T::Move, g.id, PathAt(t));
    return false;
  }
  // Puts a drag exactly on its end point before the release; a tap has one point and needs no
  // move.
  if (g.path.size() > 1) Emit(world, T::Move, g.id, g.path.back());
  Emit(world, T::Up, g.id, g.path.back());
  return true;
}

void ScriptPlayer::BeginFrame(World& world, float dt) {
  using K = ScriptCommand::Kind;
  using T = PointerEvent::Type;
  // A wait lasts the whole number of frames nearest to its time, so recorded waits, rounded to
  // the millisecond, replay to the frame.
  while (!finished() && clock_ + dt * 0.5 >= resumeAt_) {
    // A pending log wait or gesture is settled before another command is read. Once it ends, the
    // loop carries on in the same frame.
    if (awaiting_) {
      if (std::find(seenLog_.begin() + static_cast<std::ptrdiff_t>(awaitFrom_), seenLog_.end(), awaiting_->text) ==
          seenLog_.end()) {
        // Looked at only after the search has failed, so a line that arrives just as time runs out
        // still counts.
        if (clock_ >= awaitUntil_)
          failure_ = "line " + std::to_string(awaiting_->line) + ": waited " + FormatNumber(kLogWaitSeconds) +
                     " s for the log line \"" + awaiting_->text + "\", which did not appear";
        break;
      }
      awaiting_ = nullptr;
      continue;
    }
    if (gesture_) {
      if (!StepGesture(world)) break;
      gesture_.reset();
      continue;
    }
    if (next_ >= script_.commands.size()) {
      // Reached only with no gesture or log wait pending, so a closing tap gets its release before
      // the script ends.
      finished_ = true;
      break;
    }
    const ScriptCommand& c = script_.commands[next_++];
    switch (c.kind) {
      // Counted from this frame's clock, so rounding to whole frames does not build up over many
      // waits. At 60 frames a second a wait of 0.117 ends 7 frames on: 0.1167 + 0.0083 reaches it,
      // while 0.1 + 0.0083 does not.
      case K::Wait: resumeAt_ = clock_ + c.seconds; break;
      case K::Press: Emit(world, T::Down, c.id, c.points[0]); break;
      case K::Move: Emit(world, T::Move, c.id, c.points[0]); break;
      case K::Release: Emit(world, T::Up, c.id, c.points[0]); break;
      case K::Tap:
      case K::Drag: {
        Gesture g;
        g.id = c.id;
        g.path = c.points;
        g.seconds = c.kind == K::Drag ? c.seconds : 0;
        g.lengths.push_back(0);
        for (size_t i = 1; i < g.path.size(); ++i) {
          Vec2 d = g.path[i] - g.path[i - 1];
          g.lengths.push_back(g.lengths.back() + std::sqrt(d.x * d.x + d.y * d.y));
        }
        gesture_ = std::move(g);
        gestureBegun_ = false;
        // The result can be ignored, since a first step returns false even for a tap. The break
        // after the switch keeps the release out of this frame.
        StepGesture(world);  // the press, in this frame
        break;
      }
      case K::Back: world.input.backKeyDown = true; break;
      case K::Key: (c.text == "tab" ? world.input.stepKeyDown : world.input.selectKeyDown) = true; break;
      case K::WaitLog:
        // Points into script_.commands, which must therefore not change during play. Only lines
        // logged from here on can match, whereas expect-log accepts earlier ones.
        awaiting_ = &c;
        awaitFrom_ = seenLog_.size();
        awaitUntil_ = clock_ + kLogWaitSeconds;
        break;
      case K::Screenshot: pendingShots_.push_back(c.text); break;
      case K::ExpectLog:
        if (std::find(seenLog_.begin(), seenLog_.end(), c.text) == seenLog_.end())
          failure_ = "line " + std::to_string(c.line) + ": expected the log line \"" + c.text +
                     "\", which has not appeared";
        break;
      case K::Quit: finished_ = true; break;
    }
    if (gesture_ || awaiting_) break;  // a tap, a drag or a wait-log holds the script until its next frame
  }
  // Advanced last, so all commands run in one frame share one time, and advanced even while the
  // script is held, or no wait would ever end.
  clock_ += dt;
}

// Every queued path is tried even after one fails, but only the first failure is kept. With an
// empty function the paths are dropped and nothing fails.
void ScriptPlayer::EndFrame(const ScreenshotFn& screenshot) {
  for (auto& path : pendingShots_)
    if (screenshot && !screenshot(path) && failure_.empty()) failure_ = "cannot write the screenshot " + path;
  pendingShots_.clear();
}

// ---- Recorder ----------------------------------------------------------------------------

InputRecorder::InputRecorder(std::ostream& out) : out_(out) {
  out_ << "# Input script recorded by princess-spa --record; replay with --replay FILE\n";
  out_.flush();
}

void InputRecorder::WriteWait() {
  double gap = clock_ - lastWritten_;
  // FormatNumber keeps three decimals, so a shorter gap would come out as a wait of 0.
  if (gap >= 0.0005) out_ << "wait " << FormatNumber(gap) << "\n";
  lastWritten_ = clock_;
}

void InputRecorder::RecordFrame(const World& world, float dt) {
  const auto& in = world.input;
  // Only the last of a pointer's consecutive moves in a frame matters.
  std::vector<const PointerEvent*> events;
  // Two moves of finger 0 followed by its release leave the second move and the release. Moves of
  // two fingers that alternate are all kept, since only neighbours are merged.
  for (auto& e : in.pointerEvents) {
    if (e.type == PointerEvent::Type::Move && !events.empty() && events.back()->type == PointerEvent::Type::Move &&
        events.back()->id == e.id)
      events.back() = &e;
    else
      events.push_back(&e);
  }
  // A quiet frame writes nothing; its time adds to clock_ and comes out in the next wait.
  if (!events.empty() || in.backKeyDown || in.selectKeyDown || in.stepKeyDown) {
    WriteWait();
    for (auto* e : events) {
      Vec2 ui = WindowPixelToUi(e->pixel, in.windowPixels);
      const char* word = e->type == PointerEvent::Type::Down ? "press" : e->type == PointerEvent::Type::Move ? "move" : "release";
      out_ << word << " " << e->id << " " << FormatNumber(std::round(ui.x * 10) / 10) << " "
           << FormatNumber(std::round(ui.y * 10) / 10) << "\n";
    }
    if (in.backKeyDown) out_ << "back\n";
    // The flag does not tell space from enter, so both are written as space, which the player
    // turns into the same flag.
    if (in.selectKeyDown) out_ << "key space\n";
    if (in.stepKeyDown) out_ << "key tab\n";
    // Flushed after each frame with input, so little is lost if the game ends abruptly.
    out_.flush();
  }
  clock_ += dt;
}

}  // namespace eng
