// The UI toolkit: tweens, panels, draw order, buttons through touches, contacts.
#include <gtest/gtest.h>

#include "platform/contacts/event_camera.h"
#include "platform/contacts/physics.h"
#include "platform/ui/controls.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/tween.h"
#include "platform/ui/widgets.h"
#include "tests/fixture.h"

using namespace eng;
using namespace eng::ui;

namespace {
// Records what reaches it: taps and tween ends through Count, which the scenes below bind by name,
// and contacts as "tag:name" of the other shape.
struct Counter : Behaviour {
  int clicks = 0;
  std::vector<std::string> contacts;
  void Count() { ++clicks; }
  void OnContact(ContactShape& other) override { contacts.push_back(other.tag() + ":" + other.object()->name); }
};

class UiToolkit : public testing_support::WorldTest {
 protected:
  // GoogleTest builds a new fixture for each test while Registry::Get() is shared, and a second
  // registration of Counter would be an error. Load needs the class known by name before a scene
  // can use it.
  UiToolkit() {
    testing_support::RegisterOnce([] { Registry::Get().Add<Counter>("Counter").method("Count", &Counter::Count); });
  }
};
}  // namespace

TEST_F(UiToolkit, TweenReversedMidwayTurnsAroundWhereItStands) {
  Object* o = world.CreateObject("o");
  auto* t = o->AttachNew<PositionTween>();
  // Kept off until its ends and duration are set; RunForward then starts it.
  t->SetEnabled(false);
  t->from = {0, 0, 0};
  t->to = {100, 0, 0};
  t->duration = 1;
  t->RunForward();
  Seconds(0.5f, 0.05f);
  EXPECT_NEAR(o->localPosition.x, 50, 1.0f);
  t->RunBackward();
  Seconds(0.25f, 0.05f);
  // Halfway is 50, and a quarter of the duration takes back 25. A tween that restarted from its
  // far end would stand at 75 instead.
  EXPECT_NEAR(o->localPosition.x, 25, 1.0f);
  // Far longer than the quarter second still to go, so this also shows that it stops at 0 and does
  // not overshoot.
  Seconds(1, 0.05f);
  EXPECT_FLOAT_EQ(o->localPosition.x, 0);
  EXPECT_FALSE(t->enabled()) << "a Once tween stops at its end";
}

TEST_F(UiToolkit, TweenEndCallsItsBindingOnceAndEnablingStartsIt) {
  auto roots = Load(R"({ "objects": [
    { "id": "c", "name": "C", "components": [ { "class": "Counter" } ] },
    { "id": "t", "name": "T", "components": [ { "class": "ScaleTween", "enabled": false, "fields": {
        "from": [1, 1, 1], "to": [0, 0, 1], "duration": 0.5,
        "whenFinished": [ { "target": "@c", "method": "Count" } ] } } ] } ] })");
  auto* counter = roots[0]->FindComponent<Counter>();
  auto* tween = roots[1]->FindComponent<ScaleTween>();
  Seconds(1);
  EXPECT_EQ(counter->clicks, 0) << "a disabled tween does not run";
  tween->SetEnabled(true);
  Seconds(1);
  // The tween lasts half a second and a whole one has passed, so the time after its end must not
  // call the binding again.
  EXPECT_EQ(counter->clicks, 1);
  EXPECT_FLOAT_EQ(roots[1]->localScale.x, 0);
}

TEST_F(UiToolkit, PanelAlphaIsClampedAndMultipliesWhatIsDrawnUnderIt) {
  auto roots = Load(R"({ "objects": [
    { "name": "Layer", "components": [ { "class": "Panel", "fields": { "alpha": 0.5 } } ], "children": [
      { "name": "Pic", "components": [ { "class": "Label", "fields": { "text": "hi", "color": [1, 1, 1, 0.5] } } ] } ] } ] })");
  auto* panel = roots[0]->FindComponent<Panel>();
  // 0.5 + 0.8 would be 1.3, which is cut to 1.
  panel->SetAlpha(panel->alpha() + 0.8f);
  EXPECT_FLOAT_EQ(panel->alpha(), 1);
  panel->SetAlpha(-3);
  EXPECT_FLOAT_EQ(panel->alpha(), 0);
  panel->SetAlpha(0.5f);
  auto list = BuildDrawList(world);
  ASSERT_EQ(list.size(), 1u);
  // The panel's 0.5 times the label's own 0.5.
  EXPECT_FLOAT_EQ(list[0].color.a, 0.25f);
}

TEST_F(UiToolkit, DrawOrderIsPanelThenDepthThenHierarchy) {
  // The scene lists things out of drawing order: Front comes first but has the greater panel
  // depth, and B2 precedes B1 with a greater label depth. B1 and B1later tie at depth 1, so their
  // place in the scene decides.
  Load(R"({ "objects": [
    { "name": "Front", "components": [ { "class": "Panel", "fields": { "depth": 5 } } ], "children": [
      { "name": "F", "components": [ { "class": "Label", "fields": { "text": "f" } } ] } ] },
    { "name": "Back", "components": [ { "class": "Panel", "fields": { "depth": 1 } } ], "children": [
      { "name": "B2", "components": [ { "class": "Label", "fields": { "text": "b2", "depth": 2 } } ] },
      { "name": "B1", "components": [ { "class": "Label", "fields": { "text": "b1", "depth": 1 } } ] },
      { "name": "B1later", "components": [ { "class": "Label", "fields": { "text": "b1later", "depth": 1 } } ] } ] } ] })");
  std::vector<std::string> order;
  for (auto& d : BuildDrawList(world)) order.push_back(d.text);
  EXPECT_EQ(order, (std::vector<std::string>{"b1", "b1later", "b2", "f"}));
}

