// The draggable item: which gestures begin a drag, where the item goes while it is dragged and
// after it is let go, copies made for the drag, and the pouring check on activation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dragdrop/ui_drag_drop_item_custom.h"
#include "platform/contacts/event_camera.h"
#include "tests/fixture.h"

using namespace eng;
using namespace eng::ui;
using Restriction = UIDragDropItemCustom::Restriction;

namespace {
// Writes down the press and hover messages that reach its object.
struct MessageLog : Behaviour {
  // Kept in arrival order, so a test can compare the whole sequence and notice a missing, repeated
  // or swapped message.
  std::vector<std::string> seen;
  void OnPressChange(bool down) override { seen.push_back(down ? "press" : "release"); }
  void OnPointerOver(bool over) override { seen.push_back(over ? "hover" : "unhover"); }
};

// Opens up the drag stages for the tests.
struct ProbeItem : UIDragDropItemCustom {
  using UIDragDropItemCustom::OnDragDropEnd;
  using UIDragDropItemCustom::OnDragDropStart;
};

// The world positions of the shelf and the zone in LoadTool's scene. The tool sits at its shelf's
// origin by default, so a press here lands on its centre. These values must change together with
// the positions in that scene text.
constexpr Vec2 kToolAt{-400, 0};
constexpr Vec2 kZoneAt{400, 0};

// Every test gets its own world. LoadTool builds the scene and sets the tool pointer, BeginDrag
// starts the gesture, and the tests then read the result from the item, from the tool's parent and
// position, and from the world's list of dragged items.
class DragItem : public testing_support::WorldTest {
 protected:
  // The scene text names its components by string, so the test classes must be registered before
  // the first Load. The constructor runs again for each test, hence the guard that registers them
  // once.
  DragItem() {
    testing_support::RegisterOnce([] {
      Registry::Get().Add<MessageLog>("DragTestMessageLog");
      Registry::Get().Add<ProbeItem, UIDragDropItemCustom>("DragTestProbeItem");
    });
  }

  // A shelf on the left holding the tool, a drop zone on the right whose items go to its
  // Target child, and (optionally) the drag-drop root.
  UIDragDropItemCustom* LoadTool(const std::string& itemFields, bool withDragRoot = true,
                                 const std::string& toolPlacement = R"("position": [0, 0, 5])") {
    // The comma belongs to this fragment, so that the children array stays valid JSON when the
    // fragment is left empty.
    std::string dragRoot = withDragRoot ? R"({ "name": "DragRoot", "components": [ { "class": "DragLayer" } ] },)" : "";
    Load(R"({ "objects": [ { "name": "UI", "components": [ { "class": "LayoutRoot" } ], "children": [ )" + dragRoot + R"(
      { "name": "Shelf", "position": [-400, 0], "children": [
        { "name": "Tool", )" + toolPlacement + R"(, "components": [
          { "class": "BoxShape", "fields": { "size": [100, 100] } },
          { "class": "DragTestMessageLog" },
          { "class": "UIDragDropItemCustom", "fields": { )" + itemFields + R"( } } ] } ] },
      { "name": "Zone", "position": [400, 0], "components": [
          { "class": "BoxShape", "fields": { "size": [300, 300] } },
          { "class": "DropZone", "fields": { "dropParent": "@target" } } ], "children": [
        { "id": "target", "name": "Target", "position": [0, 50] } ] } ] } ] })");
    Frames(1, 0.25f);  // a step that keeps the clocks exact in binary
    // Looked up anew at each load, because tests that loop destroy the whole UI and load it again.
    // The pointer is good only until that destruction.
    tool = Find("UI/Shelf/Tool");
    return tool->FindComponent<UIDragDropItemCustom>();
  }
  // Presses the tool and moves the finger far enough for the toolkit to report a drag.
  void BeginDrag(Vec2 from = kToolAt, int id = -1) {
    Press(from, id);
    // The 40 units are not lost to the item. Once it is dragged it keeps its offset from the point
    // of the press, so a tool pressed at its centre ends up exactly under the finger.
    MoveTo(from + Vec2{40, 0}, id);
  }
  // A reference to the list kept for this world, so each call shows its present state and not a
  // snapshot.
  std::vector<Ref<UIDragDropItemCustom>>& dragged() { return UIDragDropItemCustom::draggedItems(world); }

  Object* tool = nullptr;
};

