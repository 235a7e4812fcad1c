// Self-arranging containers and scrolling.
#pragma once
#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/ref.h"

namespace eng::ui {

// Lays its children out in cells of a set size, `maxPerLine` to a row (0: all in one row).
class Grid : public Component {
 public:
  float cellWidth = 200;
  float cellHeight = 200;
  int32_t maxPerLine = 0;
  bool hideInactive = false;
  bool centered = true;  // the block of cells is centred on the grid's own position

  // The children in the grid's order (hierarchy order; inactive ones left out when hideInactive).
  std::vector<Object*> GetChildList() const;
  void Reposition();
  void Start() override { Reposition(); }
};

// The other self-arranging container: a column/row layout by each child's widget size.
class Table : public Component {
 public:
  int32_t columns = 0;  // 0: one row
  Vec2 padding{10, 10};
  bool hideInactive = true;
  void Reposition();
  void Start() override { Reposition(); }
};

class ScrollView : public Component {
 public:
  bool horizontal = true;
  bool vertical = false;
  void Scroll(Vec2 uiDelta);
};

// Scrolls a scroll view when its object is dragged.
class DragScrollView : public Component {
 public:
  Ref<ScrollView> scrollView;
  void OnDrag(Vec2 screenDelta) override;
};

}  // namespace eng::ui
