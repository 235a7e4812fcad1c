/*
 * Flattens the object tree into the list of things to draw. Walk goes depth first from each root,
 * carrying matrix, alpha and panel down, and emits one keyed item per running widget that has
 * something to show. BuildDrawList then sorts by those keys and strips them off. Label text and
 * sizes are capped on the way, so backends receive bounded values.
 */
#include "platform/ui/draw_list.h"

#include <algorithm>

#include "platform/runtime/object.h"
#include "platform/runtime/world.h"
#include "platform/ui/widgets.h"

namespace eng::ui {

namespace {
// Sort keys, compared in the order declared. panelOrder keeps two panels of equal depth apart, so
// their widgets do not interleave.
struct Keyed {
  int32_t panelDepth;
  int panelOrder;
  int32_t depth;
  int order;
  DrawItem item;
};

// Alpha and panel values are passed by value, so a panel affects its own subtree and not its
// siblings. `counter` is shared by the whole walk and numbers objects in visiting order.
void Walk(const Object& o, const Affine2& parentMatrix, float alpha, int32_t panelDepth, int panelOrder, int& counter,
          std::vector<Keyed>& out) {
  // Returning here drops the children too.
  if (!o.activeFlag() || o.destroyed()) return;
  Affine2 m = parentMatrix * o.LocalMatrix();
  int myOrder = counter++;
  if (auto* p = o.FindComponent<Panel>(); p && p->isRunning()) {
    // Nested panels multiply alpha (0.5 inside 0.5 gives 0.25), but the inner depth replaces the
    // outer: a panel of depth 5 inside one of depth 10 sorts at 5.
    alpha *= p->alpha();
    panelDepth = p->depth;
    panelOrder = myOrder;
  }
  for (auto& c : o.components()) {
    auto* w = dynamic_cast<const Widget*>(c.get());
    if (!w || !w->isRunning()) continue;
    DrawItem d;
    d.texture = w->texture();
    if (auto* label = dynamic_cast<const Label*>(w)) {
      d.text = CapLabelText(o.world().texts.Get(label->text));
      // As Label::OnCreated caps them, for sizes set later.
      d.fontSize = std::clamp(label->fontSize, 0.0f, Label::kMaxFontSize);
      d.outlineColor = label->outlineColor;
      d.outlineWidth = std::clamp(label->outlineWidth, 0.0f, Label::kMaxOutlineWidth);
    }
    if (!d.texture && d.text.empty()) continue;
    d.transform = m;
    d.size = w->size;
    d.pivot = w->pivot;
    d.color = w->color;
    d.color.a *= alpha;
    d.object = &o;
    out.push_back({panelDepth, panelOrder, w->depth, myOrder, std::move(d)});
  }
  for (auto& ch : o.children()) Walk(*ch, m, alpha, panelDepth, panelOrder, counter, out);
}
}  // namespace

// The tenth newline ends the text and is itself cut, leaving ten lines. If the byte limit falls
// inside a character, the whole character goes: with one at bytes 998 to 1000, the cut moves from
// 1000 back to 998.
std::string CapLabelText(const std::string& text) {
  size_t end = std::min(text.size(), kMaxLabelBytes);
  size_t lines = 1;
  for (size_t i = 0; i < end; ++i)
    if (text[i] == '\n' && ++lines > kMaxLabelLines) {
      end = i;
      break;
    }
  // Not inside a UTF-8 sequence: back up over continuation bytes to the start of a character.
  if (end < text.size())
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xc0) == 0x80) --end;
  return end == text.size() ? text : text.substr(0, end);
}

std::vector<DrawItem> BuildDrawList(const World& world) {
  std::vector<Keyed> keyed;
  int counter = 0;
  // Order -1 puts widgets outside any panel before those of panels at depth 0.
  for (auto& r : world.roots()) Walk(*r, Affine2{}, 1.0f, 0, -1, counter, keyed);
  // Sort small indices, not the items; most frames are already in order, which the check skips.
  std::vector<uint32_t> order(keyed.size());
  for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  auto before = [&](uint32_t ia, uint32_t ib) {
    const Keyed& a = keyed[ia];
    const Keyed& b = keyed[ib];
    if (a.panelDepth != b.panelDepth) return a.panelDepth < b.panelDepth;
    if (a.panelOrder != b.panelOrder) return a.panelOrder < b.panelOrder;
    if (a.depth != b.depth) return a.depth < b.depth;
    return a.order < b.order;
  };
  if (!std::is_sorted(order.begin(), order.end(), before)) std::sort(order.begin(), order.end(), before);
  std::vector<DrawItem> out;
  out.reserve(keyed.size());
  // Each index occurs once, so moving the items out is fine; `keyed` is not read afterwards.
  for (uint32_t i : order) out.push_back(std::move(keyed[i].item));
  return out;
}

}  // namespace eng::ui