// The movement along the allowed axis must be at least as large as the other, signs ignored, and a
// tie counts. Horizontal refuses (3, 4) but takes (4, 4) and (-5, -4). None takes movement in any
// direction, and PressAndHold is not begun by movement, not even by 30 units.
TEST_F(DragItem, RestrictionDecidesWhichGestureBeginsADrag) {
  struct Case {
    const char* restriction;
    Vec2 totalMovement;
    bool drags;
  } cases[] = {
      {"Horizontal", {3, 4}, false},  {"Horizontal", {4, 4}, true},  {"Horizontal", {5, 4}, true},
      {"Horizontal", {-5, -4}, true}, {"Vertical", {4, 3}, false},   {"Vertical", {4, 4}, true},
      {"Vertical", {3, -4}, true},    {"None", {0, 9}, true},        {"PressAndHold", {30, 0}, false},
  };
  auto& cam = EventCamera::Of(world);
  cam.fingerSlop = 0;  // the first movement reports the gesture, however small
  for (const auto& c : cases) {
    auto* item = LoadTool(std::string(R"("restriction": ")") + c.restriction + "\"");
    Press(kToolAt, 0);
    MoveTo(kToolAt + c.totalMovement, 0);
    EXPECT_EQ(item->isDragging(), c.drags) << c.restriction << " (" << c.totalMovement.x << ", " << c.totalMovement.y << ")";
    Release(kToolAt + c.totalMovement, 0);
    // Clears this round's tree, so that the next LoadTool starts with a single UI and its path
    // lookups can only meet the new tool.
    world.DestroyAtOnce(Find("UI"));
  }
}

TEST_F(DragItem, InputsThatBeginNothing) {
  auto* item = LoadTool("");
  Press(kToolAt, -2);  // right mouse button
  EXPECT_FALSE(item->isPressed());
  Release(kToolAt, -2);
  Press(kToolAt, -3);  // middle mouse button
  MoveTo(kToolAt + Vec2{100, 0}, -3);
  EXPECT_FALSE(item->isDragging());
  Release(kToolAt + Vec2{100, 0}, -3);

  Tap(kToolAt);
  EXPECT_FALSE(item->isPressed()) << "a press released without a drag goes back to idle";
  // The touch handle must be empty again after the tap, since a leftover one would mean that the
  // item still counts as held.
  EXPECT_FALSE(item->touch());
  EXPECT_EQ(tool->parent()->name, "Shelf");
  EXPECT_FLOAT_EQ(tool->localPosition.x, 0);

  item->interactable = false;
  BeginDrag();
  EXPECT_FALSE(item->isPressed());
  EXPECT_FALSE(item->isDragging());
  // Starting a drag directly goes past the press, so the interactable flag has to be respected
  // here as well as in the handling of presses.
  item->StartDragging();
  EXPECT_FALSE(item->isDragging());
  EXPECT_FLOAT_EQ(tool->localPosition.x, 0);
}

TEST_F(DragItem, DraggedUnderTheRootFollowingTheFingerAndSentBackWhenDroppedOnNothing) {
  auto* item = LoadTool("");
  BeginDrag();
  ASSERT_TRUE(item->isDragging());
  EXPECT_EQ(tool->parent()->name, "DragRoot");
  // The tool was loaded at a depth of 5, so a zero here shows that the drag changed it.
  EXPECT_FLOAT_EQ(tool->localPosition.z, 0) << "flattened while dragged";
  ASSERT_EQ(dragged().size(), 1u);
  EXPECT_EQ(dragged()[0].get(), item);

  MoveTo({-100, 250});
  EXPECT_NEAR(tool->WorldPosition().x, -100, 1e-3);
  EXPECT_NEAR(tool->WorldPosition().y, 250, 1e-3) << "up on the screen is up for the item";
  Release({-100, 250});
  EXPECT_FALSE(item->isDragging());
  EXPECT_FALSE(item->isPressed());
  EXPECT_EQ(tool->parent()->name, "Shelf");
  // Going back under the shelf keeps the world position: the shelf is at -400 and the finger let
  // go at -100, which makes 300 in the shelf's own coordinates.
  EXPECT_NEAR(tool->localPosition.x, 300, 1e-3) << "stays where it was let go";
  EXPECT_NEAR(tool->localPosition.y, 250, 1e-3);
  EXPECT_TRUE(dragged().empty());

  // The press has to be where the item now lies, because its old place on the shelf is empty.
  BeginDrag({-100, 250});
  EXPECT_TRUE(item->isDragging()) << "the item can be picked up again";
}

