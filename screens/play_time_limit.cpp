/*
 * Measures the present stretch of play each frame, from the start time kept in PlaySettings, and
 * turns to rest once the limit is reached and no step is under way. Rest and EndRest are a pair:
 * what one switches on (the flag, the board, the hold on the back key) the other takes back. The
 * way from one to the other leads through OnGrownUpPressed and the gate's callback.
 */
#include "screens/play_time_limit.h"

#include "core/play_settings.h"
#include "dragdrop/ui_drag_drop_item_custom.h"
#include "platform/contract/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/world.h"
#include "platform/services/audio.h"
#include "screens/grown_up_gate.h"
#include "screens/managers.h"
#include "spa/tap_to_apply.h"

bool PlayTimeLimit::StepUnderWay() {
  if (!UIDragDropItemCustom::draggedItems(world()).empty()) return true;
  for (TapToApply* applier : world().FindAllOf<TapToApply>())
    if (applier->working()) return true;
  return false;
}

void PlayTimeLimit::EachFrame() {
  // Tested before the settings are read, so setting the limit to 0 during a rest does not end it.
  if (resting_) {
    world().input.TakeBackKey(weak_from_this());  // the back key opens nothing either
    return;
  }
  PlaySettings& settings = PlaySettings::Of(world());
  if (settings.playLimitMinutes == 0) return;
  const int64_t now = world().app().Now();
  const int64_t limit = int64_t{settings.playLimitMinutes} * 60;
  // At the start of a run: a stretch that ended more than a break ago, or a clock that went
  // back, begins anew; otherwise it goes on counting, and may be over already.
  if (!checkedStart_) {
    checkedStart_ = true;
    // With a limit of 20 minutes (1200 s), a start 4800 s ago or more begins anew; one 1500 s ago
    // is kept, and the rest is due at once.
    const int64_t since = now - settings.playStartedAt;
    if (settings.playStartedAt == 0 || since < 0 || since >= limit + kBreakSeconds)
      PlaySettings::Change(world(), PlaySettings::kPlayStarted, static_cast<int32_t>(now));
  }
  if (now - settings.playStartedAt < limit || StepUnderWay()) return;
  Rest();
}

void PlayTimeLimit::Rest() {
  resting_ = true;
  if (board) board->SetActivation(true);
  world().input.KeepBackKey(weak_from_this());
  eng::Log::Info("Time for a rest");
  if (auto* sound = screens::Sound())
    if (auto* source = sound->sceneObject().FindComponent<eng::SoundSource>(); source && restVoice)
      source->PlayOnce(restVoice, PlaySettings::Gain(PlaySettings::Of(world()).voicesVolume));
}

void PlayTimeLimit::OnGrownUpPressed() {
  if (!resting_) return;
  // The gate runs the callback later, so it holds a Ref and asks it again then, instead of keeping
  // a bare this.
  eng::Ref<PlayTimeLimit> self(this);
  GrownUpGate::AskThen(world(), [self] {
    if (auto* limit = self.get()) limit->EndRest();
  });
}

void PlayTimeLimit::EndRest() {
  resting_ = false;
  if (board) board->SetActivation(false);
  world().input.LetBackKeyGo(weak_from_this());
  // Without a new start the next frame would find the old stretch still over and rest again.
  PlaySettings::Change(world(), PlaySettings::kPlayStarted, static_cast<int32_t>(world().app().Now()));
  eng::Log::Info("Rest over: a grown-up let play go on");
}
