// The scene runtime: lifecycle moments, activation, copies, destruction, delayed calls, scenes.
#include <gtest/gtest.h>

#include "platform/runtime/registry.h"
#include "tests/fixture.h"

using namespace eng;

namespace {
// Checks the order of lifecycle handlers by having each Probe handler append "label.handler" to a
// shared list, which tests compare with an exact sequence or search. The list belongs to the
// running fixture; this pointer is set in its constructor and cleared in its destructor, and while
// it is null events are dropped. A test builds objects in the fixture's world, steps it with
// Frames or Seconds, then reads the list.
std::vector<std::string>* g_events = nullptr;
void Note(const std::string& s) {
  if (g_events) g_events->push_back(s);
}

class Probe : public Behaviour {
 public:
  std::string label = "p";
  Ref<Object> other;
  Binding onPoke;
  int pokes = 0;
  void OnCreated() override { Note(label + ".OnCreated"); }
  void OnActivated() override { Note(label + ".OnActivated"); }
  void BeforeFirstFrame() override { Note(label + ".BeforeFirstFrame"); }
  void EachFrame() override { Note(label + ".EachFrame"); }
  void OnDeactivated() override { Note(label + ".OnDeactivated"); }
  void OnDestroyed() override { Note(label + ".OnDestroyed"); }
  void Poke() {
    ++pokes;
    Note(label + ".Poke");
  }
  void PokeWith(Object* o) { Note(label + ".PokeWith " + (o ? o->name : "none")); }
  // Destroys its own object and then keeps using its fields: must be safe.
  void SelfDestruct() {
    world().DestroyAtOnce(object());
    // Putting pokes in the event shows both that this line was reached and that the field still
    // reads 0 after the destruction.
    Note(label + ".after " + std::to_string(pokes));
  }
};

// Scene JSON and CallLater find members by these strings, so renaming one here means changing the
// tests' scene text and calls too.
void RegisterProbe() {
  Registry::Get()
      .Add<Probe>("Probe")
      .field(SCENE_FIELD(Probe, label))
      .field(SCENE_FIELD(Probe, other))
      .field(SCENE_FIELD(Probe, onPoke))
      .method("Poke", &Probe::Poke)
      .method("PokeWith", &Probe::PokeWith)
      .method("SelfDestruct", &Probe::SelfDestruct);
}

class WorldRuntime : public testing_support::WorldTest {
 protected:
  WorldRuntime() {
    testing_support::RegisterOnce(RegisterProbe);
    g_events = &events;
  }
  // This body runs before events and the base class are torn down, so a Probe handler fired during
  // that teardown finds null instead of a dead vector.
  ~WorldRuntime() override { g_events = nullptr; }
  std::vector<std::string> events;
};
}  // namespace

TEST_F(WorldRuntime, AttachOnActiveObjectCreatesInsideTheAttachAndStartsBeforeFirstUpdate) {
  Object* o = world.CreateObject("o");
  auto* p = o->AttachNew<Probe>();
  EXPECT_EQ(events, (std::vector<std::string>{"p.OnCreated", "p.OnActivated"}));
  Frames(2);
  EXPECT_EQ(events, (std::vector<std::string>{"p.OnCreated", "p.OnActivated", "p.BeforeFirstFrame", "p.EachFrame",
                                              "p.EachFrame"}));
  (void)p;
}

TEST_F(WorldRuntime, InactiveObjectDefersCreationToFirstActivationAndParentsCascade) {
  Object* parent = world.CreateObject("parent");
  Object* child = world.CreateObject("child", parent);
  // Switched off before the attach, so the child's own flag is on while its tree is inactive; that
  // alone must hold back OnCreated.
  parent->SetActivation(false);
  child->AttachNew<Probe>();
  Frames(1);
  EXPECT_TRUE(events.empty());
  parent->SetActivation(true);
  EXPECT_EQ(events, (std::vector<std::string>{"p.OnCreated", "p.OnActivated"}));
  events.clear();
  parent->SetActivation(false);
  EXPECT_EQ(events, (std::vector<std::string>{"p.OnDeactivated"}));
  EXPECT_FALSE(child->activeInTree());
  EXPECT_TRUE(child->activeFlag());
  Frames(1);  // no BeforeFirstFrame, no EachFrame while inactive
  EXPECT_EQ(events, (std::vector<std::string>{"p.OnDeactivated"}));
}

TEST_F(WorldRuntime, DelayedCallsFollowGameTimeAndStopOnlyWhenCancelledOrDestroyed) {
  Object* o = world.CreateObject("o");
  auto* p = o->AttachNew<Probe>();
  ASSERT_TRUE(p->CallLater("Poke", 0.5f));
  world.SetTimeScale(0);
  Seconds(2);
  EXPECT_EQ(p->pokes, 0) << "time scale 0 freezes delayed calls";
  world.SetTimeScale(1);
  o->SetActivation(false);  // keeps its schedule while inactive
  // 0.6 s passes the 0.5 s delay only because the 2 s at scale 0 counted for nothing and the
  // inactive object's schedule kept running.
  Seconds(0.6f);
  EXPECT_EQ(p->pokes, 1);
  p->CallLater("Poke", 0.1f);
  p->CancelCalls();
  Seconds(0.5f);
  EXPECT_EQ(p->pokes, 1);
  p->CallLater("Poke", 0.1f);
  world.Destroy(o);
  Seconds(0.5f);
  // Counts recorded events rather than reading p->pokes, since p's object is destroyed by now. The
  // one entry is the call from the 0.5 s delay.
  EXPECT_EQ(std::count(events.begin(), events.end(), "p.Poke"), 1) << "nothing runs on a destroyed behaviour";
}

