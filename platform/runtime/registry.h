// One registry maps class names to factories, field tables and method tables. The scene loader
// builds objects from it, delayed calls find methods by name in it, bindings call through it,
// and copies of objects use its field tables to remap references.
//
// Registering is strict: a class name or a class registered twice, a base class that is not
// registered yet, a field or a method named twice in a class and its bases, each leaves one line
// in errors(), and a world refuses to load a scene while there is any (the game does not start).
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/math.h"
#include "platform/runtime/object.h"
#include "platform/runtime/ref.h"

namespace eng {

struct SoundClip;

// A control event or a tween end calls `method` on `target`, with `argument` when the method
// takes a scene object.
struct Binding {
  Ref<Component> target;
  std::string method;
  Ref<Object> argument;
  void CallLater() const;
};
void CallAll(const std::vector<Binding>& bindings);

enum class FieldKind {
  Bool, Int, Float, String, Vec2, Vec3, Color, Enum, Clip,
  ObjectRef, ComponentRef, ObjectRefList, ComponentRefList, Binding, BindingList, StringList
};

struct EnumInfo {
  std::string name;
  std::vector<std::pair<std::string, int32_t>> values;
  // The enumerator's name, or the bare number when the value has none.
  std::string NameOf(int32_t value) const;
  bool Parse(std::string_view text, int32_t& out) const;
};

struct FieldInfo {
  std::string name;
  FieldKind kind;
  std::type_index valueType = typeid(void);  // enum type, or the referenced component class
  std::function<void*(Component&)> address;
  // Lists (the element is a RefBase, a Binding or a std::string).
  std::function<size_t(void*)> listSize;
  std::function<void(void*, size_t)> listResize;
  std::function<void*(void*, size_t)> listAt;
};

struct MethodInfo {
  std::string name;
  bool takesObject = false;
  std::function<void(Component&, Object*)> call;
};

struct ClassInfo {
  std::string name;
  const ClassInfo* base = nullptr;
  std::type_index type = typeid(void);
  std::function<std::shared_ptr<Component>()> create;                    // empty when abstract
  std::function<std::shared_ptr<Component>(const Component&)> copy;      // empty when not copyable
  std::function<bool(const Component*)> isInstance;                      // this class or derived
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;

  const FieldInfo* FindField(std::string_view n) const;
  const MethodInfo* FindMethod(std::string_view n) const;
  bool IsA(const ClassInfo& other) const;
  void ForEachField(const std::function<void(const FieldInfo&)>& fn) const;  // base fields first
};

template <class T>
class ClassBuilder;

// A field as scene files name it, made from its member so that the name cannot drift from the
// member: .field(SCENE_FIELD(SpaPanel, soapButton)). Where a scene name differs from its member
// on purpose (a few toolkit fields), SCENE_FIELD_NAMED(TextureWidget, texturePath, "texture").
template <class C, class M>
struct SceneField {
  const char* name;
  M C::*member;
};
template <class C, class M>
SceneField(const char*, M C::*) -> SceneField<C, M>;
#define SCENE_FIELD(Class, member) ::eng::SceneField{#member, &Class::member}
#define SCENE_FIELD_NAMED(Class, member, sceneName) ::eng::SceneField{sceneName, &Class::member}

class Registry {
 public:
  // The game's registry; tests may make their own.
  static Registry& Get();
  Registry() = default;
  Registry(const Registry&) = delete;
  Registry& operator=(const Registry&) = delete;

  // What went wrong while registering, one line each (empty when all is well).
  const std::vector<std::string>& errors() const { return errors_; }
  void Fail(const std::string& line) { errors_.push_back("Registry: " + line); }

  template <class T>
  ClassBuilder<T> Add(const std::string& name);
  template <class T, class Base>
  ClassBuilder<T> Add(const std::string& name);

  // A class that a table makes: `make` builds each component of that name, so that several
  // names may make the same C++ class, each bound to its own row of data. The C++ type keeps
  // the name it was first registered under (Of<T>()).
  template <class T, class Base>
  ClassBuilder<T> AddMade(const std::string& name, std::function<std::shared_ptr<T>()> make);

  template <class E>
  void AddEnum(const std::string& name, std::vector<std::pair<std::string, int32_t>> values) {
    static_assert(sizeof(E) == sizeof(int32_t), "enums in scene data are 32-bit");
    if (enums_.count(typeid(E))) {
      Fail("the enumeration '" + name + "' is registered twice");
      return;
    }
    auto& e = enums_[std::type_index(typeid(E))];
    e.name = name;
    e.values = std::move(values);
  }
  template <class E>
  const EnumInfo* EnumOf() const { return FindEnum(typeid(E)); }
  const EnumInfo* FindEnum(std::type_index t) const;

