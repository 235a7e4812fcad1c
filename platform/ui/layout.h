// Self-arranging containers and scrolling.
#pragma once
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/object.h"
#include "platform/runtime/ref.h"

namespace eng::ui {

// Lays its children out in cells of a set size, `perRow` to a row (0: all in one row).
class Grid : public Component {
 public:
  float cellWidth = 200;
  float cellHeight = 200;
  int32_t perRow = 0;
  bool skipInactive = false;
  bool centered = true;  // the block of cells is centred on the grid's own position

  // The children in the grid's order (hierarchy order; inactive ones left out when skipInactive).
  std::vector<Object*> ArrangedChildren() const;
  void Arrange();
  void BeforeFirstFrame() override { Arrange(); }
};

// The other self-arranging container: a column/row layout by each child's widget size.
class Table : public Component {
 public:
  int32_t columns = 0;  // 0: one row
  Vec2 padding{10, 10};
  bool skipInactive = true;
  void Arrange();
  void BeforeFirstFrame() override { Arrange(); }
};

class Scroller : public Component {
 public:
  bool horizontal = true;
  bool vertical = false;
  void Scroll(Vec2 uiDelta);
};

// Scrolls a scroll view when its object is dragged.
class DragScroller : public Component {
 public:
  Ref<Scroller> scrollView;
  void OnDragMove(Vec2 screenDelta) override;
};

}  // namespace eng::ui
