#include "platform/runtime/world.h"

#include <algorithm>
#include <unordered_map>

#include "platform/contacts/event_camera.h"
#include "platform/contacts/physics.h"
#include "platform/contract/log.h"
#include "platform/runtime/registry.h"
#include "platform/runtime/scene_loader.h"
#include "platform/ui/tween.h"

namespace eng {
namespace {
World*& CurrentWorld() {
  static World* w = nullptr;
  return w;
}
}  // namespace

World* World::Current() { return CurrentWorld(); }

World::World()
    : settings_(std::make_unique<SettingsStore>()),
      app_(std::make_unique<NoAppServices>()),
      audio_(std::make_unique<SilentAudio>()) {
  previous_ = CurrentWorld();
  CurrentWorld() = this;
}

World::~World() {
  // Shutting down: every object is destroyed with its destruction handlers, kept ones too.
  while (!roots_.empty()) DestroyNow(roots_.back().get());
  graveyard_.clear();
  componentGraveyard_.clear();
  classStates_.clear();
  if (CurrentWorld() == this) CurrentWorld() = previous_;
}

// ---- The frame ---------------------------------------------------------------------------
void World::Step(float dt) {
  if (dt < 0) dt = 0;
  inFrame_ = true;
  ++frame_;
  calmAsked_ = false;  // asked anew by this frame's screens
  // 1. Clocks: real time always moves; game time moves by the time scale (0 freezes it, and
  //    with it every delayed call and tween).
  realtime_ += dt;
  unscaledDelta_ = dt;
  frameDelta_ = dt * timeScale_;
  time_ += frameDelta_;
  // 2. Input and event dispatch: the event camera turns this frame's touches into press,
  //    click and drag events on the objects under them.
  ui::EventCamera::Of(*this).Process(*this);
  // 3. Behaviours that became active get their BeforeFirstFrame before anyone's EachFrame;
  //    then EachFrame.
  RunFirstFrames();
  RunEachFrame();
  // 4. Delayed calls that fell due, in order of due time, then of scheduling.
  RunDelayedCalls();
  // 5. Routines waiting for the end of the frame.
  RunRoutines();
  // 6. Tweens, after the logic so that a tween begun this frame already moves.
  ui::RunTweens(*this);
  // 7. Contacts: overlaps that began after this frame's movements become contact events.
  ui::RunContacts(*this);
  // 8. Destruction last, so that every step above could still reach what it destroyed; then a
  //    requested scene load (which destroys the old scene's objects at once).
  RunDestruction();
  if (!pendingScene_.empty()) {
    std::string next;
    next.swap(pendingScene_);
    OpenSceneNow(next);
  }
  input.EndFrame();
  graveyard_.clear();
  componentGraveyard_.clear();
  inFrame_ = false;
}

void World::RunFirstFrames() {
  // A BeforeFirstFrame may activate more objects; theirs run in the same pass.
  while (!pendingStart_.empty()) {
    auto batch = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& w : batch) {
      auto c = w.lock();
      if (!c) continue;
      c->startQueued_ = false;
      if (c->started_ || c->destroyed_ || !c->enableCalled_) continue;
      c->started_ = true;
      c->BeforeFirstFrame();
    }
  }
}

void World::RunEachFrame() {
  // Only what was in the list when the phase began gets its EachFrame this frame.
  size_t n = updateList_.size();
  for (size_t i = 0; i < n; ++i) {
    auto c = updateList_[i].lock();
    if (!c || c->destroyed_ || !c->enableCalled_ || !c->started_) continue;
    c->EachFrame();
  }
  // Drop what is gone or disabled; it comes back when it is enabled again.
  auto keep = std::remove_if(updateList_.begin(), updateList_.end(), [](const std::weak_ptr<Component>& w) {
    auto c = w.lock();
    if (c && c->enableCalled_ && !c->destroyed_) return false;
    if (c) c->inUpdateList_ = false;
    return true;
  });
  updateList_.erase(keep, updateList_.end());
}

