// Tweens: position, scale, rotation and alpha animations set in scene data. A tween runs while
// it is enabled (enabling starts it), from where its factor stands toward its end in its
// current direction; a style Once tween disables itself at the end and calls whenFinished.
#pragma once
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/math.h"
#include "platform/runtime/object.h"
#include "platform/runtime/registry.h"

namespace eng::ui {

enum class TweenRepeat : int32_t { Once = 0, Loop = 1, BackAndForth = 2 };
enum class EasingCurve : int32_t { Linear = 0, EaseIn = 1, EaseOut = 2, EaseInOut = 3, BounceOut = 4, BackOut = 5 };

class Tween : public Component {
 public:
  float duration = 1;
  float delay = 0;
  TweenRepeat style = TweenRepeat::Once;
  EasingCurve easing = EasingCurve::Linear;
  bool onRealClock = false;
  // Under calm motion this tween (a panel's grow-in) is at its end at once.
  bool calmJump = false;
  std::vector<Binding> whenFinished;

  float progress() const { return factor_; }
  bool playingForward() const { return rate() >= 0; }
  void RunForward() { Play(true); }
  void RunBackward() { Play(false); }
  // Plays toward the end (forward) or the start from where the tween stands.
  void Play(bool forward);
  // Jumps to the start of the current direction without playing.
  void Rewind();
  // Shows the tween at factor f (0 start .. 1 end).
  void ShowAt(float f, bool finished);
  // Advances by dt seconds (the tween system calls it each frame).
  void Advance(float dt);

  void OnActivated() override;
  void OnDeactivated() override;

 protected:
  virtual void ApplyProgress(float easedFactor, bool finished) = 0;
  // Shared by the Begin functions: the object's tween of kind T (added when missing), restarted
  // from the current value toward `target` over `seconds`.
  template <class T, class V, class Current>
  static T* BeginToward(Object* o, float seconds, V target, Current current);
  void Restart(float newDuration);

 private:
  float rate() const { return direction_ * (duration > 0 ? 1.0f / duration : 1000.0f); }
  float factor_ = 0;
  float direction_ = 1;
  double startTime_ = 0;
  bool started_ = false;
  bool settled_ = false;  // a repeating tween back at its start on a screen at rest
};

class PositionTween : public Tween {
 public:
  Vec3 from{0, 0, 0}, to{0, 0, 0};
  // Begins (or restarts) a position tween of `o` from where it is toward `pos` over `seconds`.
  static PositionTween* Begin(Object* o, float seconds, Vec3 pos);

 protected:
  void ApplyProgress(float f, bool) override;
};

class ScaleTween : public Tween {
 public:
  Vec3 from{1, 1, 1}, to{1, 1, 1};
  static ScaleTween* Begin(Object* o, float seconds, Vec3 scale);

 protected:
  void ApplyProgress(float f, bool) override;
};

class RotationTween : public Tween {
 public:
  Vec3 from{0, 0, 0}, to{0, 0, 0};  // Euler degrees
  static RotationTween* Begin(Object* o, float seconds, Vec3 rot);

 protected:
  void ApplyProgress(float f, bool) override;
};

// Fades the object's panel when it has one, otherwise its widget.
class AlphaTween : public Tween {
 public:
  float from = 1, to = 1;
  static AlphaTween* Begin(Object* o, float seconds, float alpha);
  float CurrentValue() const;

 protected:
  void ApplyProgress(float f, bool) override;
};

// Moves toward a target with a spring; disables itself on arrival.
class SpringMotion : public Component {
 public:
  Vec3 target{0, 0, 0};
  float strength = 10;
  std::vector<Binding> whenFinished;
  static SpringMotion* Begin(Object* o, Vec3 pos, float strength);
  void Advance(float dt);
  void OnActivated() override;
};

// The frame's tween phase: advances every running tween and spring of the world.
void RunTweens(World& world);

// Calm motion, for eyes that motion troubles: a repeating tween (a pulse) rests at its start and
// a tween marked calmJump is at its end at once. Off until asked.
void SetCalmMotion(World& world, bool calm);
bool CalmMotion(World& world);

// A screen at rest: nobody has touched the game for a while (the run loop says when). A
// repeating tween runs on until it is back at its start and stays there, and the decorations
// start no new move, until the next touch wakes the screen; nothing jumps either way.
void SetResting(World& world, bool resting);
bool Resting(World& world);
// The decorations start no new move: calm motion, or a screen at rest.
bool DecorationsStill(World& world);

}  // namespace eng::ui