  const ClassInfo* Find(std::string_view name) const;
  const ClassInfo* Find(std::type_index t) const;
  template <class T>
  const ClassInfo* Of() const { return Find(typeid(T)); }
  // The most derived registered class of a live component.
  const ClassInfo* ClassOf(const Component& c) const;

 private:
  // A new class slot, or none (with the error written) when the name or the type is taken (a
  // made class may share its type).
  ClassInfo* NewSlot(const std::string& name, std::type_index t, bool sharesType = false);
  template <class T, class Base>
  ClassInfo* NewClass(const std::string& name, bool sharesType);
  std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> byName_;
  std::vector<std::string> errors_;
  std::unordered_map<std::type_index, ClassInfo*> byType_;
  std::unordered_map<std::type_index, EnumInfo> enums_;
};

namespace detail {
template <class X> struct IsRef : std::false_type {};
template <class X> struct IsRef<Ref<X>> : std::true_type {
  using Target = X;
  using Base = RefBase<std::conditional_t<std::is_same_v<X, Object>, Object, Component>>;
};
template <class X> struct IsVector : std::false_type {};
template <class X> struct IsVector<std::vector<X>> : std::true_type { using Elem = X; };

template <class V>
FieldInfo MakeListOps(FieldInfo f) {
  f.listSize = [](void* v) { return static_cast<V*>(v)->size(); };
  f.listResize = [](void* v, size_t n) { static_cast<V*>(v)->resize(n); };
  f.listAt = [](void* v, size_t i) -> void* {
    auto& e = (*static_cast<V*>(v))[i];
    using E = typename V::value_type;
    if constexpr (IsRef<E>::value)
      return static_cast<void*>(static_cast<typename IsRef<E>::Base*>(&e));
    else
      return static_cast<void*>(&e);
  };
  return f;
}
}  // namespace detail

template <class T>
class ClassBuilder {
 public:
  ClassBuilder(Registry& registry, ClassInfo* info) : registry_(registry), info_(info) {}

  // A field that scene data may set (SCENE_FIELD). The member may belong to a base class of T.
  template <class C, class M>
  ClassBuilder& field(SceneField<C, M> declared) {
    static_assert(std::is_base_of_v<C, T>);
    M C::*member = declared.member;
    return fieldAt<M>(declared.name, [member](T& c) -> M& { return c.*member; });
  }
  // A field that a table makes rather than the class (one per row of data, e.g. one element of
  // an array member): `name` is the value that `at` finds in the component.
  template <class M>
  ClassBuilder& fieldAt(const std::string& name, std::function<M&(T&)> at) {
    if (!info_ || !at) return *this;
    if (info_->FindField(name)) {
      registry_.Fail("class '" + info_->name + "' registers the field '" + name + "' twice");
      return *this;
    }
    FieldInfo f;
    f.name = name;
    if constexpr (std::is_same_v<M, bool>) f.kind = FieldKind::Bool;
    else if constexpr (std::is_same_v<M, int32_t>) f.kind = FieldKind::Int;
    else if constexpr (std::is_same_v<M, float>) f.kind = FieldKind::Float;
    else if constexpr (std::is_same_v<M, std::string>) f.kind = FieldKind::String;
    else if constexpr (std::is_same_v<M, Vec2>) f.kind = FieldKind::Vec2;
    else if constexpr (std::is_same_v<M, Vec3>) f.kind = FieldKind::Vec3;
    else if constexpr (std::is_same_v<M, Color>) f.kind = FieldKind::Color;
    else if constexpr (std::is_same_v<M, std::shared_ptr<SoundClip>>) f.kind = FieldKind::Clip;
    else if constexpr (std::is_enum_v<M>) {
      static_assert(sizeof(M) == sizeof(int32_t));
      f.kind = FieldKind::Enum;
      f.valueType = typeid(M);
    } else if constexpr (std::is_same_v<M, Ref<Object>>) f.kind = FieldKind::ObjectRef;
    else if constexpr (detail::IsRef<M>::value) {
      f.kind = FieldKind::ComponentRef;
      f.valueType = typeid(typename detail::IsRef<M>::Target);
    } else if constexpr (std::is_same_v<M, Binding>) f.kind = FieldKind::Binding;
    else if constexpr (detail::IsVector<M>::value) {
      using E = typename detail::IsVector<M>::Elem;
      if constexpr (std::is_same_v<E, Ref<Object>>) f.kind = FieldKind::ObjectRefList;
      else if constexpr (detail::IsRef<E>::value) {
        f.kind = FieldKind::ComponentRefList;
        f.valueType = typeid(typename detail::IsRef<E>::Target);
      } else if constexpr (std::is_same_v<E, Binding>) f.kind = FieldKind::BindingList;
      else if constexpr (std::is_same_v<E, std::string>) f.kind = FieldKind::StringList;
      else static_assert(sizeof(E) == 0, "unsupported list element type");
      f = detail::MakeListOps<M>(std::move(f));
    } else {
      static_assert(sizeof(M) == 0, "unsupported field type");
    }
    f.address = [at = std::move(at)](Component& c) -> void* {
      M* m = &at(static_cast<T&>(c));
      if constexpr (detail::IsRef<M>::value) return static_cast<void*>(static_cast<typename detail::IsRef<M>::Base*>(m));
      else return static_cast<void*>(m);
    };
    info_->fields.push_back(std::move(f));
    return *this;
  }

