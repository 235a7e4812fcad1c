/*
 * Keeps the scene tree and turns changes in it into component activation. An object is owned by
 * its parent's child list or, as a root, by the world, while the parent pointer owns nothing.
 * Switching the flag or moving an object compares its effective activity before and after, and
 * only a real change is passed down the subtree to the world's activation calls. Trees can also be
 * built detached: create, attach and add children first, then join, then activate, so that hooks
 * meet a complete tree.
 */
#include "platform/runtime/object.h"

#include <algorithm>

#include "platform/contract/log.h"
#include "platform/runtime/registry.h"
#include "platform/runtime/world.h"

namespace eng {

bool IsAlive(const Object* o) { return o && !o->destroyed(); }
// A component counts as gone as soon as its object is marked destroyed, even if its own flag is
// not set yet.
bool IsAlive(const Component* c) { return c && !c->destroyed() && c->object() && !c->object()->destroyed(); }

Object::Object(World& world, std::string n) : name(std::move(n)), world_(&world), id_(world.NextObjectId()) {}
Object::~Object() = default;

bool Object::activeInTree() const {
  const Object* o = this;
  for (;;) {
    if (!o->activeSelf_ || o->destroyed_) return false;
    // Only the topmost object is asked about limbo_, so a tree still being built is inactive
    // throughout.
    if (!o->parent_) return !o->limbo_;
    o = o->parent_;
  }
}

void Object::SetActivation(bool active) {
  if (destroyed_ || activeSelf_ == active) return;
  // Under an inactive parent both readings are false: the flag is stored, but no hook runs.
  bool before = activeInTree();
  activeSelf_ = active;
  bool after = activeInTree();
  if (before != after) PropagateActivation(after);
}

void Object::CollectSubtree(std::vector<Object*>& out, bool onlyOwnActive) {
  // The starting object is added whatever its flag, since on deactivation that flag has just been
  // cleared.
  out.push_back(this);
  for (auto& ch : children_)
    if (!onlyOwnActive || ch->activeSelf_) ch->CollectSubtree(out, onlyOwnActive);
}

void Object::PropagateActivation(bool nowActive) {
  // Snapshot first: the hooks below may create, move, destroy or deactivate objects.
  std::vector<Object*> raw;
  // Children whose own flag is off are skipped with all below them: they were inactive before and
  // stay so.
  CollectSubtree(raw, true);
  std::vector<std::weak_ptr<Object>> objs;
  objs.reserve(raw.size());
  // Weak pointers let an object freed by an earlier hook drop out instead of being kept alive by
  // this list.
  for (auto* o : raw) objs.push_back(o->weak_from_this());
  for (auto& w : objs) {
    auto o = w.lock();
    // An earlier hook may have switched this object back; its components must then not get the
    // outdated call.
    if (!o || o->destroyed_ || o->activeInTree() != nowActive) continue;
    // Copying the shared pointers keeps the loop valid and the components alive while hooks attach
    // or destroy some.
    auto comps = o->components_;
    for (auto& c : comps) {
      if (c->destroyed_ || c->object_ != o.get()) continue;
      if (nowActive)
        world_->ActivateComponent(c.get());
      else
        world_->DeactivateComponent(c.get());
      if (o->destroyed_ || o->activeInTree() != nowActive) break;
    }
  }
}

Object* Object::ChildAt(size_t index) const {
  if (index >= children_.size()) {
    // Built by appending: g++ 12 at -O3 gives a false -Wrestrict on "literal" + std::string.
    std::string text = "'";
    text += Path();
    text += "' has no child " + std::to_string(index) + ".";
    Log::Error(text);
    return nullptr;
  }
  return children_[index].get();
}

size_t Object::IndexInParent() const {
  const auto& list = parent_ ? parent_->children_ : world_->roots();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return i;
  // 0 is also the answer when the object is not in the list.
  return 0;
}

bool Object::IsDescendantOf(const Object* ancestor) const {
  for (const Object* o = this; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

Object* Object::FindInSubtree(const std::string& objectName, bool activeOnly) const {
  // Tests own flags from the starting object downwards; inactive ancestors above it do not matter.
  if (activeOnly && !activeSelf_) return nullptr;
  if (name == objectName) return const_cast<Object*>(this);
  for (auto& ch : children_)
    if (Object* found = ch->FindInSubtree(objectName, activeOnly)) return found;
  return nullptr;
}

std::string Object::Path() const { return parent_ ? parent_->Path() + "/" + name : name; }

Affine2 Object::WorldMatrix() const {
  Affine2 m = LocalMatrix();
  // Each parent is multiplied on the left, so a point passes through the local placement first and
  // the root's last.
  for (const Object* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
  return m;
}

Vec2 Object::WorldPosition() const {
  Affine2 m = WorldMatrix();
  return {m.tx, m.ty};
}

void Object::MoveUnder(Object* newParent, bool keepWorldPlacement) {
  if (destroyed_ || newParent == parent_) return;
  if (newParent && (newParent->destroyed_ || newParent->IsDescendantOf(this))) {
    Log::Error("Cannot make '" + Path() + "' a child of '" + (newParent ? newParent->Path() : "") +
                    "': it would be its own ancestor.");
    return;
  }
  // Both must be read before parent_ changes, as they depend on the old ancestors.
  Affine2 world = WorldMatrix();
  bool before = activeInTree();
  std::shared_ptr<Object> self;
  if (parent_) {
    auto& sib = parent_->children_;
    for (auto it = sib.begin(); it != sib.end(); ++it)
      if (it->get() == this) {
        // Takes a share of ownership before the erase, which could otherwise free this object in
        // the middle of the move.
        self = *it;
        sib.erase(it);
        break;
      }
  } else {
    self = world_->DetachRoot(this);
  }
  if (!self) self = shared_from_this();
  parent_ = newParent;
  if (newParent)
    newParent->children_.push_back(self);
  else
    world_->AdoptRoot(self);
  if (keepWorldPlacement) {
    // Undoes the new parent's placement: under a parent at x 100 with scale 2, an object at world
    // x 140 gets local x 20. The matrix is 2D, so the old z values are kept.
    Affine2 local = newParent ? newParent->WorldMatrix().Inverse() * world : world;
    Vec2 p, s;
    float rot;
    local.Decompose(p, rot, s);
    localPosition = {p.x, p.y, localPosition.z};
    localRotation = {localRotation.x, localRotation.y, rot};
    localScale = {s.x, s.y, localScale.z};
  }
  bool after = activeInTree();
  if (before != after) PropagateActivation(after);
}

void Object::SetAsLastSibling() {
  if (!parent_ || destroyed_) return;
  auto& sib = parent_->children_;
  auto it = std::find_if(sib.begin(), sib.end(), [this](const std::shared_ptr<Object>& c) { return c.get() == this; });
  // The other siblings keep their order: moving A in A, B, C gives B, C, A.
  if (it != sib.end()) std::rotate(it, it + 1, sib.end());
}

Component* Object::AttachNew(const ClassInfo& info) {
  if (!info.create) {
    Log::Error("Class " + info.name + " cannot be created.");
    return nullptr;
  }
  return AttachComponent(info.create(), info.type);
}

Component* Object::AttachComponent(std::shared_ptr<Component> c, std::type_index type) {
  if (destroyed_ || !c) return nullptr;
  c->object_ = this;
  c->info_ = Registry::Get().Find(type);
  // An unregistered type falls back to the closest registered class it derives from.
  if (!c->info_) c->info_ = Registry::Get().ClassOf(*c);
  components_.push_back(c);
  // Created inside the attach when the object is active; otherwise at its first activation.
  if (activeInTree()) world_->ActivateComponent(c.get());
  return c.get();
}

std::shared_ptr<Object> Object::NewForBuild(World& world, std::string name) {
  auto o = std::make_shared<Object>(world, std::move(name));
  o->limbo_ = true;
  return o;
}

void Object::BuildAttach(std::shared_ptr<Component> c, const ClassInfo* info) {
  c->object_ = this;
  c->info_ = info;
  components_.push_back(std::move(c));
}

void Object::BuildAddChild(std::shared_ptr<Object> child) {
  child->parent_ = this;
  // From here on the root of the tree being built answers for the child's activity.
  child->limbo_ = false;
  children_.push_back(std::move(child));
}

void Object::BuildActivate() {
  if (activeInTree()) PropagateActivation(true);
}

void Object::BuildJoin(Object* parent) {
  auto self = shared_from_this();
  limbo_ = false;
  // A parent destroyed in the meantime counts as none, so the object becomes a root.
  if (IsAlive(parent)) {
    parent_ = parent;
    parent->children_.push_back(self);
  } else {
    world_->AdoptRoot(self);
  }
}

void Object::DestroyComponent(Component* c) {
  for (auto it = components_.begin(); it != components_.end(); ++it) {
    if (it->get() != c) continue;
    // Keeps the component alive through its hooks once the list has let go of it. Being off the
    // list first, it is not found by lookups or by a second destroy call from a hook.
    auto keep = *it;
    components_.erase(it);
    if (keep->enableCalled_) {
      keep->enableCalled_ = false;
      keep->OnDeactivated();
    }
    // Set between the two hooks: references to the component still work in OnDeactivated but read
    // as none in OnDestroyed.
    keep->destroyed_ = true;
    if (keep->awoken_) keep->OnDestroyed();
    world_->Bury(keep);
    return;
  }
}

}  // namespace eng
