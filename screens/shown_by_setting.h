// Shows its target only while a grown-ups' setting is on (the camera button: "photos").
#pragma once
#include <string>

#include "platform/runtime/component.h"
#include "platform/runtime/ref.h"

class ShownBySetting : public eng::Behaviour {
 public:
  std::string key;
  eng::Ref<eng::Object> target;
  void BeforeFirstFrame() override { EachFrame(); }
  void EachFrame() override;
};
