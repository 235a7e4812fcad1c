// The classes that let every child play and a grown-up set the game: one-switch play, the
// grown-ups' corner, the rest after the play time.
#include "platform/registry.h"
#include "screens/switch_scan.h"

void RegisterAccessClasses() {
  auto& r = eng::Registry::Get();
  r.Add<SwitchScan>("SwitchScan")
      .field(SCENE_FIELD(SwitchScan, highlight))
      .field(SCENE_FIELD(SwitchScan, ringSize))
      .field(SCENE_FIELD(SwitchScan, ringMargin));
}
