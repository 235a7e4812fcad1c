// A button that opens a store page is shown only where there are store pages to open (not in
// a web browser, where the game is a page and has no store entry).
#pragma once
#include "platform/runtime/component.h"

class StoreLink : public eng::Behaviour {
 public:
  void BeforeFirstFrame() override;
};
