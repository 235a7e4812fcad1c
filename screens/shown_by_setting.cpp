/*
 * Before the first frame and on each one after, matches the target's active flag to whether the
 * setting is non-zero.
 */
#include "screens/shown_by_setting.h"

#include "core/play_settings.h"
#include "platform/runtime/object.h"
#include "platform/runtime/world.h"

void ShownBySetting::EachFrame() {
  eng::Object* t = target.get();
  if (!t) return;
  bool on = PlaySettings::Of(world()).Get(key) != 0;
  // Acts only on a difference, so a steady setting causes no repeated activation.
  if (t->activeFlag() != on) t->SetActivation(on);
}