  template <class C>
  ClassBuilder& method(const std::string& name, void (C::*fn)()) {
    static_assert(std::is_base_of_v<C, T>);
    if (NewMethod(name)) info_->methods.push_back({name, false, [fn](Component& c, Object*) { (static_cast<T&>(c).*fn)(); }});
    return *this;
  }
  // A method that a table makes rather than the class (one entry per row of data, e.g. a girl's
  // choice): `name` calls `fn` with the component.
  ClassBuilder& methodCalling(const std::string& name, std::function<void(T&)> fn) {
    if (fn && NewMethod(name))
      info_->methods.push_back({name, false, [fn = std::move(fn)](Component& c, Object*) { fn(static_cast<T&>(c)); }});
    return *this;
  }
  template <class C>
  ClassBuilder& method(const std::string& name, void (C::*fn)(Object*)) {
    static_assert(std::is_base_of_v<C, T>);
    if (NewMethod(name))
      info_->methods.push_back({name, true, [fn](Component& c, Object* o) { (static_cast<T&>(c).*fn)(o); }});
    return *this;
  }

 private:
  bool NewMethod(const std::string& name) {
    if (!info_) return false;
    if (!info_->FindMethod(name)) return true;
    registry_.Fail("class '" + info_->name + "' registers the method '" + name + "' twice");
    return false;
  }
  Registry& registry_;
  ClassInfo* info_;  // none when the class could not be registered (the error is written)
};

namespace detail {
std::string ReadableTypeName(std::type_index t);
}

template <class T, class Base>
ClassInfo* Registry::NewClass(const std::string& name, bool sharesType) {
  static_assert(std::is_base_of_v<Component, T>);
  if constexpr (!std::is_same_v<Base, void>) {
    static_assert(std::is_base_of_v<Base, T>);
    if (!Find(typeid(Base))) {
      Fail("class '" + name + "' names the base class " + detail::ReadableTypeName(typeid(Base)) +
           ", which is not registered (register it first)");
      return nullptr;
    }
  }
  ClassInfo* slot = NewSlot(name, typeid(T), sharesType);
  if (!slot) return nullptr;
  ClassInfo& info = *slot;
  if constexpr (!std::is_same_v<Base, void>) info.base = Find(typeid(Base));
  if constexpr (std::is_copy_constructible_v<T> && !std::is_abstract_v<T>)
    info.copy = [](const Component& c) {
      return std::static_pointer_cast<Component>(std::make_shared<T>(static_cast<const T&>(c)));
    };
  info.isInstance = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
  return slot;
}

template <class T, class Base>
ClassBuilder<T> Registry::Add(const std::string& name) {
  ClassInfo* info = NewClass<T, Base>(name, false);
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
    if (info) info->create = [] { return std::static_pointer_cast<Component>(std::make_shared<T>()); };
  return ClassBuilder<T>(*this, info);
}

template <class T, class Base>
ClassBuilder<T> Registry::AddMade(const std::string& name, std::function<std::shared_ptr<T>()> make) {
  ClassInfo* info = make ? NewClass<T, Base>(name, true) : nullptr;
  if (!make) Fail("class '" + name + "' is registered without a way to make it");
  if (info) info->create = [make = std::move(make)] { return std::static_pointer_cast<Component>(make()); };
  return ClassBuilder<T>(*this, info);
}

template <class T>
ClassBuilder<T> Registry::Add(const std::string& name) {
  return Add<T, void>(name);
}

}  // namespace eng