TEST_F(WorldRuntime, UnknownMethodNameIsRefusedWithAMessage) {
  auto* p = world.CreateObject("o")->AttachNew<Probe>();
  // The name is checked when the call is scheduled, so the refusal comes back at once and no frame
  // is needed.
  EXPECT_FALSE(p->CallLater("NoSuchStep", 1));
  EXPECT_TRUE(log.Contains("Delayed call of 'NoSuchStep': Probe has no such method without arguments."));
}

TEST_F(WorldRuntime, DestroyImmediateFromOwnHandlerIsSafeAndReadsAsNoneAtOnce) {
  Object* o = world.CreateObject("o");
  auto* p = o->AttachNew<Probe>();
  Ref<Object> ref = o;
  p->CallLater("SelfDestruct", 0);
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_NE(std::find(events.begin(), events.end(), "p.after 0"), events.end());
  auto od = std::find(events.begin(), events.end(), "p.OnDestroyed");
  auto after = std::find(events.begin(), events.end(), "p.after 0");
  // A missing p.OnDestroyed would leave od at end() and fail this comparison too.
  EXPECT_LT(od, after) << "destruction handlers run inside DestroyAtOnce";
  EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(WorldRuntime, CopyRemapsReferencesAndBindingsInsideTheSubtreeOnly) {
  auto roots = Load(R"({ "objects": [
    { "id": "outside", "name": "Outside" },
    { "id": "tpl", "name": "Template", "active": false, "children": [
      { "id": "a", "name": "A", "components": [ { "class": "Probe", "fields": {
          "label": "a", "other": "@b",
          "onPoke": { "target": "@b", "method": "PokeWith", "arg": "@b" } } } ] },
      { "id": "b", "name": "B", "components": [ { "class": "Probe", "fields": { "label": "b", "other": "@outside" } } ] }
    ] } ] })");
  ASSERT_EQ(roots.size(), 2u);
  Object* tpl = roots[1];
  EXPECT_TRUE(events.empty()) << "nothing is created on an inactive template";
  Object* holder = world.CreateObject("Holder");
  Object* copy = world.CopyObject(tpl, holder);
  ASSERT_TRUE(copy);
  Object* ca = copy->ChildAt(0);
  Object* cb = copy->ChildAt(1);
  EXPECT_EQ(ca->FindComponent<Probe>()->other.get(), cb);
  EXPECT_EQ(cb->FindComponent<Probe>()->other.get(), roots[0]);
  const Binding& b = ca->FindComponent<Probe>()->onPoke;
  // "@b" resolves by use: as a binding's target it becomes the Probe that has the method, as its
  // argument the object itself.
  EXPECT_EQ(b.target.get(), cb->FindComponent<Probe>());
  EXPECT_EQ(b.argument.get(), cb);
  EXPECT_TRUE(events.empty());
  copy->SetActivation(true);
  // Each component is created and activated before the next one is created, in child order.
  EXPECT_EQ(events, (std::vector<std::string>{"a.OnCreated", "a.OnActivated", "b.OnCreated", "b.OnActivated"}));
  events.clear();
  // The binding runs inside this call: its event is there without a frame being stepped.
  b.CallLater();
  EXPECT_EQ(events, (std::vector<std::string>{"b.PokeWith B"}));
}

TEST_F(WorldRuntime, HandlersThatDestroyAndCreateWhileTheFrameLoopsAreSurvived) {
  // Each EachFrame destroys the next object and makes a new one; nothing may crash or run on the dead.
  struct Churn : Behaviour {
    // A Ref reads as none once its object is destroyed, so later frames skip the destruction.
    Ref<Object> victim;
    void EachFrame() override {
      if (victim) world().DestroyAtOnce(victim.get());
      world().CreateObject("fresh")->AttachNew<Probe>();
    }
  };
  testing_support::RegisterOnce([] { Registry::Get().Add<Churn>("Churn"); });
  std::vector<Object*> objs;
  for (int i = 0; i < 5; ++i) objs.push_back(world.CreateObject("o" + std::to_string(i)));
  // The victims form a ring (object 4 points back to 0), so whichever way the loop runs, some
  // victim lies ahead of its destroyer and some behind.
  for (int i = 0; i < 5; ++i) objs[i]->AttachNew<Churn>()->victim = objs[(i + 1) % 5];
  Frames(3);
  SUCCEED();
}

TEST_F(WorldRuntime, SceneLoadDestroysAllButKeptObjects) {
  Object* kept = world.CreateObject("Kept");
  // The label is set after the attach has already recorded "p.OnCreated", so only later events
  // carry the new name.
  kept->AttachNew<Probe>()->label = "kept";
  world.KeepAcrossLoads(kept);
  Object* gone = world.CreateObject("Gone");
  gone->AttachNew<Probe>()->label = "gone";
  ASSERT_TRUE(world.OpenSceneNow("test_minimal"));
  EXPECT_EQ(world.sceneName(), "test_minimal");
  EXPECT_TRUE(IsAlive(kept));
  EXPECT_NE(std::find(events.begin(), events.end(), "gone.OnDestroyed"), events.end());
  EXPECT_EQ(std::find(events.begin(), events.end(), "kept.OnDestroyed"), events.end());
}
