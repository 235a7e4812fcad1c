// Where the spa's tools lie when nobody holds them. Each has a place of its own (where the scene
// puts it), and no tool may lie so that it hides another: a child grabs what she sees, and a
// tool buried under others cannot be had. A tool brought out (or back, like the shower for its
// second pass) lies on top at its place, and any tool left there goes back to its own; a tool
// let go over another does not bury it: the one that was not at its own place goes back to it.
#pragma once
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/math.h"
#include "platform/runtime/object.h"
#include "platform/runtime/ref.h"

class ToolTray : public eng::Behaviour {
 public:
  std::vector<eng::Ref<eng::Object>> tools;  // the tools, children of this object
  float flySeconds = 0.3f;                    // a tool going back to its place

  void BeforeFirstFrame() override;
  // The screen brought `tool` out: on top, and its place cleared.
  void BroughtOut(eng::Object* tool);
  // A tool was let go (bound to each tool's release).
  void OnToolReleased(eng::Object* tool);
  // Where the tool lies when nobody holds it; false for a tool not in the tray.
  bool HomeOf(const eng::Object* tool, eng::Vec3& home);

  // The tray of a tool: its parent's, or none.
  static ToolTray* Of(eng::Object* tool);

 private:
  struct Place {
    eng::Ref<eng::Object> tool;
    eng::Vec3 home;
  };
  Place* PlaceOf(const eng::Object* tool);
  // Out, seen and lying still: not held, not flying, not shrunk away.
  bool Lying(const eng::Object* tool) const;
  bool AtHome(const Place& p) const;
  bool Hides(const eng::Object* a, const eng::Object* b) const;
  void SendHome(Place& p);
  void ClearHome(Place& mine);
  std::vector<Place> places_;
  bool known_ = false;
};
