// The classes that let every child play and a grown-up set the game: one-switch play, the
// grown-ups' corner, the rest after the play time.
#include "platform/registry.h"
#include "screens/grown_ups_corner.h"
#include "screens/play_time_limit.h"
#include "screens/shown_by_setting.h"
#include "screens/switch_scan.h"
#include "screens/turn_me.h"

// Each Add enters a class under the quoted name, and the calls chained to it name the members that
// can be reached by text. A member renamed in its class must keep its old text here, or the scenes
// that use it must change too.
void RegisterAccessClasses() {
  auto& r = eng::Registry::Get();
  r.Add<SwitchScan>("SwitchScan")
      .field(SCENE_FIELD(SwitchScan, highlight))
      .field(SCENE_FIELD(SwitchScan, ringSize))
      .field(SCENE_FIELD(SwitchScan, ringMargin));
  // Both fields are needed for an effect: key says which setting is read, target which object
  // follows it.
  r.Add<ShownBySetting>("ShownBySetting")
      .field(SCENE_FIELD(ShownBySetting, key))
      .field(SCENE_FIELD(ShownBySetting, target));
  // Rest and EndRest are left out because the class calls them itself.
  r.Add<PlayTimeLimit>("PlayTimeLimit")
      .field(SCENE_FIELD(PlayTimeLimit, board))
      .field(SCENE_FIELD(PlayTimeLimit, restVoice))
      .method("OnGrownUpPressed", &PlayTimeLimit::OnGrownUpPressed);
  r.Add<TurnMe>("TurnMe").field(SCENE_FIELD(TurnMe, board)).field(SCENE_FIELD(TurnMe, tallness));
  r.Add<CornerSetting>("CornerSetting").field(SCENE_FIELD(CornerSetting, key));
  r.Add<GrownUpsCorner>("GrownUpsCorner")
      .field(SCENE_FIELD(GrownUpsCorner, board))
      .field(SCENE_FIELD(GrownUpsCorner, privacyUrl))
      .method("AskToOpen", &GrownUpsCorner::AskToOpen)
      .method("OnSettingPressed", &GrownUpsCorner::OnSettingPressed)
      .method("OnPrivacyPressed", &GrownUpsCorner::OnPrivacyPressed)
      .method("OnCloseButtonClicked", &GrownUpsCorner::OnCloseButtonClicked);
}
