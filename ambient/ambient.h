// Small looping decorations that keep the screens alive without any input: blinking eyes, a
// hint hand, bobbing and rocking decorations, drifting clouds. Each step does its visible change
// and schedules the next step by name; the tweens' own scene settings shape the movement.
#pragma once
#include "platform/runtime/component.h"
#include "platform/runtime/object.h"
#include "platform/runtime/ref.h"

// Shows the closed-eyes picture for 0.2 s every 2.7 s, the first time blinkTime after start.
class BlinkAction : public eng::Behaviour {
 public:
  eng::Ref<eng::Object> blinkEye;
  float blinkTime = 0.5f;

  void BeforeFirstFrame() override;
  void showBlinkImage();

 private:
  friend void RegisterAmbientClasses();
  void hideBlinkImage();
};

// Moves a hint hand back and forth with its position tween; stops for good once hidden.
class HandIndicator : public eng::Behaviour {
 public:
  eng::Ref<eng::Object> handIndicator;
  float interval = 0.5f;  // seconds each way (a longer way, from a tool to the girl, takes longer)

  void BeforeFirstFrame() override;
  // Starts the back-and-forth again, on its way out first (a hand shown anew goes at once); the
  // first frame then starts no second one.
  void Restart();
  void EachFrame() override;
  void OnDeactivated() override;
  void PlayReverseTween();
  void PlayForwardTween();
};

// Plays its own object's position tween back and forth, one play every INTERVAL seconds.
class TweenJumpContinous : public eng::Behaviour {
 public:
  float INTERVAL = 0.5f;

  void BeforeFirstFrame() override;
  void PlayReverseTween();
  void PlaForwardTween();
};

// The same with its own object's rotation tween, when the object has one.
class TweenRotationContinous : public eng::Behaviour {
 public:
  float INTERVAL = 0.5f;

  void BeforeFirstFrame() override;
  void PlayReverseTween();
  void PlaForwardTween();
};

// Two clouds that drift along their paths and back, mirrored on the way back, every 20 s.
class CloudMovementGimic : public eng::Behaviour {
 public:
  static constexpr float MOVEMENT_INTERVAL = 20;
  eng::Ref<eng::Object> cloud_1;
  eng::Ref<eng::Object> cloud_2;

  void PlayReverseMovement();
  void PlayForwardMovement();
};

// Plays a given object's scale tween in reverse once, on request of the scene.
class TweenWaves : public eng::Behaviour {
 public:
  void StartReverseTween(eng::Object* target);
};

// Kept for scenes that name it; it does nothing.
class SetRenderQueue : public eng::Behaviour {
 public:
  void OnCreated() override {}
  void EachFrame() override {}
  void OnDestroyed() override {}
};

// Asks for the calm pace every frame while its object is active: on a screen where, left alone,
// only slow decorations move (a sway step is under a pixel a frame), fewer frames show them as
// well. A touch still brings the full pace back at once.
class CalmPace : public eng::Behaviour {
 public:
  void EachFrame() override;
};

// Editor hint for a float field's range; no effect while the game runs.
struct MinMaxRangeAttribute {
  float minLimit;
  float maxLimit;
  MinMaxRangeAttribute(float minLimit, float maxLimit) : minLimit(minLimit), maxLimit(maxLimit) {}
};

