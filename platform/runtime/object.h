// Scene objects: a name, a tag, an own active flag, a parent and ordered children, a local
// placement and the components attached to it.
#pragma once
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/math.h"
#include "platform/runtime/ref.h"

namespace eng {

class World;
struct ClassInfo;

class Object : public std::enable_shared_from_this<Object> {
 public:
  Object(World& world, std::string name);
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object();

  std::string name;
  std::string tag;
  Vec3 localPosition{0, 0, 0};
  Vec3 localRotation{0, 0, 0};  // Euler degrees; the UI uses z
  Vec3 localScale{1, 1, 1};

  World& world() const { return *world_; }
  uint64_t objectId() const { return id_; }
  bool destroyed() const { return destroyed_; }

  // Activation.
  bool activeFlag() const { return activeSelf_; }
  bool activeInTree() const;
  void SetActivation(bool active);

  // Hierarchy.
  Object* parent() const { return parent_; }
  size_t childCount() const { return children_.size(); }
  // The child at `index`, or none (with a debug error) when there is no such child.
  Object* ChildAt(size_t index) const;
  const std::vector<std::shared_ptr<Object>>& children() const { return children_; }
  // Makes this object a child of `newParent` (none: a root). With keepWorldPlacement the object
  // stays where it is on screen; otherwise its local placement is kept.
  void MoveUnder(Object* newParent, bool keepWorldPlacement = true);
  size_t IndexInParent() const;
  // Moves this object after its siblings: among equal depths it is drawn, and picked, on top.
  void SetAsLastSibling();
  bool IsDescendantOf(const Object* ancestor) const;  // true for the object itself too
  // The first object of that name in this subtree, depth first (this object included); with
  // activeOnly, inactive objects and what lies under them are passed over.
  Object* FindInSubtree(const std::string& objectName, bool activeOnly) const;
  std::string Path() const;                           // "Root/Child/Grandchild", for messages

  // Placement.
  Affine2 LocalMatrix() const { return Affine2::FromTRS(localPosition, localRotation.z, localScale); }
  Affine2 WorldMatrix() const;
  Vec2 WorldPosition() const;

  // Components.
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
  template <class T>
  T* FindComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) out.push_back(t);
    return out;
  }
  // This object or the nearest ancestor carrying a T.
  template <class T>
  T* FindComponentUpward() const {
    for (const Object* o = this; o; o = o->parent_)
      if (auto* t = o->FindComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  T* FindComponentBelow() const {
    if (auto* t = FindComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->FindComponentBelow<T>()) return t;
    return nullptr;
  }
  // Attaches a new component. On an active object it is created (OnCreated) and activated before
  // this returns; on an inactive one it is created at the object's first activation.
  template <class T>
  T* AttachNew() {
    return static_cast<T*>(AttachComponent(std::make_shared<T>(), std::type_index(typeid(T))));
  }
  Component* AttachNew(const ClassInfo& info);
  Component* AttachComponent(std::shared_ptr<Component> c, std::type_index type);
  void DestroyComponent(Component* c);

  // Building (scene loader, copies): a tree is put together outside the world and no
  // lifecycle hook runs until it joins the world as a whole.
  static std::shared_ptr<Object> NewForBuild(World& world, std::string name);
  void BuildSetActiveSelf(bool active) { activeSelf_ = active; }
  void BuildAttach(std::shared_ptr<Component> c, const ClassInfo* info);
  void BuildAddChild(std::shared_ptr<Object> child);
  // Joins the world under `parent` (none: as a root) and activates what is active.
  void BuildFinish(Object* parent) {
    BuildJoin(parent);
    BuildActivate();
  }
  void BuildJoin(Object* parent);
  void BuildActivate();

 private:
  friend class World;
  friend class Component;
  void PropagateActivation(bool nowActive);
  void CollectSubtree(std::vector<Object*>& out, bool onlyOwnActive);

  World* world_;
  uint64_t id_;
  bool activeSelf_ = true;
  bool destroyed_ = false;
  bool keepAcrossLoads_ = false;
  bool limbo_ = false;  // being built by the loader or a copy: not yet part of the world
  Object* parent_ = nullptr;
  std::vector<std::shared_ptr<Object>> children_;
  std::vector<std::shared_ptr<Component>> components_;
};

template <class P>
void RefBase<P>::set(P* p) {
  if (p)
    ptr_ = p->weak_from_this();
  else
    ptr_.reset();
}

}  // namespace eng