TEST_F(UiToolkit, ButtonClicksOnlyOnPressAndReleaseWithoutDragAndNotWhenColliderDisabled) {
  auto roots = Load(R"({ "objects": [
    { "id": "c", "name": "C", "components": [ { "class": "Counter" } ] },
    { "name": "Btn", "position": [100, 100], "components": [
      { "class": "BoxShape", "fields": { "size": [200, 100] } },
      { "class": "Button", "fields": { "whenTapped": [ { "target": "@c", "method": "Count" } ] } } ] } ] })");
  auto* counter = roots[0]->FindComponent<Counter>();
  // Off the centre but inside the box, which spans x from 0 to 200 and y from 50 to 150.
  Tap({120, 110});
  EXPECT_EQ(counter->clicks, 1);
  Tap({500, 500});  // outside
  // The drag ends at x = 150, still on the button, so it is the movement that rules out the click
  // and not where the finger lifts.
  Drag({{100, 100}, {150, 100}});  // a drag is not a click
  EXPECT_EQ(counter->clicks, 1);
  // The button itself stays enabled; without its shape a tap cannot find it.
  roots[1]->FindComponent<BoxShape>()->SetEnabled(false);
  Tap({100, 100});
  EXPECT_EQ(counter->clicks, 1);
}

TEST_F(UiToolkit, ContactIsRaisedOncePerEntryOnTheOtherObject) {
  auto roots = Load(R"({ "objects": [
    { "name": "Zone", "tag": "soap_collider", "components": [
      { "class": "BoxShape", "fields": { "isSensor": true, "size": [100, 100] } } ] },
    { "name": "Tool", "position": [300, 0], "components": [
      { "class": "CircleShape", "fields": { "radius": 20 } }, { "class": "Counter" } ] } ] })");
  Object* tool = roots[1];
  auto* counter = tool->FindComponent<Counter>();
  // Setting the position alone raises nothing: contacts are found as a frame runs.
  auto moveTo = [&](float x) {
    tool->localPosition.x = x;
    Frames(1);
  };
  moveTo(0);
  moveTo(10);
  moveTo(-10);  // staying inside raises nothing more
  EXPECT_EQ(counter->contacts, (std::vector<std::string>{"soap_collider:Zone"}));
  moveTo(300);
  // The box reaches 50 from its centre and the circle has a radius of 20, so they touch within 70.
  // At 60 only the rim overlaps. The trip to 300 ended the first contact, which makes this a new
  // entry.
  moveTo(60);  // touching the edge again: a second stroke
  EXPECT_EQ(counter->contacts.size(), 2u);
  roots[0]->SetActivation(false);
  // Moving away first makes the return to 0 a fresh entry, which would count if the zone were
  // active.
  moveTo(300);
  moveTo(0);
  EXPECT_EQ(counter->contacts.size(), 2u) << "inactive objects take no part";
  roots[0]->SetActivation(true);
  // The tool still stands on the zone when it becomes active again. It is moved off before the
  // next frame runs, so no contact comes of it.
  moveTo(300);
  tool->localScale = {0, 0, 1};  // a tool closed by its scale tween
  moveTo(0);
  EXPECT_EQ(counter->contacts.size(), 2u) << "a collider scaled to nothing touches nothing";
}

// The hover follows the mouse from object to object and off them, also back to where it was
// picked before (the pick is not redone while the mouse rests).
TEST_F(UiToolkit, HoverFollowsTheMouse) {
  auto roots = Load(R"({ "objects": [
    { "name": "A", "position": [-300, 0], "components": [ { "class": "BoxShape", "fields": { "size": [200, 200] } } ] },
    { "name": "B", "position": [300, 0], "components": [ { "class": "BoxShape", "fields": { "size": [200, 200] } } ] } ] })");
  // Asks the camera anew at each call, so every check sees the pick of the latest frame.
  auto under = [&] { return EventCamera::Of(world).objectUnderPointer(); };
  world.input.mousePixel = Pixel({-300, 0});
  Frames(2);
  EXPECT_EQ(under(), roots[0]);
  world.input.mousePixel = Pixel({300, 10});
  Frames(1);
  EXPECT_EQ(under(), roots[1]);
  world.input.mousePixel = Pixel({-300, 0});
  Frames(1);
  EXPECT_EQ(under(), roots[0]);
  // The boxes span -400 to -200 and 200 to 400, so x = 0 lies in the gap between them, and the
  // hover must end in null rather than keep A.
  world.input.mousePixel = Pixel({0, 0});
  Frames(1);
  EXPECT_EQ(under(), nullptr);
}
