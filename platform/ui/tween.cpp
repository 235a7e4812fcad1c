#include "platform/ui/tween.h"

#include <cmath>
#include <unordered_set>

#include "platform/log.h"
#include "platform/ui/widgets.h"
#include "platform/world.h"

namespace eng::ui {

// Every running tween and spring of a world, advanced once a frame in the tween phase.
struct TweenSystem {
  std::vector<std::pair<std::weak_ptr<Component>, const Component*>> items;
  std::unordered_set<const Component*> members;
  // Finish handlers running inside one another: a zero-length tween that plays itself when it
  // finishes (or two that play each other) would otherwise recurse until the stack runs out.
  int finishing = 0;
  bool chainReported = false;
  void Add(Component* c) {
    if (members.insert(c).second) items.emplace_back(c->weak_from_this(), c);
  }
};

void RunTweens(World& world) {
  auto& sys = world.Service<TweenSystem>();
  size_t n = sys.items.size();  // tweens begun by finishing handlers wait for the next frame
  for (size_t i = 0; i < n && i < sys.items.size(); ++i) {
    auto c = sys.items[i].first.lock();
    if (!c || !c->isActiveAndEnabled()) continue;
    if (auto* t = dynamic_cast<Tweener*>(c.get()))
      t->Advance(t->ignoreTimeScale ? world.unscaledDeltaTime() : world.deltaTime());
    else if (auto* s = dynamic_cast<SpringPosition*>(c.get()))
      s->Advance(world.deltaTime());
  }
  std::erase_if(sys.items, [&](const auto& item) {
    auto c = item.first.lock();
    if (c && c->isActiveAndEnabled()) return false;
    sys.members.erase(item.second);
    return true;
  });
}

namespace {
constexpr float kPi = 3.14159265358979f;
// Deeper than any real chain of tweens that start one another in the same frame.
constexpr int kMaxFinishChain = 32;
float Ease(TweenEasing e, float f) {
  switch (e) {
    case TweenEasing::Linear: return f;
    case TweenEasing::EaseIn: return 1 - std::sin(0.5f * kPi * (1 - f));
    case TweenEasing::EaseOut: return std::sin(0.5f * kPi * f);
    case TweenEasing::EaseInOut: return f - std::sin(2 * kPi * f) / (2 * kPi);
    case TweenEasing::BounceOut: {
      if (f < 1 / 2.75f) return 7.5625f * f * f;
      if (f < 2 / 2.75f) { f -= 1.5f / 2.75f; return 7.5625f * f * f + 0.75f; }
      if (f < 2.5f / 2.75f) { f -= 2.25f / 2.75f; return 7.5625f * f * f + 0.9375f; }
      f -= 2.625f / 2.75f;
      return 7.5625f * f * f + 0.984375f;
    }
    case TweenEasing::BackOut: {
      const float s = 1.70158f;
      f -= 1;
      return f * f * ((s + 1) * f + s) + 1;
    }
  }
  return f;
}
}  // namespace

void Tweener::OnEnable() { world().Service<TweenSystem>().Add(this); }
void Tweener::OnDisable() {}

void Tweener::Play(bool forward) {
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
      Debug::LogError("Tweens on '" + object()->name + "' start each other without end when they finish; "
                      "the rest of the chain waits for the next frame.");
    }
    return;
  }
  Advance(0);
}

void Tweener::ResetToBeginning() {
  started_ = false;
  factor_ = direction_ < 0 ? 1.0f : 0.0f;
  Sample(factor_, false);
}

void Tweener::Sample(float f, bool finished) {
  f = f < 0 ? 0 : (f > 1 ? 1 : f);
  OnUpdate(Ease(easing, f), finished);
}

void Tweener::Restart(float newDuration) {
  started_ = false;
  factor_ = 0;
  direction_ = 1;
  delay = 0;
  duration = newDuration;
  style = TweenStyle::Once;
  onFinished.clear();  // a tween begun by code finishes silently
}