void World::RunDelayedCalls() {
  uint64_t limit = callSeq_;  // calls scheduled by these calls wait for the next frame
  while (!calls_.empty() && calls_.top().due <= time_ && calls_.top().seq < limit) {
    Call call = calls_.top();
    calls_.pop();
    auto c = call.target.lock();
    if (!c || c->destroyed_ || !IsAlive(c.get()) || call.generation != c->invokeGeneration_) continue;
    if (c->pendingCalls_ > 0) --c->pendingCalls_;
    static_cast<const MethodInfo*>(call.method)->call(*c, nullptr);
  }
}

void World::RunRoutines() {
  auto batch = std::move(routines_);
  routines_.clear();
  for (auto& r : batch) {
    auto c = r.owner.lock();
    if (!c || !IsAlive(c.get()) || !c->object()->activeInTree()) continue;
    r.fn();
  }
}

void World::RunDestruction() {
  auto batch = std::move(toDestroy_);
  toDestroy_.clear();
  for (auto& w : batch)
    if (auto o = w.lock()) DestroyNow(o.get());
}

// ---- Components ---------------------------------------------------------------------------
void World::ActivateComponent(Component* c) {
  if (!c->awoken_) {
    c->awoken_ = true;
    c->OnCreated();
  }
  if (c->destroyed_ || !c->enabled_ || c->enableCalled_ || !c->object_ || !c->object_->activeInTree()) return;
  c->enableCalled_ = true;
  if (!c->inUpdateList_) {
    c->inUpdateList_ = true;
    updateList_.push_back(c->weak_from_this());
  }
  c->OnActivated();
  QueueStart(c);
}

void World::DeactivateComponent(Component* c) {
  if (!c->enableCalled_) return;
  c->enableCalled_ = false;
  c->OnDeactivated();
}

void World::QueueStart(Component* c) {
  if (c->started_ || c->startQueued_) return;
  c->startQueued_ = true;
  pendingStart_.push_back(c->weak_from_this());
}

// ---- Objects -------------------------------------------------------------------------------
Object* World::CreateObject(const std::string& name, Object* parent) {
  auto o = std::make_shared<Object>(*this, name);
  Object* raw = o.get();
  if (parent && !parent->destroyed()) {
    raw->parent_ = parent;
    parent->children_.push_back(o);
  } else {
    roots_.push_back(o);
  }
  return raw;
}

void World::AdoptRoot(std::shared_ptr<Object> o) {
  o->parent_ = nullptr;
  roots_.push_back(std::move(o));
}

std::shared_ptr<Object> World::DetachRoot(Object* o) {
  for (auto it = roots_.begin(); it != roots_.end(); ++it)
    if (it->get() == o) {
      auto keep = *it;
      roots_.erase(it);
      return keep;
    }
  return nullptr;
}

void World::Bury(std::shared_ptr<Object> o) { graveyard_.push_back(std::move(o)); }
void World::Bury(std::shared_ptr<Component> c) { componentGraveyard_.push_back(std::move(c)); }

void World::Destroy(Object* o) {
  if (IsAlive(o)) toDestroy_.push_back(o->weak_from_this());
}

void World::DestroyAtOnce(Object* o) { DestroyNow(o); }

void World::DestroyNow(Object* o) {
  if (!IsAlive(o)) return;
  std::shared_ptr<Object> keep = o->shared_from_this();
  std::vector<Object*> subtree;
  o->CollectSubtree(subtree, false);
  // Deactivation handlers first, while the objects are still in place.
  if (o->activeInTree()) {
    for (auto* x : subtree) {
      if (!x->activeInTree()) continue;
      auto comps = x->components_;
      for (auto& c : comps) DeactivateComponent(c.get());
    }
  }
  // Leave the hierarchy at once; memory lives until the end of the frame so that a handler
  // that destroyed its own object can finish.
  if (o->parent_) {
    auto& sib = o->parent_->children_;
    sib.erase(std::remove_if(sib.begin(), sib.end(), [o](auto& p) { return p.get() == o; }), sib.end());
  } else {
    DetachRoot(o);
  }
  o->parent_ = nullptr;
  for (auto* x : subtree) {
    x->destroyed_ = true;
    for (auto& c : x->components_) c->destroyed_ = true;
  }
  for (auto* x : subtree) {
    auto comps = x->components_;
    for (auto& c : comps)
      if (c->awoken_) c->OnDestroyed();
  }
  graveyard_.push_back(std::move(keep));
  if (!inFrame_) graveyard_.clear();
}

