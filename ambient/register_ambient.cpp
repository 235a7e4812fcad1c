// The decoration classes that scene files name, with the steps their delayed calls name.
#include "ambient/ambient.h"
#include "platform/runtime/registry.h"

// Ties names to members: a field's name lets a scene file set it, and a method's name lets a
// delayed call reach it. Each method string has to match, letter for letter, the one passed to
// CallLater in ambient.cpp, including "PlaForwardTween"; changing one side alone breaks that loop.
// BlinkAction declares this function a friend because hideBlinkImage is private.
void RegisterAmbientClasses() {
  auto& r = eng::Registry::Get();
  r.Add<BlinkAction>("BlinkAction")
      .field(SCENE_FIELD(BlinkAction, blinkEye))
      .field(SCENE_FIELD(BlinkAction, blinkTime))
      .method("showBlinkImage", &BlinkAction::showBlinkImage)
      .method("hideBlinkImage", &BlinkAction::hideBlinkImage);
  r.Add<HandIndicator>("HandIndicator")
      .field(SCENE_FIELD(HandIndicator, handIndicator))
      .field(SCENE_FIELD(HandIndicator, interval))
      .method("PlayReverseTween", &HandIndicator::PlayReverseTween)
      .method("PlayForwardTween", &HandIndicator::PlayForwardTween);
  r.Add<TweenJumpContinous>("TweenJumpContinous")
      .field(SCENE_FIELD(TweenJumpContinous, INTERVAL))
      .method("PlayReverseTween", &TweenJumpContinous::PlayReverseTween)
      .method("PlaForwardTween", &TweenJumpContinous::PlaForwardTween);
  r.Add<TweenRotationContinous>("TweenRotationContinous")
      .field(SCENE_FIELD(TweenRotationContinous, INTERVAL))
      .method("PlayReverseTween", &TweenRotationContinous::PlayReverseTween)
      .method("PlaForwardTween", &TweenRotationContinous::PlaForwardTween);
  // Unlike the looping classes above, this one has no BeforeFirstFrame, so its loop begins only
  // when one of these two methods is called from outside. MOVEMENT_INTERVAL is a compile-time
  // constant and therefore no scene field.
  r.Add<CloudMovementGimic>("CloudMovementGimic")
      .field(SCENE_FIELD(CloudMovementGimic, cloud_1))
      .field(SCENE_FIELD(CloudMovementGimic, cloud_2))
      .method("PlayReverseMovement", &CloudMovementGimic::PlayReverseMovement)
      .method("PlayForwardMovement", &CloudMovementGimic::PlayForwardMovement);
  r.Add<TweenWaves>("TweenWaves").method("StartReverseTween", &TweenWaves::StartReverseTween);
  r.Add<SetRenderQueue>("SetRenderQueue");
  r.Add<CalmPace>("CalmPace");
}
