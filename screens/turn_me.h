// Held upright, the 16:9 game would be a thin band across a tall screen: a friendly picture asks
// to turn the tablet or phone on its side, and takes every touch until it is.
#pragma once
#include "platform/runtime/component.h"
#include "platform/runtime/ref.h"

class TurnMe : public eng::Behaviour {
 public:
  eng::Ref<eng::Object> board;  // the picture, over everything
  float tallness = 1.1f;        // a window this much taller than wide is held upright

  void EachFrame() override;
};