TEST_F(DragItem, DroppedOnAContainerJoinsItsTarget) {
  auto* item = LoadTool("");
  BeginDrag();
  // The zone's box is 300 wide and high around (400, 0), so (420, -30) is well inside it.
  MoveTo(kZoneAt + Vec2{20, -30});
  Release(kZoneAt + Vec2{20, -30});
  EXPECT_FALSE(item->isDragging());
  EXPECT_EQ(tool->parent(), Find("UI/Zone/Target"));
  EXPECT_FLOAT_EQ(tool->localPosition.z, 0);
  // Joining the target does not move the item to the target's own place at (400, 50). It keeps the
  // world position at which it was let go.
  EXPECT_NEAR(tool->WorldPosition().x, 420, 1e-3);
  EXPECT_NEAR(tool->WorldPosition().y, -30, 1e-3);
  EXPECT_EQ(item->dragParent(), Find("UI/Zone/Target"));
}

TEST_F(DragItem, WithoutADragRootTheItemMovesUnderItsOwnParent) {
  auto* item = LoadTool("", /*withDragRoot=*/false);
  BeginDrag();
  ASSERT_TRUE(item->isDragging());
  EXPECT_EQ(tool->parent()->name, "Shelf");
  MoveTo({-300, 100});
  // The parent is still the shelf at -400, so a finger at -300 gives a local 100.
  EXPECT_NEAR(tool->localPosition.x, 100, 1e-3);
  EXPECT_NEAR(tool->localPosition.y, 100, 1e-3);
}

TEST_F(DragItem, AGridTakesItsItemBackIntoItsCell) {
  Load(R"({ "objects": [ { "name": "UI", "components": [ { "class": "LayoutRoot" } ], "children": [
    { "name": "DragRoot", "components": [ { "class": "DragLayer" } ] },
    { "name": "Shelf", "position": [-400, 0], "components": [ { "class": "Grid", "fields": { "cellWidth": 200 } } ],
      "children": [
        { "name": "A", "components": [ { "class": "BoxShape", "fields": { "size": [100, 100] } },
                                       { "class": "UIDragDropItemCustom" } ] },
        { "name": "B", "components": [ { "class": "BoxShape", "fields": { "size": [100, 100] } },
                                       { "class": "UIDragDropItemCustom" } ] } ] } ] } ] })");
  // The grid needs a frame to place its children. Two cells of 200 centred on the shelf put A at
  // -100 and B at 100.
  Frames(1);
  Object* a = Find("UI/Shelf/A");
  Object* b = Find("UI/Shelf/B");
  ASSERT_FLOAT_EQ(b->localPosition.x, 100);
  // B's world position: the shelf's -400 plus its cell's 100.
  BeginDrag({-300, 0});
  ASSERT_EQ(b->parent()->name, "DragRoot");
  MoveTo({200, 300});
  Release({200, 300});
  // Nothing lies under the release point, yet unlike an item on a plain shelf B does not stay
  // there. The grid lays it out again in its cell, and A keeps its own.
  EXPECT_EQ(b->parent()->name, "Shelf");
  EXPECT_FLOAT_EQ(b->localPosition.x, 100);
  EXPECT_FLOAT_EQ(b->localPosition.y, 0);
  EXPECT_FLOAT_EQ(a->localPosition.x, -100);
}

