// Written by tools/spa_content.py; do not edit. The rows are in spa/spa_steps_table.cpp,
// written from content/spa_steps.json and tools/layout.py.
// The spa's treatments in their order, their tools and buttons, and the places the spa's code
// moves things to. Nothing here depends on the content: a test's content folder links its own
// rows in place of the shipped ones.
#pragma once
#include <cstddef>
#include <span>

#include "platform/runtime/math.h"

namespace spa::table {

enum class Kind { kRubbing, kWipe, kTwoPasses, kPour };
enum class CueWhen { kEvery, kCounted, kNever };

struct Tool {
  const char* id;          // its object in the scene
  const char* field;       // the spa screen's field that holds it
  const char* controller;  // its contact controller's class
  Kind kind;
  const char* zone;        // the tag of the zones it works on
  float stroke;            // one counted stroke
  int strokes;             // counted strokes that end its treatment (0: one touch or timed)
  const char* rubCue;      // heard on contact ("" none)
  CueWhen rubCueWhen;
  const char* appearCue;   // heard as it comes out
  bool reversesBar;        // its end slides the bar back with the bar's tween
  bool fadesOut;           // done, it fades out and goes instead of closing
};

struct Step {
  const char* id;
  const char* flag;         // the spa screen's field that records its press was taken
  int button;               // index into Buttons()
  int tool;                 // index into Tools()
  int thenTool;             // the tool its first one leads to (-1: none)
  int after[4];             // steps whose press must have been taken first (-1: none)
  bool barSlidesIn;         // the bar comes in empty from the left; else it stands where it is
  const char* pressCue;     // heard on every press of its button, taken or not
  const char* acceptCue;    // heard when the press is taken
  const char* voice;        // the line that asks for it
  const char* done;         // the screen's handler that the end of its treatment calls ("" none)
  const char* doneCue;      // heard when its treatment ends
  int putsAway;             // the step whose unused tool goes back when this one ends (-1: none)
  bool secondPass;          // the tool's second pass, which runs by itself
  float seconds;            // a second pass: from its start to its end
};

struct Button {
  const char* id;
  const char* field;        // the spa screen's field that holds it
  const char* handler;
};

extern const Tool kTools[];
extern const std::size_t kToolCount;
extern const Button kButtons[];
extern const std::size_t kButtonCount;
extern const Step kSteps[];
extern const std::size_t kStepCount;

inline std::span<const Tool> Tools() { return {kTools, kToolCount}; }
inline std::span<const Button> Buttons() { return {kButtons, kButtonCount}; }
inline std::span<const Step> Steps() { return {kSteps, kStepCount}; }

// Places, in UI units.
extern const eng::Vec3 kBarRest;
extern const eng::Vec3 kBarEntrance;  // off the left edge, where it slides in from
extern const eng::Vec3 kBarExit;      // where it leaves to at the end
extern const eng::Vec3 kShowerRest;
extern const eng::Vec3 kShowerBelow;  // below the screen, where its second pass rises from
extern const eng::Vec3 kPourAt;       // where the bottle tips over her head
// On the girl's picture (a child of the character).
extern const eng::Vec3 kBlinkOnPicture;
extern const eng::Vec3 kMaskOnPicture;

}  // namespace spa::table
