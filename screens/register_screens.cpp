// The screens' classes as scene files name them, with every field the scenes set and every
// method that a button, a tween end or a delayed call reaches by name.
#include "core/content_tables.h"
#include "platform/runtime/registry.h"
#include "screens/character_selection_panel.h"
#include "screens/feedback_panel.h"
#include "screens/grown_up_gate.h"
#include "screens/grown_ups_corner.h"
#include "screens/main_menu_panel.h"
#include "screens/menus.h"
#include "screens/play_time_limit.h"
#include "screens/popup_panel.h"
#include "screens/quit_panel.h"
#include "screens/shown_by_setting.h"
#include "screens/store_link.h"
#include "screens/switch_scan.h"
#include "screens/touch_shield.h"
#include "screens/turn_me.h"

namespace {

// The classes that let every child play and a grown-up set the game: one-switch play, the
// grown-ups' corner, the rest after the play time.
void RegisterAccessClasses() {
  auto& r = eng::Registry::Get();
  // Only fields are listed, as EachFrame drives the whole scan. Show divides by ringSize to scale
  // the ring, so neither side of it may be set to zero in a scene.
  r.Add<SwitchScan>("SwitchScan")
      .field(SCENE_FIELD(SwitchScan, highlight))
      .field(SCENE_FIELD(SwitchScan, ringSize))
      .field(SCENE_FIELD(SwitchScan, ringMargin));
  r.Add<ShownBySetting>("ShownBySetting")
      .field(SCENE_FIELD(ShownBySetting, key))
      .field(SCENE_FIELD(ShownBySetting, target));
  // The minutes are not a field here: they are read from PlaySettings each frame, and the length
  // of a break is a constant of the class.
  r.Add<PlayTimeLimit>("PlayTimeLimit")
      .field(SCENE_FIELD(PlayTimeLimit, board))
      .field(SCENE_FIELD(PlayTimeLimit, restVoice))
      .method("OnGrownUpPressed", &PlayTimeLimit::OnGrownUpPressed);
  // tallness is a ratio of height to width: at 1.1, a window 1000 pixels wide counts as upright
  // only when it is more than 1100 high.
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

}  // namespace

// Fills the one registry with the screens' classes. The quoted names are a contract with the
// scenes and with CallLater, which gets its step as text: renaming a method in C++ alone compiles,
// but a changed text here no longer matches its callers.
void RegisterScreensClasses() {
  auto& r = eng::Registry::Get();

  // Has nothing to set: at its first frame it asks the app whether store pages can be opened.
  r.Add<StoreLink>("StoreLink");

  // The second type given to Add is the base class, as with QuitPanel and PopupPanel further down,
  // which derive from BaseMenuVellin.
  r.Add<MainMenuPanel, BaseMenuVellin>("MainMenuPanel")
      .field(SCENE_FIELD(MainMenuPanel, gdprPopup))
      .field(SCENE_FIELD(MainMenuPanel, privacyPolicyUrl))
      .field(SCENE_FIELD(MainMenuPanel, playButton))
      .method("OnPlayButtonClicked", &MainMenuPanel::OnPlayButtonClicked)
      .method("OnFeedbackButtonClicked", &MainMenuPanel::OnFeedbackButtonClicked)
      .method("PolicyClicked", &MainMenuPanel::PolicyClicked)
      .method("onOkayClicked", &MainMenuPanel::onOkayClicked)
      .method("OnDailyBonusButtonClicked", &MainMenuPanel::OnDailyBonusButtonClicked)
      .method("OnStoreButtonClicked", &MainMenuPanel::OnStoreButtonClicked)
      .method("OnMoreFunButtonClicked", &MainMenuPanel::OnMoreFunButtonClicked)
      .method("OnPrivacyPolicyButtonClicked", &MainMenuPanel::OnPrivacyPolicyButtonClicked);

  // The builder is kept in a variable because the number of handlers depends on the content table,
  // so they cannot all be written as one chain.
  auto choice = r.Add<CharacterSelectionPanel, BaseMenuVellin>("CharacterSelectionPanel");
  // Each girl gets a handler under the name in her choose entry, and all of them end in Choose
  // with her key. The lambda owns a copy of the key as a string, since it runs long after this
  // loop. A girl added to the table needs no new line here.
  for (const content::Girl& girl : content::Girls())
    choice.methodCalling(girl.choose, [key = std::string(girl.key)](CharacterSelectionPanel& p) { p.Choose(key); });
  choice.method("OnNextButtonPressed", &CharacterSelectionPanel::OnNextButtonPressed)
      .method("OnBackButtonPressed", &CharacterSelectionPanel::OnBackButtonPressed)
      .method("AdsDelayCallback", &CharacterSelectionPanel::AdsDelayCallback);

  r.Add<Menus>("Menus")
      .field(SCENE_FIELD(Menus, flag))
      .field(SCENE_FIELD(Menus, buttons))
      .field(SCENE_FIELD(Menus, isSoundEnabled))
      .method("OnMenuButtonPressed", &Menus::OnMenuButtonPressed)
      .method("OnHomeButtonPressed", &Menus::OnHomeButtonPressed)
      .method("OnSoundButtonPressed", &Menus::OnSoundButtonPressed)
      .method("OnReplayButtonPressed", &Menus::OnReplayButtonPressed);

  // PopQuitPanel belongs to no button: OnNoButtonClicked asks for it by this name through
  // CallLater, one second after the press.
  r.Add<QuitPanel, BaseMenuVellin>("QuitPanel")
      .method("OnYesButtonClicked", &QuitPanel::OnYesButtonClicked)
      .method("OnNoButtonClicked", &QuitPanel::OnNoButtonClicked)
      .method("PopQuitPanel", &QuitPanel::PopQuitPanel);

  r.Add<FeedbackPanel, BaseMenuVellin>("FeedbackPanel")
      .field(SCENE_FIELD(FeedbackPanel, AndroidBundleID))
      .field(SCENE_FIELD(FeedbackPanel, IOSBundleID))
      .field(SCENE_FIELD(FeedbackPanel, WP8AppID))
      .method("OnYesButtonClicked", &FeedbackPanel::OnYesButtonClicked)
      .method("OnNoButtonClicked", &FeedbackPanel::OnNoButtonClicked)
      .method("OnLaterButtonClicked", &FeedbackPanel::OnLaterButtonClicked)
      .method("PopFeedback", &FeedbackPanel::PopFeedback);

  // OnActivated hands the name Lift to CallLater, with seconds as the wait. If the name did not
  // match, a shield raised by a tap would stay up and go on swallowing presses.
  r.Add<TouchShield>("TouchShield")
      .field(SCENE_FIELD(TouchShield, shield))
      .field(SCENE_FIELD(TouchShield, seconds))
      .method("Lift", &TouchShield::Lift);

  // SwitchPanel and SetActiveFalse are the texts that the Yes and No handlers pass to
  // BeginClosing. Should such a step not run, isClosing would stay set and both buttons would be
  // ignored until the popup is activated again.
  r.Add<PopupPanel, BaseMenuVellin>("PopupPanel")
      .field(SCENE_FIELD(PopupPanel, gamePlayPanel))
      .method("OnYesButtonClicked", &PopupPanel::OnYesButtonClicked)
      .method("OnNoButtonClicked", &PopupPanel::OnNoButtonClicked)
      .method("SwitchPanel", &PopupPanel::SwitchPanel)
      .method("SetActiveFalse", &PopupPanel::SetActiveFalse);

  // AskThen is not named here, as code such as PlayTimeLimit calls it directly as a static
  // function.
  r.Add<GrownUpGate>("GrownUpGate")
      .field(SCENE_FIELD(GrownUpGate, board))
      .field(SCENE_FIELD(GrownUpGate, card))
      .field(SCENE_FIELD(GrownUpGate, taskLabel))
      .field(SCENE_FIELD(GrownUpGate, keys))
      .field(SCENE_FIELD(GrownUpGate, askVoice))
      .method("OnKeyPressed", &GrownUpGate::OnKeyPressed)
      .method("OnCloseButtonClicked", &GrownUpGate::OnCloseButtonClicked)
      .method("ShrinkAway", &GrownUpGate::ShrinkAway)
      .method("CloseBoard", &GrownUpGate::CloseBoard);
  // The helper above is reached only through this call; without it this file would not register
  // the access classes.
  RegisterAccessClasses();
}
