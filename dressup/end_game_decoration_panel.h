// The framed picture at the end of the game: shown by the dress-up screen's Next button; its one
// button starts again at the character selection. A plain behaviour, not a menu.
#pragma once
#include "platform/runtime/component.h"
#include "platform/runtime/ref.h"

class EndGameDecorationPanel : public eng::Behaviour {
 public:
  eng::Ref<eng::Object> navigationArrows;  // hidden when the panel comes up
  eng::Ref<eng::Object> frame;             // texture widget + alpha tween: faded in

  static constexpr float kAdsDelay = 1.0f;

  void BeforeFirstFrame() override;
  void OnEatButtonClicked();
  void AdsDelayCallback() {}
};