void World::KeepAcrossLoads(Object* o) {
  if (!IsAlive(o)) return;
  // Only a root can be kept; a child is moved to the root first.
  if (o->parent_) o->MoveUnder(nullptr, true);
  o->keepAcrossLoads_ = true;
}

void World::DestroyAllExceptKept() {
  std::vector<Object*> doomed;
  for (auto& r : roots_)
    if (!r->keepAcrossLoads_) doomed.push_back(r.get());
  for (auto* o : doomed) DestroyNow(o);
}

namespace {
std::shared_ptr<Object> CloneTree(World& world, Object& src, std::unordered_map<const Object*, Object*>& objMap,
                                  std::vector<std::pair<const Component*, Component*>>& compPairs,
                                  std::unordered_map<const Component*, Component*>& compMap) {
  auto copy = Object::NewForBuild(world, src.name);
  copy->tag = src.tag;
  copy->localPosition = src.localPosition;
  copy->localRotation = src.localRotation;
  copy->localScale = src.localScale;
  copy->BuildSetActiveSelf(src.activeFlag());
  objMap[&src] = copy.get();
  for (auto& c : src.components()) {
    if (c->destroyed()) continue;
    const ClassInfo* info = c->classInfo() ? c->classInfo() : Registry::Get().ClassOf(*c);
    if (!info || !info->copy) {
      Log::Error("Cannot copy a component of class " + (info ? info->name : std::string("?")) + " on '" +
                      src.Path() + "'.");
      continue;
    }
    auto cc = info->copy(*c);
    compPairs.emplace_back(c.get(), cc.get());
    compMap[c.get()] = cc.get();
    copy->BuildAttach(cc, info);
  }
  for (auto& ch : src.children()) copy->BuildAddChild(CloneTree(world, *ch, objMap, compPairs, compMap));
  return copy;
}

void RemapRefs(Component& c, const std::unordered_map<const Object*, Object*>& objMap,
               const std::unordered_map<const Component*, Component*>& compMap) {
  auto remapObj = [&](RefBase<Object>* r) {
    if (Object* t = r->raw()) {
      auto it = objMap.find(t);
      if (it != objMap.end()) r->set(it->second);
    }
  };
  auto remapComp = [&](RefBase<Component>* r) {
    if (Component* t = r->raw()) {
      auto it = compMap.find(t);
      if (it != compMap.end()) r->set(it->second);
    }
  };
  auto remapBinding = [&](Binding* b) {
    remapComp(&b->target);
    remapObj(&b->argument);
  };
  if (!c.classInfo()) return;
  c.classInfo()->ForEachField([&](const FieldInfo& f) {
    void* a = f.address(c);
    switch (f.kind) {
      case FieldKind::ObjectRef: remapObj(static_cast<RefBase<Object>*>(a)); break;
      case FieldKind::ComponentRef: remapComp(static_cast<RefBase<Component>*>(a)); break;
      case FieldKind::Binding: remapBinding(static_cast<Binding*>(a)); break;
      case FieldKind::ObjectRefList:
        for (size_t i = 0, n = f.listSize(a); i < n; ++i) remapObj(static_cast<RefBase<Object>*>(f.listAt(a, i)));
        break;
      case FieldKind::ComponentRefList:
        for (size_t i = 0, n = f.listSize(a); i < n; ++i) remapComp(static_cast<RefBase<Component>*>(f.listAt(a, i)));
        break;
      case FieldKind::BindingList:
        for (size_t i = 0, n = f.listSize(a); i < n; ++i) remapBinding(static_cast<Binding*>(f.listAt(a, i)));
        break;
      default: break;
    }
  });
}
}  // namespace

