// The scene runtime: objects, the frame, time, delayed calls, scene loading and the services
// of the machine. One World per running game (tests make their own).
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/object.h"
#include "platform/services/audio.h"
#include "platform/services/resources.h"
#include "platform/services/services.h"
#include "platform/services/settings_store.h"
#include "platform/services/texts.h"

namespace eng {

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world that game code runs in (the most recently made one still alive).
  static World* Current();

  // ---- Objects -------------------------------------------------------------------------
  Object* CreateObject(const std::string& name, Object* parent = nullptr);
  // Copies `original` with its subtree, components and field values, as a new child of
  // `parent` (none: a root). References and bindings into the copied subtree are remapped to
  // the copies; references outside stay. Components of the copy are created when it is active.
  Object* CopyObject(Object* original, Object* parent);
  void Destroy(Object* o);           // at the end of the frame
  void DestroyAtOnce(Object* o);  // now: leaves the hierarchy at once, memory kept to frame end
  void KeepAcrossLoads(Object* o);
  const std::vector<std::shared_ptr<Object>>& roots() const { return roots_; }

  template <class T>
  T* FindFirstOf() const {
    T* found = nullptr;
    VisitActive([&](Object& o) {
      if (!found) found = o.FindComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> FindAllOf() const {
    std::vector<T*> out;
    VisitActive([&](Object& o) {
      for (auto* t : o.FindComponents<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  std::vector<Object*> FindAllTagged(const std::string& tag) const;
  Object* FindTagged(const std::string& tag) const;
  Object* FindByPath(const std::string& path) const;  // "Root/Child" over active and inactive objects
  // Depth-first over active objects; stop early by returning false.
  void VisitActive(const std::function<bool(Object&)>& fn) const;
  void VisitAll(const std::function<void(Object&)>& fn) const;
  size_t ObjectCount() const;

  // ---- Scenes --------------------------------------------------------------------------
  void SetSceneFolder(std::string folder) { sceneFolder_ = std::move(folder); }
  const std::string& sceneFolder() const { return sceneFolder_; }
  // Loads scenes/<name>.json in place of the current scene at the end of this frame.
  void OpenScene(const std::string& name);
  // Loads now; false (with one error naming the file and place) when the file is bad, and
  // then nothing of it is created and the current scene stays. False too, with the first
  // registry error, while the class registry has any.
  bool OpenSceneNow(const std::string& name);
  const std::string& sceneName() const { return sceneName_; }

  // ---- Time and the frame ---------------------------------------------------------------
  // Runs one frame of `dt` real seconds. The order of the frame is written in world.cpp.
  void Step(float dt);
  // Game time, scaled, in seconds since the world began. Kept in double: summed over a week of
  // 60 fps frames a float would stop moving (after about six days a frame adds nothing).
  double time() const { return time_; }
  float frameDelta() const { return frameDelta_; }
  double realClock() const { return realtime_; }       // ignores the time scale
  float realFrameDelta() const { return unscaledDelta_; }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  uint64_t frameNumber() const { return frame_; }
  bool insideFrame() const { return inFrame_; }

  // ---- Pacing --------------------------------------------------------------------------
  // A screen that a popup covers asks for the calm pace, frame by frame: while nobody touches
  // the game, what moves under the popup's dim is looked at by nobody and needs fewer frames
  // (platform/contract/run_loop.h). Step forgets the request, so a screen that goes takes it along.
  void AskCalmPace() { calmAsked_ = true; }
  bool calmPaceAsked() const { return calmAsked_; }

  // ---- Delayed calls and routines ------------------------------------------------------
  bool CallLater(Component* c, const std::string& method, float delay);
  void CancelCalls(Component* c);
  bool HasPendingCalls(const Component* c) const;
  size_t PendingCallCount() const { return calls_.size(); }
  void RunAtEndOfFrame(Component* c, std::function<void()> fn);

  // ---- Services ------------------------------------------------------------------------
  InputState input;
  Random random;
  ResourceLoader resources;
  Texts texts;  // the words shown, in the language played (labels are looked up when drawn)
  SettingsStore& settings() { return *settings_; }
  void SetSettings(std::unique_ptr<SettingsStore> s) { settings_ = std::move(s); }
  AppServices& app() { return *app_; }
  void SetApp(std::unique_ptr<AppServices> a) { app_ = std::move(a); }
  AudioBackend& audio() { return *audio_; }
  void SetAudio(std::unique_ptr<AudioBackend> a) { audio_ = std::move(a); }
  int NextSoundSourceId() { return ++audioSourceIds_; }

  // State that lives once per running game for a class (single-instance accessors, the list
  // of dragged items): made on first use, gone with the world.
  template <class S>
  S& ClassState(std::type_index key) {
    auto& slot = classStates_[key];
    if (!slot) slot = std::make_shared<S>();
    return *std::static_pointer_cast<S>(slot);
  }
  template <class S>
  S& Service() { return ClassState<S>(typeid(S)); }
  template <class S>
  S* FindService() {
    auto it = classStates_.find(typeid(S));
    return it == classStates_.end() ? nullptr : std::static_pointer_cast<S>(it->second).get();
  }

  // Engine internals used by Object and the scene loader.
  uint64_t NextObjectId() { return ++objectIds_; }
  void AdoptRoot(std::shared_ptr<Object> o);
  std::shared_ptr<Object> DetachRoot(Object* o);
  void QueueStart(Component* c);
  void ActivateComponent(Component* c);
  void DeactivateComponent(Component* c);
  void Bury(std::shared_ptr<Object> o);
  void Bury(std::shared_ptr<Component> c);
  void DestroyAllExceptKept();

 private:
  void RunFirstFrames();
  void RunEachFrame();
  void RunDelayedCalls();
  void RunRoutines();
  void RunDestruction();
  void DestroyNow(Object* o);

  struct Call {
    double due;
    uint64_t seq;
    std::weak_ptr<Component> target;
    uint32_t generation;
    const void* method;  // MethodInfo*
    bool operator>(const Call& o) const { return due != o.due ? due > o.due : seq > o.seq; }
  };
  struct Routine {
    std::weak_ptr<Component> owner;
    std::function<void()> fn;
  };

  std::vector<std::shared_ptr<Object>> roots_;
  std::vector<std::weak_ptr<Object>> toDestroy_;
  std::vector<std::shared_ptr<Object>> graveyard_;
  std::vector<std::shared_ptr<Component>> componentGraveyard_;
  std::vector<std::weak_ptr<Component>> pendingStart_;
  std::priority_queue<Call, std::vector<Call>, std::greater<Call>> calls_;
  std::vector<Routine> routines_;
  std::vector<Component*> updateScratch_;
  std::vector<std::weak_ptr<Component>> updateList_;

  std::unordered_map<std::type_index, std::shared_ptr<void>> classStates_;
  std::unique_ptr<SettingsStore> settings_;
  std::unique_ptr<AppServices> app_;
  std::unique_ptr<AudioBackend> audio_;

  std::string sceneFolder_ = "scenes";
  std::string sceneName_;
  std::string pendingScene_;
  double time_ = 0, realtime_ = 0;
  float frameDelta_ = 0, unscaledDelta_ = 0, timeScale_ = 1;
  uint64_t frame_ = 0, callSeq_ = 0, objectIds_ = 0;
  int audioSourceIds_ = 0;
  bool inFrame_ = false;
  bool calmAsked_ = false;
  World* previous_ = nullptr;
};

}  // namespace eng
