// Makes a button gently call for attention (its pulse tween plays) after the child has touched
// nothing for a few seconds, until the thing that button leads to is there. On the dress-up
// screen the only way on is a necklace: its button calls until the right arrow shows.
#pragma once
#include "platform/runtime/component.h"
#include "platform/runtime/object.h"
#include "platform/runtime/ref.h"

class AttentionCall : public eng::Behaviour {
 public:
  float idleSeconds = 5;      // without a touch before the call starts
  eng::Ref<eng::Object> until;  // once this is active, the call is over for good
  eng::Ref<eng::Object> hand;   // a hint hand shown while it calls (may be left out)

  void EachFrame() override;

 private:
  void Calm();
  float idle_ = 0;
  bool calling_ = false;
};
