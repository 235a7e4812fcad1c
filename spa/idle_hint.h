// A tool's hint hand. It shows the way from the tool to the girl (the hand moves from the tool to
// the spot of her the tool is for), when the tool is brought out and again when the tool has
// been put down and left alone for a few seconds, so a child who let go of it unused is shown
// again what to do. Once the tool's treatment is done its controller has switched the hand's
// picture off, so a hand that comes back then shows nothing.
#pragma once
#include "platform/runtime/component.h"
#include "platform/runtime/math.h"
#include "platform/runtime/object.h"
#include "platform/runtime/ref.h"

class IdleHint : public eng::Behaviour {
 public:
  eng::Ref<eng::Object> hand;     // the tool's hint hand, a child of the tool
  float idleSeconds = 3;          // how long the tool must lie still before the hand returns
  eng::Ref<eng::Object> towards;  // the spot of her the tool goes to (none: the hand stays by the tool)

  void OnToolPressed();   // the hand goes while the child holds the tool
  void OnToolReleased();  // and comes back if nothing happens for a while
  void ShowHand();        // delayed step of OnToolReleased; also when the tool is brought out

 private:
  void Aim();
  eng::Vec3 onTool_;       // where the scene put the hand by the tool (its way's start)
  bool onToolKnown_ = false;
};