TEST_F(DragItem, ASecondFingerNeitherTakesNorMovesTheItem) {
  auto* item = LoadTool("");
  Press(kToolAt, 0);
  Press(kToolAt, 1);
  // The item keeps a handle to its touch, not the record itself. The camera turns the handle into
  // the live record, or null when there is none, so the result must be checked before use.
  const Touch* holder = EventCamera::Of(world).Find(item->touch());
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->id, 0);
  MoveTo(kToolAt + Vec2{0, 200}, 1);
  EXPECT_FALSE(item->isDragging()) << "the second finger's drag gesture is not the item's";

  MoveTo(kToolAt + Vec2{100, 0}, 0);
  ASSERT_TRUE(item->isDragging());
  MoveTo(kToolAt + Vec2{0, 400}, 1);
  // Finger 0 went from -400 to -300 and the item with it. Had finger 1 been followed, y would be
  // 400.
  EXPECT_NEAR(tool->WorldPosition().x, -300, 1e-3);
  EXPECT_NEAR(tool->WorldPosition().y, 0, 1e-3);
  Release(kToolAt + Vec2{0, 400}, 1);
  EXPECT_TRUE(item->isDragging()) << "lifting the second finger drops nothing";

  MoveTo(kZoneAt, 0);
  Release(kZoneAt, 0);
  EXPECT_FALSE(item->isDragging());
  EXPECT_EQ(tool->parent()->name, "Target");
}

TEST_F(DragItem, PressAndHoldBeginsOnRealTimeEvenWhenTheGameIsFrozen) {
  auto* item = LoadTool(R"("restriction": "PressAndHold")");
  // A scale of zero stops the game clock while the real clock runs on, so a delay measured in game
  // time would never pass.
  world.SetTimeScale(0);
  float frozenAt = world.time();
  // The press is handled inside the next step, when the real clock has already moved on by 0.25,
  // so that is the time the item should note.
  float pressedAt = world.realClock() + 0.25f;
  // Events are queued by hand here so that the test decides how much time passes with each of
  // them, which the exact comparison below depends on.
  world.input.pointerEvents.push_back({PointerEvent::Type::Down, 0, Pixel(kToolAt)});
  world.Step(0.25f);
  ASSERT_TRUE(item->isPressed());
  EXPECT_FLOAT_EQ(item->dragStartTime(), pressedAt + 1);

  world.input.pointerEvents.push_back({PointerEvent::Type::Move, 0, Pixel(kToolAt + Vec2{60, 0})});
  world.Step(0.25f);
  EXPECT_FALSE(item->isDragging()) << "moving the finger begins nothing";
  // One step for the move and these three make 4 x 0.25 = 1 second since the press, which is
  // exactly the default delay. Quarters are exact in binary, so the clocks can be compared for
  // equality.
  for (int i = 0; i < 3; ++i) world.Step(0.25f);
  EXPECT_EQ(world.realClock(), item->dragStartTime());
  EXPECT_FALSE(item->isDragging()) << "only strictly later than the press time plus the delay";
  world.Step(0.25f);
  ASSERT_TRUE(item->isDragging());
  EXPECT_EQ(world.time(), frozenAt);
  EXPECT_EQ(tool->parent()->name, "DragRoot");

  MoveTo(kZoneAt, 0);
  // The finger had already moved from -400 to -340 when the hold ran out, and the drag counts from
  // there. Moving on to 400 is 740 units, which takes the item from -400 to 340.
  EXPECT_NEAR(tool->WorldPosition().x, kZoneAt.x - 60, 1e-3) << "follows the finger from where it was taken";
  Release(kZoneAt, 0);
  EXPECT_FALSE(item->isDragging());
  EXPECT_EQ(tool->parent()->name, "Target");
}

