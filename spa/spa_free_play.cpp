// Free play, once the six steps are done: every button brings its tool out again, in any order
// and as often as she likes. A tool played with keeps working as long as it is out (its layers
// and its sounds as in the steps) instead of closing when its layer is full, so nothing waits
// on her to finish it; the bottle pours a new drop each time, and the shower rinses the
// shampoo off too, so that there is always a next time. The way on ends the screen with all
// that is out and on her (the menus make a new spa screen for the next visit), so nothing
// can stay on her wherever the child stopped.
#include "platform/ui/tween.h"
#include "platform/ui/widgets.h"
#include "spa/managers.h"
#include "spa/spa_panel.h"
#include "spa/tool_controllers.h"
#include "spa/tool_helpers.h"
#include "spa/tool_tray.h"

namespace table = spa::table;

namespace {
constexpr eng::Color kWhite{1, 1, 1, 1};

// Out, full size and still of use: a bottle that has poured is not.
bool InPlay(eng::Object* tool) {
  if (!tool->activeInTree() || tool->localScale.x < 0.5f) return false;
  ToolController* c = spa::ControllerOf(tool);
  return !(c && c->tool().kind == table::Kind::kPour && c->Ended());
}
}  // namespace

void SpaPanel::BeginFreePlay() {
  freePlay_ = true;
  for (int step = 0; step < int(table::kStepCount); ++step)
    if (auto& b = ButtonOf(step); b)
      if (auto* sprite = b->FindComponent<eng::ui::SpriteWidget>()) sprite->SetColor(kWhite);
}

void SpaPanel::FreePress(int button) {
  // The button's tool is that of its last step (the shower's button: the shower).
  int step = -1;
  for (int i = 0; i < int(table::kStepCount); ++i)
    if (table::kSteps[i].button == button) step = i;
  if (step < 0) return;
  const table::Step& s = table::kSteps[step];
  spa::Cue(*s.pressCue ? s.pressCue : s.acceptCue);
  eng::Object* tool = ToolOf(step).get();
  if (!tool) return;
  if (!InPlay(tool)) {
    Renew(tool, true);
    if (ToolController* c = spa::ControllerOf(tool)) spa::Cue(c->tool().appearCue);
  }
  BringOut(ToolOf(step));
}

void SpaPanel::Renew(eng::Object* tool, bool keepsWorking) {
  if (!tool) return;
  for (auto* tween : tool->FindComponents<eng::ui::Tween>()) {
    tween->SetEnabled(false);
    tween->Rewind();  // a scene's tween plays again from its start
  }
  tool->localScale = {1, 1, 1};
  tool->localRotation = {0, 0, 0};
  eng::Vec3 home = tool->localPosition;
  if (ToolTray* tray = ToolTray::Of(tool); !tray || !tray->HomeOf(tool, home))
    for (auto& [t, at] : startPlaces_)
      if (t.get() == tool) home = at;
  tool->localPosition = home;
  // The bottle's cap is back on; the shower's water runs.
  ToolController* c = spa::ControllerOf(tool);
  if (!c) return;
  const table::Kind kind = c->tool().kind;
  if (kind == table::Kind::kPour)
    if (eng::Object* cap = spa::ChildAt(tool, 0))
      if (auto* picture = cap->FindComponent<eng::ui::TextureWidget>()) picture->SetEnabled(true);
  if (kind == table::Kind::kTwoPasses) {
    if (auto* game = spa::Game()) game->isFirstPassOfShowerDone = false;  // it washes as on its first pass
    if (eng::Object* water = spa::ChildAt(tool, 1)) water->SetActivation(true);
    if (auto* shower = dynamic_cast<TwoPassController*>(c)) shower->rinsesShampoo = true;
  }
  c->counter = 0;
  // Marked as ended, a tool goes on counting its strokes and never closes; the bottle and its
  // drop go through their pour and their rub again.
  c->stopOnTriggerEnter = keepsWorking && kind != table::Kind::kPour;
  if (c->handIndicator)
    if (auto* picture = c->handIndicator->FindComponent<eng::ui::TextureWidget>()) picture->SetEnabled(true);
}
