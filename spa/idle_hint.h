// Brings a tool's hint hand back when the tool has been put down and left alone for a few
// seconds, so a child who let go of it unused is shown again what to do. Once the tool's
// treatment is done its controller has switched the hand's picture off, so a hand that comes
// back then shows nothing.
#pragma once
#include "platform/component.h"
#include "platform/object.h"
#include "platform/ref.h"

class IdleHint : public eng::Behaviour {
 public:
  eng::Ref<eng::Object> hand;  // the tool's hint hand
  float idleSeconds = 3;       // how long the tool must lie still before the hand returns

  void OnToolPressed();   // the hand goes while the child holds the tool
  void OnToolReleased();  // and comes back if nothing happens for a while
  void ShowHand();        // delayed step of OnToolReleased
};
