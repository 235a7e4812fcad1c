#include "platform/ui/tween.h"

#include <cmath>
#include <unordered_set>

#include "platform/contract/log.h"
#include "platform/runtime/world.h"
#include "platform/ui/widgets.h"

namespace eng::ui {

// Every running tween and spring of a world, advanced once a frame in the tween phase.
struct TweenSystem {
  std::vector<std::pair<std::weak_ptr<Component>, const Component*>> items;
  std::unordered_set<const Component*> members;
  // Finish handlers running inside one another: a zero-length tween that plays itself when it
  // finishes (or two that play each other) would otherwise recurse until the stack runs out.
  int finishing = 0;
  bool chainReported = false;
  // Tweens started by finish handlers in one frame: a handler that plays two zero-length
  // tweens that do the same fans out (2^depth plays); the depth cap alone does not bound it.
  uint64_t startsFrame = 0;
  int startsThisFrame = 0;
  bool fanOutReported = false;
  void Add(Component* c) {
    if (members.insert(c).second) items.emplace_back(c->weak_from_this(), c);
  }
};

namespace {
struct CalmMotionState {
  bool on = false;
  bool resting = false;
};
}  // namespace

void SetCalmMotion(World& world, bool calm) { world.Service<CalmMotionState>().on = calm; }
bool CalmMotion(World& world) { return world.Service<CalmMotionState>().on; }
void SetResting(World& world, bool resting) { world.Service<CalmMotionState>().resting = resting; }
bool Resting(World& world) { return world.Service<CalmMotionState>().resting; }
bool DecorationsStill(World& world) {
  const auto& s = world.Service<CalmMotionState>();
  return s.on || s.resting;
}

void RunTweens(World& world) {
  auto& sys = world.Service<TweenSystem>();
  size_t n = sys.items.size();  // tweens begun by finishing handlers wait for the next frame
  // Goes by index because a finishing handler may add items and make the vector reallocate, which
  // would invalidate iterators.
  for (size_t i = 0; i < n && i < sys.items.size(); ++i) {
    auto c = sys.items[i].first.lock();
    if (!c || !c->isRunning()) continue;
    if (auto* t = dynamic_cast<Tween*>(c.get()))
      t->Advance(t->onRealClock ? world.realFrameDelta() : world.frameDelta());
    else if (auto* s = dynamic_cast<SpringMotion*>(c.get()))
      s->Advance(world.frameDelta());
  }
  // Pruning waits until the loop is over. A tween that stopped and was started again by a handler
  // is running by now and keeps its single entry.
  std::erase_if(sys.items, [&](const auto& item) {
    auto c = item.first.lock();
    if (c && c->isRunning()) return false;
    sys.members.erase(item.second);
    return true;
  });
}

namespace {
constexpr float kPi = 3.14159265358979f;
// Deeper than any real chain of tweens that start one another in the same frame.
constexpr int kMaxFinishChain = 32;
// More tweens than any screen starts from finish handlers in one frame.
constexpr int kMaxFinishStartsPerFrame = 1024;
float Ease(EasingCurve e, float f) {
  switch (e) {
    case EasingCurve::Linear: return f;
    case EasingCurve::EaseIn: return 1 - std::sin(0.5f * kPi * (1 - f));
    case EasingCurve::EaseOut: return std::sin(0.5f * kPi * f);
    // Slow at both ends: f = 0.25 gives about 0.09, f = 0.5 gives 0.5.
    case EasingCurve::EaseInOut: return f - std::sin(2 * kPi * f) / (2 * kPi);
    // Four parabolas that meet at 1; between the bounces the value dips to 0.75, 0.9375 and
    // 0.984375.
    case EasingCurve::BounceOut: {
      if (f < 1 / 2.75f) return 7.5625f * f * f;
      if (f < 2 / 2.75f) { f -= 1.5f / 2.75f; return 7.5625f * f * f + 0.75f; }
      if (f < 2.5f / 2.75f) { f -= 2.25f / 2.75f; return 7.5625f * f * f + 0.9375f; }
      f -= 2.625f / 2.75f;
      return 7.5625f * f * f + 0.984375f;
    }
    // Overshoots before settling: f = 0.5 gives about 1.088, f = 1 gives exactly 1. ShowAt clamps
    // before easing, so the overshoot reaches ApplyProgress.
    case EasingCurve::BackOut: {
      const float s = 1.70158f;
      f -= 1;
      return f * f * ((s + 1) * f + s) + 1;
    }
  }
  return f;
}
}  // namespace

void Tween::OnActivated() { world().Service<TweenSystem>().Add(this); }
void Tween::OnDeactivated() {}

void Tween::Play(bool forward) {
  direction_ = forward ? 1.0f : -1.0f;
  if (!enabled()) {
    started_ = false;
    SetEnabled(true);
  }
  auto& sys = world().Service<TweenSystem>();
  if (sys.finishing >= kMaxFinishChain) {
    // Enabled, it starts in the next frame: a chain that never ends runs a bounded part a frame.
    if (!sys.chainReported) {
      sys.chainReported = true;
      Log::Error("Tweens on '" + object()->name + "' start each other without end when they finish; "
                      "the rest of the chain waits for the next frame.");
    }
    return;
  }
  if (sys.finishing > 0) {
    if (sys.startsFrame != world().frameNumber()) sys.startsFrame = world().frameNumber(), sys.startsThisFrame = 0;
    if (++sys.startsThisFrame > kMaxFinishStartsPerFrame) {
      // Likewise: the tweens past the frame's share start in the next frame.
      if (!sys.fanOutReported) {
        sys.fanOutReported = true;
        Log::Error("Tweens on '" + object()->name + "' start more than " + std::to_string(kMaxFinishStartsPerFrame) +
                   " tweens in one frame when they finish; the rest wait for the next frame.");
      }
      return;
    }
  }
  Advance(0);
}

void Tween::Rewind() {
  started_ = false;
  factor_ = direction_ < 0 ? 1.0f : 0.0f;
  ShowAt(factor_, false);
}

void Tween::ShowAt(float f, bool finished) {
  f = f < 0 ? 0 : (f > 1 ? 1 : f);
  ApplyProgress(Ease(easing, f), finished);
}

// Resets the timing for a run from code. The easing and the choice of clock are left alone, so a
// tween set up in a scene keeps its curve when Begin reuses it.
void Tween::Restart(float newDuration) {
  started_ = false;
  factor_ = 0;
  direction_ = 1;
  delay = 0;
  duration = newDuration;
  style = TweenRepeat::Once;
  whenFinished.clear();  // a tween begun by code finishes silently
}

void Tween::Advance(float dt) {
  double now = onRealClock ? world().realClock() : world().time();
  if (!started_) {
    dt = 0;
    started_ = true;
    startTime_ = now + delay;
  }
  if (now < startTime_) return;
  const bool calm = CalmMotion(world());
  if (calm && style != TweenRepeat::Once) {
    if (factor_ != 0 || direction_ < 0) {
      factor_ = 0;
      direction_ = 1;
      ShowAt(0, false);
    }
    return;
  }
  if (style != TweenRepeat::Once && Resting(world())) {
    // Settling: on to the start (a loop's wrap, a back-and-forth's return), then held there.
    if (settled_) return;
    const float next = factor_ + rate() * dt;
    if (style == TweenRepeat::Loop ? (next > 1 || next < 0) : (direction_ < 0 && next <= 0)) {
      settled_ = true;
      factor_ = 0;
      direction_ = 1;
      ShowAt(0, false);
      return;
    }
  } else {
    settled_ = false;
  }
  factor_ += rate() * dt;
  if (calm && calmJump) factor_ = direction_ > 0 ? 2.0f : -1.0f;
  if (style == TweenRepeat::Loop) {
    if (factor_ > 1) factor_ -= std::floor(factor_);
    if (factor_ < 0) factor_ -= std::floor(factor_);
  } else if (style == TweenRepeat::BackAndForth) {
    if (factor_ > 1) {
      factor_ = 1 - (factor_ - std::floor(factor_));
      direction_ = -direction_;
    } else if (factor_ < 0) {
      factor_ = -factor_;
      factor_ -= std::floor(factor_);
      direction_ = -direction_;
    }
  }
  if (style == TweenRepeat::Once && (duration <= 0 || factor_ > 1 || factor_ < 0)) {
    factor_ = factor_ < 0 ? 0 : (factor_ > 1 ? 1 : (duration <= 0 ? (direction_ > 0 ? 1.0f : 0.0f) : factor_));
    ShowAt(factor_, true);
    SetEnabled(false);
    auto& sys = world().Service<TweenSystem>();
    ++sys.finishing;
    CallAll(whenFinished);
    --sys.finishing;
  } else {
    ShowAt(factor_, false);
  }
}

void PositionTween::ApplyProgress(float f, bool) { object()->localPosition = Lerp(from, to, f); }
void ScaleTween::ApplyProgress(float f, bool) { object()->localScale = Lerp(from, to, f); }
void RotationTween::ApplyProgress(float f, bool) { object()->localRotation = Lerp(from, to, f); }
void AlphaTween::ApplyProgress(float f, bool) {
  float a = Lerp(from, to, f);
  if (auto* p = object()->FindComponent<Panel>())
    p->SetAlpha(a);
  else if (auto* w = object()->FindComponent<Widget>())
    w->SetAlpha(a);
}
float AlphaTween::CurrentValue() const {
  if (auto* p = object()->FindComponent<Panel>()) return p->alpha();
  if (auto* w = object()->FindComponent<Widget>()) return w->alpha();
  return 1;
}

template <class T, class V, class Current>
T* Tween::BeginToward(Object* o, float seconds, V target, Current current) {
  if (!IsAlive(o)) return nullptr;
  T* t = o->FindComponent<T>();
  if (!t) t = o->AttachNew<T>();
  // Off while its values change, so that enabling it below is a real start even if it was running.
  t->SetEnabled(false);
  t->from = current(*t);
  t->to = target;
  t->Restart(seconds);
  if (seconds <= 0) {
    // The tween stays disabled on this path, and no finish handlers are called.
    t->ShowAt(1, true);  // no time to move: there at once
    return t;
  }
  t->SetEnabled(true);
  return t;
}

PositionTween* PositionTween::Begin(Object* o, float seconds, Vec3 pos) {
  return BeginToward<PositionTween>(o, seconds, pos, [](PositionTween& t) { return t.object()->localPosition; });
}
ScaleTween* ScaleTween::Begin(Object* o, float seconds, Vec3 scale) {
  return BeginToward<ScaleTween>(o, seconds, scale, [](ScaleTween& t) { return t.object()->localScale; });
}
RotationTween* RotationTween::Begin(Object* o, float seconds, Vec3 rot) {
  return BeginToward<RotationTween>(o, seconds, rot, [](RotationTween& t) { return t.object()->localRotation; });
}
AlphaTween* AlphaTween::Begin(Object* o, float seconds, float alpha) {
  return BeginToward<AlphaTween>(o, seconds, alpha, [](AlphaTween& t) { return t.CurrentValue(); });
}

SpringMotion* SpringMotion::Begin(Object* o, Vec3 pos, float strength) {
  if (!IsAlive(o)) return nullptr;
  auto* s = o->FindComponent<SpringMotion>();
  if (!s) s = o->AttachNew<SpringMotion>();
  s->target = pos;
  s->strength = strength;
  s->whenFinished.clear();
  s->SetEnabled(true);
  // Covers a spring that was already enabled; Add ignores one that is listed.
  if (s->isRunning()) s->world().Service<TweenSystem>().Add(s);
  return s;
}

void SpringMotion::OnActivated() { world().Service<TweenSystem>().Add(this); }

void SpringMotion::Advance(float dt) {
  Vec3& p = object()->localPosition;
  // The exponential makes the motion independent of the frame rate: two half steps leave the same
  // distance as one full step. Strength 10 over 0.1 s covers about 63%.
  float k = 1 - std::exp(-strength * dt);
  p = Lerp(p, target, k);
  Vec3 d = target - p;
  // The approach would never quite arrive by itself, so within half a unit (0.25 is the square) it
  // snaps to the target.
  if (d.x * d.x + d.y * d.y + d.z * d.z < 0.25f) {
    p = target;
    SetEnabled(false);
    CallAll(whenFinished);
  }
}

}  // namespace eng::ui
