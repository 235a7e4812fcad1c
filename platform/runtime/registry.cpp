/*
 * Looks up classes, fields, methods and enumerations by name or C++ type, and calls bound methods
 * through those tables. Each class record points to its base, so a lookup starts at the class
 * itself and climbs. The registry owns the records by name, and a second index by type points into
 * them. Base classes must be registered before the classes that name them.
 */
#include "platform/runtime/registry.h"

#include <cxxabi.h>

#include <cstdlib>

#include "platform/contract/log.h"

namespace eng {

void Binding::CallLater() const {
  Component* t = target.get();
  if (!t) return;  // its object is gone: nothing to call
  const MethodInfo* m = t->classInfo() ? t->classInfo()->FindMethod(method) : nullptr;
  if (!m) {
    Log::Error("Binding: " + t->className() + " has no method '" + method + "'.");
    return;
  }
  // An argument object that was destroyed reaches the method as null.
  m->call(*t, m->takesObject ? argument.get() : nullptr);
}

void CallAll(const std::vector<Binding>& bindings) {
  // Copy first: a handler may destroy the object that holds the list.
  std::vector<Binding> copy = bindings;
  // Each target is checked at its own turn, so one destroyed by an earlier handler is skipped.
  for (auto& b : copy) b.CallLater();
}

std::string EnumInfo::NameOf(int32_t value) const {
  for (auto& [n, v] : values)
    if (v == value) return n;
  return std::to_string(value);
}

// Matches names only and leaves out unchanged on failure; a bare number written by NameOf is not
// read back.
bool EnumInfo::Parse(std::string_view text, int32_t& out) const {
  for (auto& [n, v] : values)
    if (n == text) {
      out = v;
      return true;
    }
  return false;
}

const FieldInfo* ClassInfo::FindField(std::string_view n) const {
  for (const ClassInfo* c = this; c; c = c->base)
    for (auto& f : c->fields)
      if (f.name == n) return &f;
  return nullptr;
}

const MethodInfo* ClassInfo::FindMethod(std::string_view n) const {
  for (const ClassInfo* c = this; c; c = c->base)
    for (auto& m : c->methods)
      if (m.name == n) return &m;
  return nullptr;
}

bool ClassInfo::IsA(const ClassInfo& other) const {
  for (const ClassInfo* c = this; c; c = c->base)
    if (c == &other) return true;
  return false;
}

void ClassInfo::ForEachField(const std::function<void(const FieldInfo&)>& fn) const {
  if (base) base->ForEachField(fn);
  for (auto& f : fields) fn(f);
}

Registry& Registry::Get() {
  // Built at the first call, so static initializers in other files can already register classes.
  static Registry r;
  return r;
}

ClassInfo* Registry::NewSlot(const std::string& name, std::type_index t, bool sharesType) {
  if (byName_.count(name)) {
    Fail("the class name '" + name + "' is registered twice");
    return nullptr;
  }
  auto* other = Find(t);
  if (other && !sharesType) {
    Fail("class '" + name + "' is already registered as '" + other->name + "'");
    return nullptr;
  }
  // The slot is made only after both checks, so a refused class leaves no empty entry behind.
  auto& slot = byName_[name];
  slot = std::make_unique<ClassInfo>();
  slot->name = name;
  slot->type = t;
  // With several names for one type, the first keeps the type lookup; the others are found by name
  // only.
  if (!other) byType_[t] = slot.get();
  return slot.get();
}

namespace detail {
std::string ReadableTypeName(std::type_index t) {
  int status = 0;
  char* readable = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
  std::string out = status == 0 && readable ? readable : t.name();
  // The demangled text is allocated with malloc and belongs to the caller; freeing null is
  // allowed.
  std::free(readable);
  return out;
}
}  // namespace detail

const EnumInfo* Registry::FindEnum(std::type_index t) const {
  auto it = enums_.find(t);
  return it == enums_.end() ? nullptr : &it->second;
}

const ClassInfo* Registry::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const ClassInfo* Registry::Find(std::type_index t) const {
  auto it = byType_.find(t);
  return it == byType_.end() ? nullptr : it->second;
}

const ClassInfo* Registry::ClassOf(const Component& c) const {
  if (auto* i = Find(typeid(c))) return i;
  // Not registered itself: the most derived registered class it is an instance of.
  const ClassInfo* best = nullptr;
  for (auto& [n, info] : byName_) {
    if (!info->isInstance || !info->isInstance(&c)) continue;
    // A match replaces the current best only if it derives from it, so map order does not matter
    // along one line of inheritance: with B derived from A, B wins whichever comes first.
    if (!best || info->IsA(*best)) best = info.get();
  }
  return best;
}

}  // namespace eng
