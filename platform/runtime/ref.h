// Non-owning references to scene objects and components.
// A reference to something destroyed (or never set) reads as none: that is the engine's
// destroyed-object test, and it holds from the moment of destruction, not only after the frame.
#pragma once
#include <memory>
#include <type_traits>

namespace eng {

class Object;
class Component;

bool IsAlive(const Object* o);
bool IsAlive(const Component* c);

template <class P>
class RefBase {
 public:
  P* raw() const {
    P* p = ptr_.lock().get();
    return IsAlive(p) ? p : nullptr;
  }
  void reset() { ptr_.reset(); }
  void set(P* p);  // defined in object.h, needs shared_from_this
  bool SameAs(const RefBase& o) const { return !ptr_.owner_before(o.ptr_) && !o.ptr_.owner_before(ptr_); }

 protected:
  std::weak_ptr<P> ptr_;
};

template <class T>
class Ref : public RefBase<std::conditional_t<std::is_same_v<T, Object>, Object, Component>> {
  using P = std::conditional_t<std::is_same_v<T, Object>, Object, Component>;

 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* t) { this->set(static_cast<P*>(t)); }
  Ref& operator=(T* t) {
    this->set(static_cast<P*>(t));
    return *this;
  }
  T* get() const { return static_cast<T*>(this->raw()); }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const T* t) const { return get() == t; }
};

}  // namespace eng
