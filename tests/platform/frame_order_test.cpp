// The order of one frame: input, starts, updates, delayed calls, end-of-frame routines, tweens,
// contacts, destruction, a requested scene load; the order of contact events within a frame;
// a delayed call that schedules itself again without delay.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/contacts/physics.h"
#include "platform/runtime/registry.h"
#include "platform/ui/tween.h"
#include "tests/fixture.h"

using namespace eng;
using namespace eng::ui;

namespace {
std::vector<std::string> g_ledger;
void Write(const Component& c, const std::string& what) {
  g_ledger.push_back(std::to_string(c.world().frameNumber()) + " " + c.object()->name + "." + what);
}

// Pressed, started and updated in the first frame; its first update sets off a chain of a
// delayed call, an end-of-frame routine and a tween on the mover.
struct Actor : Behaviour {
  Ref<PositionTween> moverTween;
  bool chained = false;
  void OnPressChange(bool down) override {
    if (down) Write(*this, "press");
  }
  void BeforeFirstFrame() override { Write(*this, "start"); }
  void EachFrame() override {
    Write(*this, "update");
    if (chained) return;
    chained = true;
    CallLater("Due", 0);
  }
  void Due() {
    Write(*this, "delayed call");
    Ref<PositionTween> tween = moverTween;
    RunAtEndOfFrame([this, tween] {
      Write(*this, "routine");
      if (auto* t = tween.get()) t->RunForward();
    });
  }
  void OnDestroyed() override { Write(*this, "destroyed"); }
};

// Moved by its tween onto a trigger zone; when the tween ends it asks for its own destruction
// and for a scene load.
struct Mover : Behaviour {
  void Arrived() {
    Write(*this, "tween end");
    world().Destroy(object());
    world().OpenScene("test_minimal");
  }
  void OnContact(ContactShape& zone) override { Write(*this, "contact " + zone.object()->name); }
  void OnDestroyed() override { Write(*this, "destroyed"); }
};

struct ContactLog : Behaviour {
  void OnContact(ContactShape& zone) override { g_ledger.push_back(object()->name + ":" + zone.object()->name); }
};

struct SelfScheduling : Behaviour {
  int runs = 0;
  void Again() {
    ++runs;
    if (runs < 1000) CallLater("Again", 0);  // bounded, so that a looping frame fails instead of hanging
  }
};

class FrameOrder : public testing_support::WorldTest {
 protected:
  FrameOrder() {
    testing_support::RegisterOnce([] {
      auto& r = Registry::Get();
      r.Add<Actor>("FrameOrderActor").method("Due", &Actor::Due);
      r.Add<Mover>("FrameOrderMover").method("Arrived", &Mover::Arrived);
      r.Add<ContactLog>("FrameOrderContactLog");
      r.Add<SelfScheduling>("FrameOrderSelfScheduling").method("Again", &SelfScheduling::Again);
    });
    g_ledger.clear();
  }
  Object* Box(const std::string& name, Vec2 at, bool trigger, bool active = true) {
    Object* o = world.CreateObject(name);
    o->SetActivation(active);
    o->localPosition = {at.x, at.y, 0};
    auto* box = o->AttachNew<BoxShape>();
    box->size = {100, 100};
    box->isSensor = trigger;
    return o;
  }
};
}  // namespace

// Each phase sees what the phase before it did in the same frame: swapping any two of them
// moves a line of the ledger to another frame or changes the order within the first one.
TEST_F(FrameOrder, EachPhaseRunsAfterThePhaseItBuildsOn) {
  Object* actorObject = Box("Actor", {0, 0}, false);
  auto* actor = actorObject->AttachNew<Actor>();

  Box("Zone", {300, 300}, true);
  Object* moverObject = Box("Mover", {900, 900}, false);
  auto* mover = moverObject->AttachNew<Mover>();
  auto* tween = moverObject->AttachNew<PositionTween>();
  tween->SetEnabled(false);
  tween->from = {900, 900, 0};
  tween->to = {300, 300, 0};
  tween->duration = 0.001f;
  tween->whenFinished.push_back(Binding{mover, "Arrived", {}});
  actor->moverTween = tween;

  Press({0, 0});  // one frame
  EXPECT_EQ(g_ledger, (std::vector<std::string>{
                          "1 Actor.press",         // input before starts
                          "1 Actor.start",         // starts before updates
                          "1 Actor.update",        // updates before the delayed calls they schedule
                          "1 Actor.delayed call",  // delayed calls before the routines they ask for
                          "1 Actor.routine",       // routines before the tweens they begin
                          "1 Mover.tween end",     // tweens before the contacts they cause
                          "1 Mover.contact Zone",  // contacts before destruction
                          "1 Mover.destroyed",     // destruction before the scene load
                          "1 Actor.destroyed",
                      }));
  EXPECT_EQ(world.sceneName(), "test_minimal");
}

// Contact events that begin in one frame are raised in the order the colliders were first
// enabled (the receiver's, then the zone's), not in the order of the hierarchy.
TEST_F(FrameOrder, ContactsOfOneFrameFollowTheCollidersFirstEnabling) {
  Object* late = Box("ZoneLate", {0, 0}, true, /*active=*/false);  // first in the hierarchy, enabled second
  Box("ZoneEarly", {0, 0}, true);
  late->SetActivation(true);
  Object* a = Box("A", {500, 0}, false);
  Object* b = Box("B", {500, 0}, false);
  for (Object* tool : {a, b}) tool->AttachNew<ContactLog>();
  Frames(1);
  EXPECT_TRUE(g_ledger.empty());
  b->localPosition = {10, 0, 0};
  a->localPosition = {-10, 0, 0};
  Frames(1);
  EXPECT_EQ(g_ledger, (std::vector<std::string>{"A:ZoneEarly", "A:ZoneLate", "B:ZoneEarly", "B:ZoneLate"}));
}

// A delayed call that schedules itself again without delay runs once per frame; the frame does
// not loop on it.
TEST_F(FrameOrder, AZeroDelayCallThatSchedulesItselfRunsOncePerFrame) {
  auto* looper = world.CreateObject("Looper")->AttachNew<SelfScheduling>();
  ASSERT_TRUE(looper->CallLater("Again", 0));
  EXPECT_EQ(looper->runs, 0) << "nothing runs outside a frame";
  Frames(3);
  EXPECT_EQ(looper->runs, 3);
}