TEST_F(DragItem, AHeldDragWithoutMovementEndsWhenTheFingerLifts) {
  auto* item = LoadTool(R"("restriction": "PressAndHold", "pressAndHoldDelay": 0.1)");
  Press(kToolAt);
  Seconds(0.2f);
  ASSERT_TRUE(item->isDragging());
  // No move was ever reported, so the end of the drag must come from the lifted finger alone and
  // not from the end of a movement gesture.
  Release(kToolAt);
  EXPECT_FALSE(item->isDragging());
  EXPECT_EQ(tool->parent()->name, "Shelf");
  EXPECT_TRUE(dragged().empty());
}

TEST_F(DragItem, ACopyIsDraggedInsteadAndDestroyedWhereverItIsDropped) {
  auto* source = LoadTool(R"("cloneOnDrag": true, "pressAndHoldDelay": 0.4)", true,
                          R"("position": [10, 20, 5], "rotation": [0, 0, 15], "scale": 0.8)");
  Object* shelf = Find("UI/Shelf");
  // The source is placed at (10, 20) on the shelf, so this is its centre and the copy's centre
  // will follow the finger exactly.
  Vec2 grab = kToolAt + Vec2{10, 20};
  BeginDrag(grab);
  EXPECT_FALSE(source->isDragging());
  EXPECT_FALSE(source->isPressed());
  EXPECT_FALSE(source->touch());
  EXPECT_EQ(tool->parent(), shelf) << "the source stays where it is";
  EXPECT_EQ(tool->localPosition, (Vec3{10, 20, 5}));
  // The source is told of a release and the end of hovering although the finger is still down,
  // because the gesture is handed to the copy. Without them it would go on believing it is
  // pressed.
  EXPECT_EQ(tool->FindComponent<MessageLog>()->seen, (std::vector<std::string>{"press", "release", "unhover"}));

  Object* dragRoot = Find("UI/DragRoot");
  ASSERT_EQ(dragRoot->childCount(), 1u);
  Object* copy = dragRoot->ChildAt(0);
  auto* copyItem = copy->FindComponent<UIDragDropItemCustom>();
  ASSERT_NE(copyItem, nullptr);
  EXPECT_TRUE(copyItem->isDragging());
  // The copy takes over the source's fields, this one included, but it is dragged itself and makes
  // no further copy: the drag root has just one child.
  EXPECT_TRUE(copyItem->cloneOnDrag);
  EXPECT_FLOAT_EQ(copyItem->pressAndHoldDelay, 0.4f);
  ASSERT_EQ(dragged().size(), 1u);
  EXPECT_EQ(dragged()[0].get(), copyItem);

  MoveTo(kZoneAt);
  EXPECT_NEAR(copy->WorldPosition().x, kZoneAt.x, 1e-3);
  EXPECT_NEAR(copy->WorldPosition().y, kZoneAt.y, 1e-3);
  Release(kZoneAt);
  EXPECT_EQ(dragRoot->childCount(), 0u);
  EXPECT_EQ(Find("UI/Zone/Target")->childCount(), 0u) << "a copy is destroyed even over a container";
  EXPECT_EQ(shelf->childCount(), 1u);
  EXPECT_TRUE(dragged().empty());
  EXPECT_EQ(tool->FindComponent<MessageLog>()->seen.size(), 3u) << "the rest of the gesture went to the copy";

  BeginDrag(grab);
  EXPECT_EQ(dragRoot->childCount(), 1u) << "the source makes a new copy for the next drag";
}

TEST_F(DragItem, ACopyStartsAtTheSourcePlacement) {
  auto* source = LoadTool(R"("cloneOnDrag": true)", /*withDragRoot=*/false,
                          R"("position": [10, 20, 5], "rotation": [0, 0, 15], "scale": [0.8, 0.6, 1])");
  // Started without a press or a finger, so the copy has not been moved yet. With no drag root it
  // becomes the source's sibling, and their local placements can be compared directly.
  source->StartDragging();
  Object* shelf = Find("UI/Shelf");
  ASSERT_EQ(shelf->childCount(), 2u);
  Object* copy = shelf->ChildAt(1);
  EXPECT_FLOAT_EQ(copy->localPosition.x, 10);
  EXPECT_FLOAT_EQ(copy->localPosition.y, 20);
  EXPECT_FLOAT_EQ(copy->localPosition.z, 0) << "flattened as every dragged item";
  EXPECT_EQ(copy->localRotation, tool->localRotation);
  EXPECT_EQ(copy->localScale, tool->localScale);
  EXPECT_TRUE(copy->FindComponent<UIDragDropItemCustom>()->isDragging());
}

