// Say it again: a tap on her face or on a hint hand, while no tool is held, repeats the spa's
// last instruction ("Now the towel!"), for a child who did not catch it or forgot.
#pragma once
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/math.h"
#include "platform/runtime/object.h"
#include "platform/runtime/ref.h"
#include "spa/tap_tracker.h"

class SayItAgain : public eng::Behaviour {
 public:
  eng::Ref<eng::Object> character;            // her picture
  eng::Vec2 faceCentre{0, 0};                 // her face, in her picture's units (origin at its centre, y up)
  eng::Vec2 faceHalf{100, 120};
  std::vector<eng::Ref<eng::Object>> hands;  // the hint hands
  float handHalf = 80;                       // around a hand's place, UI units

  void EachFrame() override;

 private:
  bool OnFace(eng::Vec2 ui) const;
  bool OnHand(eng::Vec2 ui) const;
  bool SomethingHeld();
  spa::TapTracker taps_;
};
