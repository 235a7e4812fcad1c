// The play-time limit a grown-up sets in the grown-ups' corner (10, 20 or 30 minutes). When the
// time is up, the step the child is doing is let finish (nothing held, no tool at work), then a
// gentle rest picture comes over everything with a voice, and nothing opens until a grown-up
// passes the gate; that starts a new stretch of play. The time counts on the wall clock from
// when the limit was set or the last rest ended, so a restart of the game does not reset it;
// after a break of an hour a new stretch begins by itself.
#pragma once
#include <memory>

#include "platform/runtime/component.h"
#include "platform/runtime/ref.h"
#include "platform/services/resources.h"

class PlayTimeLimit : public eng::Behaviour {
 public:
  eng::Ref<eng::Object> board;                // the rest screen, inactive until the time is up
  std::shared_ptr<eng::SoundClip> restVoice;  // "Time for a rest!"

  static constexpr int kBreakSeconds = 3600;  // a break this long starts a new stretch of play

  void EachFrame() override;
  void OnGrownUpPressed();  // the rest screen's button: the gate, then play goes on
  bool resting() const { return resting_; }

 private:
  bool StepUnderWay();
  void Rest();
  void EndRest();
  bool resting_ = false;
  bool checkedStart_ = false;
};
