// The one-of-a-kind managers (game state, menus, sound) derive from Singleton<T> and are reached
// only through T::Instance(). The accessor hands out the T that the loaded scenes hold; when they
// hold none it makes one on a new object that survives scene loads. Once the game has begun to
// shut a T down, the accessor refuses to find or make another.
#pragma once
#include <mutex>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "platform/contract/log.h"
#include "platform/runtime/component.h"
#include "platform/runtime/object.h"
#include "platform/runtime/ref.h"
#include "platform/runtime/world.h"

namespace singleton_detail {
// The class's name as the engine prints it: its registered name, else the C++ name.
std::string PrintableClassName(std::type_index type);
}  // namespace singleton_detail

template <class T>
class Singleton : public eng::Behaviour {
 public:
  // Class-level state of T. It is kept by the running game (World::ClassState), so it lasts for
  // the run of the game: nothing resets it, and a fresh World (each test makes one) starts fresh.
  struct ClassLevelState {
    eng::Ref<T> _instance;           // reads as none once its object is destroyed
    std::recursive_mutex _lock;      // re-entrant: T's own creation handler may ask for Instance()
    bool applicationIsQuitting = false;
  };

  static T* Instance() {
    eng::World* world = eng::World::Current();
    if (!world) return nullptr;
    ClassLevelState& s = State(*world);
    const std::string name = ClassName();
    if (s.applicationIsQuitting) {
      eng::Log::Warning("[Singleton] Instance '" + name +
                             "' already destroyed on application quit. Won't create again - returning null.");
      return nullptr;
    }
    std::lock_guard<std::recursive_mutex> guard(s._lock);
    if (!s._instance) {
      s._instance = world->FindFirstOf<T>();
      if (world->FindAllOf<T>().size() >= 2) {
        eng::Log::Error(
            "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopenning "
            "the scene might fix it.");
        return s._instance.get();
      }
      if (!s._instance) {
        // Attaching runs T's creation handler at once; when it asks for Instance() it finds the
        // new T by the search above (under the object's first name) and stores it itself.
        eng::Object* holder = world->CreateObject(kDefaultObjectName);
        T* made = holder->template AttachNew<T>();
        s._instance = made;
        holder->name = "(singleton) " + name;
        world->KeepAcrossLoads(holder);
        eng::Log::Info("[Singleton] An instance of " + name + " is needed in the scene, so '" + holder->name +
                        "' was created with SurviveSceneChange.");
      } else {
        eng::Log::Info("[Singleton] Using instance already created: " + s._instance->sceneObject().name);
      }
    }
    return s._instance.get();
  }

  // True once the shutdown of T has begun; Instance() then returns none for the rest of the run.
  static bool IsApplicationQuitting() {
    eng::World* world = eng::World::Current();
    return world && State(*world).applicationIsQuitting;
  }

  // Default destruction handler: the shutdown of T has begun. A manager with a destruction
  // handler of its own replaces this one.
  void OnDestroyed() override { State(world()).applicationIsQuitting = true; }

  static constexpr const char* kDefaultObjectName = "new object";

 protected:
  static ClassLevelState& State(eng::World& world) { return world.ClassState<ClassLevelState>(typeid(T)); }
  static std::string ClassName() { return singleton_detail::PrintableClassName(typeid(T)); }
};