Object* World::CopyObject(Object* original, Object* parent) {
  if (!IsAlive(original)) return nullptr;
  std::unordered_map<const Object*, Object*> objMap;
  std::unordered_map<const Component*, Component*> compMap;
  std::vector<std::pair<const Component*, Component*>> pairs;
  std::shared_ptr<Object> root = CloneTree(*this, *original, objMap, pairs, compMap);
  for (auto& [src, copy] : pairs) RemapRefs(*copy, objMap, compMap);
  root->BuildFinish(parent);
  return root.get();
}

// ---- Finding ---------------------------------------------------------------------------------
void World::VisitActive(const std::function<bool(Object&)>& fn) const {
  std::function<bool(Object&)> walk = [&](Object& o) {
    if (!o.activeFlag() || o.destroyed()) return true;
    if (!fn(o)) return false;
    for (size_t i = 0; i < o.children().size(); ++i)
      if (!walk(*o.children()[i])) return false;
    return true;
  };
  for (size_t i = 0; i < roots_.size(); ++i)
    if (!walk(*roots_[i])) return;
}

void World::VisitAll(const std::function<void(Object&)>& fn) const {
  std::function<void(Object&)> walk = [&](Object& o) {
    fn(o);
    for (size_t i = 0; i < o.children().size(); ++i) walk(*o.children()[i]);
  };
  for (size_t i = 0; i < roots_.size(); ++i) walk(*roots_[i]);
}

size_t World::ObjectCount() const {
  size_t n = 0;
  VisitAll([&](Object&) { ++n; });
  return n;
}

std::vector<Object*> World::FindAllTagged(const std::string& tag) const {
  std::vector<Object*> out;
  VisitActive([&](Object& o) {
    if (o.tag == tag) out.push_back(&o);
    return true;
  });
  return out;
}

Object* World::FindTagged(const std::string& tag) const {
  Object* found = nullptr;
  VisitActive([&](Object& o) {
    if (o.tag == tag) found = &o;
    return found == nullptr;
  });
  return found;
}

Object* World::FindByPath(const std::string& path) const {
  Object* found = nullptr;
  VisitAll([&](Object& o) {
    if (!found && o.Path() == path) found = &o;
  });
  return found;
}

// ---- Delayed calls -----------------------------------------------------------------------------
bool World::CallLater(Component* c, const std::string& method, float delay) {
  if (!IsAlive(c)) return false;
  const MethodInfo* m = c->classInfo() ? c->classInfo()->FindMethod(method) : nullptr;
  if (!m || m->takesObject) {
    Log::Error("Delayed call of '" + method + "': " + c->className() + " has no such method without arguments.");
    return false;
  }
  calls_.push(Call{time_ + (delay > 0 ? delay : 0), callSeq_++, c->weak_from_this(), c->invokeGeneration_, m});
  ++c->pendingCalls_;
  return true;
}

void World::CancelCalls(Component* c) {
  if (!c) return;
  ++c->invokeGeneration_;  // stale entries are skipped when they come up
  c->pendingCalls_ = 0;
}

bool World::HasPendingCalls(const Component* c) const { return c && c->pendingCalls_ > 0; }

void World::RunAtEndOfFrame(Component* c, std::function<void()> fn) {
  if (IsAlive(c)) routines_.push_back({c->weak_from_this(), std::move(fn)});
}

// ---- Scenes ---------------------------------------------------------------------------------------
void World::OpenScene(const std::string& name) { pendingScene_ = name; }

bool World::OpenSceneNow(const std::string& name) {
  // A class registered wrongly would only show later, as an unknown class or field of some
  // scene: no scene loads (and the game does not start) until the registration is mended.
  if (const auto& errors = Registry::Get().errors(); !errors.empty()) {
    std::string more = errors.size() > 1 ? " (and " + std::to_string(errors.size() - 1) + " more)" : "";
    Log::Error(errors.front() + more);
    return false;
  }
  SceneLoader loader(*this);
  if (!loader.PrepareFile(name)) {
    Log::Error(loader.error());
    return false;
  }
  DestroyAllExceptKept();
  sceneName_ = name;
  loader.Build();
  return true;
}

}  // namespace eng
