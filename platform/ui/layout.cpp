/*
 * Places a container's children by writing the x and y of their localPosition, and turns a drag
 * into movement of a scrolled object. Both layouts walk the children in order and leave z alone:
 * Grid uses fixed cells, while Table moves a running pen by each child's widget size. A drag goes
 * from DragScroller to its Scroller, which drops the axes that are switched off.
 */
#include "platform/ui/layout.h"

#include <algorithm>
#include <cmath>

#include "platform/contacts/event_camera.h"
#include "platform/runtime/world.h"
#include "platform/ui/widgets.h"

namespace eng::ui {

std::vector<Object*> Grid::ArrangedChildren() const {
  std::vector<Object*> out;
  for (auto& ch : object()->children())
    if (!skipInactive || ch->activeFlag()) out.push_back(ch.get());
  return out;
}

void Grid::Arrange() {
  auto list = ArrangedChildren();
  size_t n = list.size();
  if (n == 0) return;
  size_t perLine = perRow > 0 ? size_t(perRow) : n;
  size_t cols = std::min(perLine, n);
  size_t rows = (n + perLine - 1) / perLine;
  // Five children, three to a row, in 200-unit cells give ox = -200 and oy = 100, so the fifth
  // lands at (0, -100). A short last row still starts at the left column.
  float ox = centered ? -0.5f * float(cols - 1) * cellWidth : 0;
  float oy = centered ? 0.5f * float(rows - 1) * cellHeight : 0;
  for (size_t i = 0; i < n; ++i) {
    float x = ox + float(i % perLine) * cellWidth;
    float y = oy - float(i / perLine) * cellHeight;
    list[i]->localPosition = {x, y, list[i]->localPosition.z};
  }
}

void Table::Arrange() {
  std::vector<Object*> list;
  for (auto& ch : object()->children())
    if (!skipInactive || ch->activeFlag()) list.push_back(ch.get());
  size_t perLine = columns > 0 ? size_t(columns) : std::max<size_t>(list.size(), 1);
  float x = 0, y = 0, rowHeight = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    if (i > 0 && i % perLine == 0) {
      x = 0;
      y -= rowHeight + padding.y;
      rowHeight = 0;
    }
    Vec2 sz{0, 0};
    // A child with no widget counts as zero size, yet still takes up a column and its padding.
    if (auto* w = list[i]->FindComponent<Widget>()) sz = w->size;
    list[i]->localPosition = {x + sz.x * 0.5f, y - sz.y * 0.5f, list[i]->localPosition.z};
    x += sz.x + padding.x;
    rowHeight = std::max(rowHeight, sz.y);
  }
}

void Scroller::Scroll(Vec2 d) {
  Vec3& p = object()->localPosition;
  if (horizontal) p.x += d.x;
  if (vertical) p.y += d.y;
}

void DragScroller::OnDragMove(Vec2 screenDelta) {
  if (!scrollView) return;
  // The drag comes in screen pixels but localPosition is in UI units, so the delta is scaled first
  // to keep the content under the pointer.
  float adj = EventCamera::Of(world()).UnitsPerPixel(world());
  scrollView->Scroll(screenDelta * adj);
}

}  // namespace eng::ui
