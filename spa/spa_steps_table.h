// Written by tools/spa_content.py from content/spa_steps.json and tools/layout.py; do not edit.
// The spa's treatments in their order, their tools and buttons, and the places the spa's code
// moves things to.
#pragma once
#include <cstddef>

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
};

struct Step {
  const char* id;
  const char* flag;         // the spa screen's field that records its press was taken
  int button;               // index into kButtons
  int tool;                 // index into kTools
  int thenTool;             // the tool its first one leads to (-1: none)
  int after[4];             // steps whose press must have been taken first (-1: none)
  bool barSlidesIn;         // the bar comes in empty from the left; else it stands where it is
  const char* pressCue;     // heard on every press of its button, taken or not
  const char* acceptCue;    // heard when the press is taken
  const char* voice;        // the line that asks for it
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

inline constexpr size_t kToolCount = 6;
inline constexpr size_t kButtonCount = 5;
inline constexpr size_t kStepCount = 6;
extern const Tool kTools[kToolCount];
extern const Button kButtons[kButtonCount];
extern const Step kSteps[kStepCount];

inline constexpr int kToolSoap = 0;
inline constexpr int kToolShower = 1;
inline constexpr int kToolBrush = 2;
inline constexpr int kToolTowel = 3;
inline constexpr int kToolShampoo = 4;
inline constexpr int kToolDrop = 5;
inline constexpr int kStepSoap = 0;
inline constexpr int kStepShower = 1;
inline constexpr int kStepMask = 2;
inline constexpr int kStepTowel = 3;
inline constexpr int kStepShampoo = 4;
inline constexpr int kStepShowerAgain = 5;

// Places, in UI units.
inline constexpr eng::Vec3 kBarRest{-313, 0, 0};
inline constexpr eng::Vec3 kBarEntrance{-1003, 0, 0};  // off the left edge, where it slides in from
inline constexpr eng::Vec3 kBarExit{-1313, 0, 0};      // where it leaves to at the end
inline constexpr eng::Vec3 kShowerRest{394, 0, 0};
inline constexpr eng::Vec3 kShowerBelow{394, -656, 0};  // below the screen, where its second pass rises from
inline constexpr eng::Vec3 kPourAt{178, 265, 0};  // where the bottle tips over her head
// On the girl's picture (a child of the character).
inline constexpr eng::Vec3 kBlinkOnPicture{-13, 157, 0};
inline constexpr eng::Vec3 kMaskOnPicture{61, 165, 0};

}  // namespace spa::table
