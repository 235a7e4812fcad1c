// Tap instead of drag, for hands that cannot drag and rub: with the setting on, a tap on a spa
// tool picks it up (it grows a little), and a tap on her applies it. The tool then moves to her
// and works by itself, sweeping its working end across the zones of its treatment row by row,
// until its step is done (in free play, where a tool never ends, for one sweep across her). It
// goes through the same drag and the same contacts as a finger, so the sounds, the counting,
// the bar and the praise are those of a rub by hand. One-switch play applies a tool straight
// away (Apply).
#pragma once
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/math.h"
#include "platform/runtime/object.h"
#include "platform/runtime/ref.h"
#include "spa/tap_tracker.h"

class TapToApply : public eng::Behaviour {
 public:
  std::vector<eng::Ref<eng::Object>> tools;  // every spa tool
  eng::Ref<eng::Object> character;           // her picture
  eng::Vec2 reach{230, 480};                 // around her picture's centre, in its units: a tap there is on her
  float liftScale = 1.15f;                   // a picked-up tool grows this much
  float speed = 700;                         // UI units a second of the working end
  float maxSeconds = 40;                     // a tool that cannot finish (a broken scene) gives up then

  // Takes the tool to her and works it until its step is done; false when it cannot (not out,
  // done, or another tool at work).
  bool Apply(eng::Object* tool);
  bool working() const { return static_cast<bool>(working_); }
  // A tool at work stops where it is and a tool picked up is put down.
  void LetGo();
  eng::Object* held() const { return held_.get(); }
  // Whether the tool is out and its step not done yet (in free play, after the steps: out and
  // still of use; a bottle that has poured is not).
  bool CanApply(eng::Object* tool) const;

  void EachFrame() override;
  void OnDeactivated() override;
  // The component's own tap stays as it is; the tap at a place below is this behaviour's.
  using eng::Component::OnTap;

 private:
  void OnTapAt(eng::Vec2 ui);
  void PickUp(eng::Object* tool);
  void PutDown();
  void Advance();
  void Finish();
  bool IsDone(eng::Object* tool) const;
  // The spa's steps are over: a tool played with keeps working and never ends by itself.
  bool InFreePlay() const;
  eng::Object* ToolAt(eng::Object* picked) const;
  bool OnHer(eng::Vec2 ui) const;

  spa::TapTracker taps_;
  eng::Ref<eng::Object> held_;
  eng::Ref<eng::Object> working_;
  std::vector<eng::Vec2> path_;  // where the working end goes, in UI units
  size_t leg_ = 0;
  eng::Vec2 tip_{0, 0};          // from the tool's place to its working end
  double startedAt_ = 0;
  double doneAt_ = -1;            // the step was done then; the tool is let go a moment later
  bool onceOver_ = false;         // a tool that keeps working (free play) is let go after one sweep
};
