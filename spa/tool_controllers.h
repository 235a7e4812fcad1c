// The contact controllers that sit on the spa tools. A tool dragged over the character meets
// its contact zones; each controller counts the strokes over the zone of its own tag, fades
// the picture layers, grows the shared progress bar and, once the treatment is done, sends
// the bar and the tool away. The spa screen is told by the scene (the tools' tween ends).
// What tells the tools apart (their zone, their sounds, their step) is their row of the spa's
// table (spa/spa_steps_table.h).
#pragma once
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/object.h"
#include "platform/runtime/ref.h"
#include "platform/runtime/registry.h"
#include "platform/contacts/physics.h"
#include "spa/spa_steps_table.h"

// What every tool has: its hint hand, the bar's fill, whether its treatment is over, and how
// far it got. Each kind of tool is one class below; the scene's class names (the table's
// `controller`) each make one of them bound to its own row (spa/register_spa.cpp).
class ToolController : public eng::Behaviour {
 public:
  eng::Ref<eng::Object> handIndicator;
  eng::Ref<eng::Object> pbFill;
  bool stopOnTriggerEnter = false;
  float counter = 0;

  // Its cue as it comes out.
  void BeforeFirstFrame() override;
  void HideIndicator();
  void ActivateIndicator();

  // The tool's row of the table.
  const spa::table::Tool& tool() const { return *tool_; }
  // Whether the treatment has ended by itself.
  bool Ended() const { return stopOnTriggerEnter; }

 protected:
  explicit ToolController(const spa::table::Tool& row) : tool_(&row) {}
  void LogContact(eng::ContactShape& other) const;
  // The tool's rubbing cue, when the table says it is heard at `when`.
  void RubCue(spa::table::CueWhen when) const;
  // The end of a treatment: mark it, show the bar full (or empty), hide the hint hand's
  // picture and close the tool a moment later.
  void Complete(float fillHeight);

 private:
  const spa::table::Tool* tool_;
};

// Soap, face-mask brush and shampoo drop: every entry into a zone of its tag is one stroke; it
// raises the zone layer and the bar by one step, until the layer is full. Done, it closes (a
// tool that fades out, the drop, fades instead and then goes).
class RubbingController : public ToolController {
 public:
  explicit RubbingController(const spa::table::Tool& row) : ToolController(row) {}
  void OnContact(eng::ContactShape& other) override;
  void PlayReverseTween();
  void DeactivateShampooDrop();
};

// Towel: wiped over the shower's zone; it fades the face mask out.
class WipingController : public ToolController {
 public:
  explicit WipingController(const spa::table::Tool& row) : ToolController(row) {}
  eng::Ref<eng::Object> maskPanel;
  float VALUE = 0.15f;  // one stroke
  std::vector<eng::Binding> onStroke;  // called on every counted stroke

  void OnContact(eng::ContactShape& other) override;
  void PlayReverseTween();
};

// Shower: a first pass rubbed over "shower_collider" washes the soap off; after the shampoo
// one more touch starts the second pass, which then runs by itself and ends the spa.
class TwoPassController : public ToolController {
 public:
  explicit TwoPassController(const spa::table::Tool& row) : ToolController(row) {}
  eng::Ref<eng::Object> facePanel;
  eng::Ref<eng::Object> rightArrow;
  // stopOnTriggerEnter: the first pass has completed.
  bool isSecondTimeShowerDone = false;  // the second pass has begun
  eng::Ref<eng::Object> buttonBg;
  eng::Ref<eng::Object> shampooOnHead;
  // In free play the water also rinses the shampoo off (the screen sets it).
  bool rinsesShampoo = false;

  void OnContact(eng::ContactShape& other) override;
  void PlayReverseTween();
  void FirstPassDone();
  void RemoveShower();
};

// Shampoo bottle: the first touch of "shampoo_collider" starts the pour.
class PouringController : public ToolController {
 public:
  explicit PouringController(const spa::table::Tool& row) : ToolController(row) {}
  // stopOnTriggerEnter: the pour has begun; counter is unused by the bottle.

  void OnContact(eng::ContactShape& other) override;
  void PlayReverseTween();
};

namespace spa {
// The controller on a tool, or none.
ToolController* ControllerOf(eng::Object* tool);
}  // namespace spa