void Tweener::Advance(float dt) {
  float now = ignoreTimeScale ? world().realtime() : world().time();
  if (!started_) {
    dt = 0;
    started_ = true;
    startTime_ = now + delay;
  }
  if (now < startTime_) return;
  factor_ += amountPerDelta() * dt;
  if (style == TweenStyle::Loop) {
    if (factor_ > 1) factor_ -= std::floor(factor_);
    if (factor_ < 0) factor_ -= std::floor(factor_);
  } else if (style == TweenStyle::PingPong) {
    if (factor_ > 1) {
      factor_ = 1 - (factor_ - std::floor(factor_));
      direction_ = -direction_;
    } else if (factor_ < 0) {
      factor_ = -factor_;
      factor_ -= std::floor(factor_);
      direction_ = -direction_;
    }
  }
  if (style == TweenStyle::Once && (duration <= 0 || factor_ > 1 || factor_ < 0)) {
    factor_ = factor_ < 0 ? 0 : (factor_ > 1 ? 1 : (duration <= 0 ? (direction_ > 0 ? 1.0f : 0.0f) : factor_));
    Sample(factor_, true);
    SetEnabled(false);
    auto& sys = world().Service<TweenSystem>();
    ++sys.finishing;
    InvokeAll(onFinished);
    --sys.finishing;
  } else {
    Sample(factor_, false);
  }
}

void TweenPosition::OnUpdate(float f, bool) { object()->localPosition = Lerp(from, to, f); }
void TweenScale::OnUpdate(float f, bool) { object()->localScale = Lerp(from, to, f); }
void TweenRotation::OnUpdate(float f, bool) { object()->localRotation = Lerp(from, to, f); }
void TweenAlpha::OnUpdate(float f, bool) {
  float a = Lerp(from, to, f);
  if (auto* p = object()->GetComponent<Panel>())
    p->SetAlpha(a);
  else if (auto* w = object()->GetComponent<Widget>())
    w->SetAlpha(a);
}
float TweenAlpha::CurrentValue() const {
  if (auto* p = object()->GetComponent<Panel>()) return p->alpha();
  if (auto* w = object()->GetComponent<Widget>()) return w->alpha();
  return 1;
}

template <class T, class V, class Current>
T* Tweener::BeginToward(Object* o, float seconds, V target, Current current) {
  if (!IsAlive(o)) return nullptr;
  T* t = o->GetComponent<T>();
  if (!t) t = o->AddComponent<T>();
  t->SetEnabled(false);
  t->from = current(*t);
  t->to = target;
  t->Restart(seconds);
  if (seconds <= 0) {
    t->Sample(1, true);  // no time to move: there at once
    return t;
  }
  t->SetEnabled(true);
  return t;
}

TweenPosition* TweenPosition::Begin(Object* o, float seconds, Vec3 pos) {
  return BeginToward<TweenPosition>(o, seconds, pos, [](TweenPosition& t) { return t.object()->localPosition; });
}
TweenScale* TweenScale::Begin(Object* o, float seconds, Vec3 scale) {
  return BeginToward<TweenScale>(o, seconds, scale, [](TweenScale& t) { return t.object()->localScale; });
}
TweenRotation* TweenRotation::Begin(Object* o, float seconds, Vec3 rot) {
  return BeginToward<TweenRotation>(o, seconds, rot, [](TweenRotation& t) { return t.object()->localRotation; });
}
TweenAlpha* TweenAlpha::Begin(Object* o, float seconds, float alpha) {
  return BeginToward<TweenAlpha>(o, seconds, alpha, [](TweenAlpha& t) { return t.CurrentValue(); });
}

SpringPosition* SpringPosition::Begin(Object* o, Vec3 pos, float strength) {
  if (!IsAlive(o)) return nullptr;
  auto* s = o->GetComponent<SpringPosition>();
  if (!s) s = o->AddComponent<SpringPosition>();
  s->target = pos;
  s->strength = strength;
  s->onFinished.clear();
  s->SetEnabled(true);
  if (s->isActiveAndEnabled()) s->world().Service<TweenSystem>().Add(s);
  return s;
}

void SpringPosition::OnEnable() { world().Service<TweenSystem>().Add(this); }

void SpringPosition::Advance(float dt) {
  Vec3& p = object()->localPosition;
  float k = 1 - std::exp(-strength * dt);
  p = Lerp(p, target, k);
  Vec3 d = target - p;
  if (d.x * d.x + d.y * d.y + d.z * d.z < 0.25f) {
    p = target;
    SetEnabled(false);
    InvokeAll(onFinished);
  }
}

}  // namespace eng::ui
