// One-switch play: with the setting on, a highlight moves by itself over everything that can be
// chosen on the screen (every button that a tap there would reach, and in the spa every tool
// that can be applied), in reading order, resting on each for the set pace. One key (Space or
// Enter, or a switch interface that sends one) chooses what it shows: a button as if tapped, a
// spa tool applied as with tap instead of drag. Tab steps the highlight on at once. A plain
// behaviour on an always-active object; its highlight is drawn over every screen.
#pragma once
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/math.h"
#include "platform/runtime/object.h"
#include "platform/runtime/ref.h"

class SwitchScan : public eng::Behaviour {
 public:
  eng::Ref<eng::Object> highlight;  // a ring picture, stretched around what it shows
  eng::Vec2 ringSize{240, 240};     // the ring picture's own size
  float ringMargin = 24;            // UI units around the box of what it shows

  void EachFrame() override;

  struct Target {
    eng::Ref<eng::Object> object;
    eng::Vec2 centre;
    eng::Vec2 size;
    bool tool = false;
  };
  // What can be chosen now, in the order the highlight visits it.
  std::vector<Target> Targets();
  eng::Object* current() const { return current_.object.get(); }

 private:
  void Step();
  void Choose();
  void Show(const Target& t);
  void Hide();
  Target current_;
  float nextStepAt_ = 0;
};