// The flag is looked at when the object is activated again, and cleared there in both rounds.
// Being inactive for some frames does not end the drag by itself.
TEST_F(DragItem, DeactivationKeepsTheDragUnlessThePourFinished) {
  for (bool pouringFinished : {false, true}) {
    auto* item = LoadTool("");
    BeginDrag();
    MoveTo(kZoneAt);
    tool->SetActivation(false);
    Frames(3);
    EXPECT_TRUE(item->isDragging());
    item->isPouringFinished = pouringFinished;
    tool->SetActivation(true);
    EXPECT_FALSE(item->isPouringFinished);
    if (pouringFinished) {
      EXPECT_FALSE(item->isDragging()) << "ended at once over the hovered object";
      EXPECT_EQ(tool->parent()->name, "Target");
      EXPECT_TRUE(dragged().empty());
    } else {
      EXPECT_TRUE(item->isDragging());
      EXPECT_EQ(tool->parent()->name, "DragRoot");
    }
    // When the pour was finished the item was already dropped with the finger still down, so this
    // release must change nothing. In the other round it is the release that drops the item on the
    // zone.
    Release(kZoneAt);
    EXPECT_FALSE(item->isDragging());
    EXPECT_EQ(tool->parent()->name, "Target");
    world.DestroyAtOnce(Find("UI"));
  }
}

TEST_F(DragItem, AFingerLiftedWhileTheItemWasAwayLetsTheNextPressIn) {
  auto* item = LoadTool(R"("isPouringFinished": false)");
  BeginDrag(kToolAt, 0);
  tool->SetActivation(false);
  // The item is inactive and does not hear of this release, so its record of finger 0 is out of
  // date when it comes back.
  Release(kZoneAt, 0);
  item->isPouringFinished = true;
  tool->SetActivation(true);
  ASSERT_FALSE(item->isDragging());
  // Read from the object, so that the next press hits it wherever the ended drag left it.
  Vec2 at = tool->WorldPosition();
  BeginDrag(at, 1);
  EXPECT_TRUE(item->isDragging());
  const Touch* holder = EventCamera::Of(world).Find(item->touch());
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->id, 1);
}

// The finger that held the item lifts while the item is away, and the same finger presses
// somewhere else: the item's old touch has ended even though a new touch has its identifier
// (and its record's place), so the item is not held by it and begins no drag by itself.
TEST_F(DragItem, ATouchThatEndedUnseenNeverHoldsTheItemAgain) {
  auto* item = LoadTool(R"("restriction": "PressAndHold", "pressAndHoldDelay": 0.5)");
  Press(kToolAt, 0);
  ASSERT_TRUE(item->isPressed());
  tool->SetActivation(false);
  Release(kToolAt, 0);
  Press(kZoneAt, 0);
  tool->SetActivation(true);
  // Twice the hold delay, so an item that still believed itself held would have begun its drag by
  // now.
  Seconds(1);
  EXPECT_FALSE(item->isPressed());
  EXPECT_FALSE(item->isDragging());
  EXPECT_EQ(tool->parent()->name, "Shelf");
  Release(kZoneAt, 0);
}

TEST_F(DragItem, StartingTheDragStageTwiceListsTheItemOnce) {
  Object* o = world.CreateObject("Probe");
  auto* probe = o->AttachNew<ProbeItem>();
  // The stage is called directly, with no press or touch behind it, so the list can be checked
  // apart from the gestures.
  probe->OnDragDropStart();
  probe->OnDragDropStart();
  EXPECT_EQ(dragged().size(), 1u);
  // One end is enough after two starts: the list does not count how often an item was added.
  probe->OnDragDropEnd();
  EXPECT_TRUE(dragged().empty());
}

}  // namespace
