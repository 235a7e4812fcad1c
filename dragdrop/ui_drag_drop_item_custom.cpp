#include "dragdrop/ui_drag_drop_item_custom.h"

#include <algorithm>
#include <cmath>

#include "platform/contacts/event_camera.h"
#include "platform/contacts/physics.h"
#include "platform/runtime/world.h"
#include "platform/ui/controls.h"
#include "platform/ui/tween.h"

using eng::Object;
using eng::Ref;
using eng::Vec2;
using eng::ui::EventCamera;
using eng::ui::Touch;
using eng::ui::TouchHandle;

namespace {
struct DraggedItemList {
  std::vector<Ref<UIDragDropItemCustom>> items;
};
}  // namespace

// A scene field added to the class has to be added to this list as well, or copies silently start
// with its default.
UIDragDropItemCustom::UIDragDropItemCustom(const UIDragDropItemCustom& other)
    : eng::Behaviour(other),
      restriction(other.restriction),
      cloneOnDrag(other.cloneOnDrag),
      isPouringFinished(other.isPouringFinished),
      pressAndHoldDelay(other.pressAndHoldDelay),
      interactable(other.interactable) {}

std::vector<Ref<UIDragDropItemCustom>>& UIDragDropItemCustom::draggedItems(eng::World& world) {
  return world.ClassState<DraggedItemList>(typeid(UIDragDropItemCustom)).items;
}

// Callable only while a world is current.
std::vector<Ref<UIDragDropItemCustom>>& UIDragDropItemCustom::draggedItems() {
  return draggedItems(*eng::World::Current());
}

Object* UIDragDropItemCustom::Trans() const {
  Object* t = mTrans.get();
  return t ? t : object();
}

bool UIDragDropItemCustom::PressLost() const {
  // The finger went up while the item was inactive, so the release never reached it.
  return mPressed && mTouch && !EventCamera::Of(world()).IsLive(mTouch);
}

// Searches upward from mParent, so callers set that first. OnDragDropStart gets the containers
// being left, OnDragDropRelease the ones being joined; without a parent both become empty.
void UIDragDropItemCustom::FindContainers() {
  Object* p = mParent.get();
  mGrid = p ? p->FindComponentUpward<eng::ui::Grid>() : nullptr;
  mTable = p ? p->FindComponentUpward<eng::ui::Table>() : nullptr;
}

// ---- Platform hooks ------------------------------------------------------------------------

void UIDragDropItemCustom::OnCreated() { mTrans = object(); }

void UIDragDropItemCustom::OnActivated() {
  // The pouring check: a pour that finished while the item was away ends its drag now.
  if (!isPouringFinished) return;
  // The flag works once: it is cleared even when no drag is running, so it cannot end a later one.
  isPouringFinished = false;
  Object* surface = EventCamera::Of(world()).objectUnderPointer();
  if (mDragging) {
    // Cleared before the release, so a drag end arriving afterwards finds nothing to stop in
    // StopDragging.
    mDragging = false;
    OnDragDropRelease(surface);
  }
}

void UIDragDropItemCustom::OnDeactivated() {
  // A deactivation leaves a drag running on purpose: the tool may come back mid-pour.
}

void UIDragDropItemCustom::BeforeFirstFrame() { mDragScrollView = object()->FindComponent<eng::ui::DragScroller>(); }

void UIDragDropItemCustom::OnPressChange(bool pressed) {
  if (!interactable) return;
  auto& cam = EventCamera::Of(world());
  TouchHandle current = cam.current();
  const Touch* deliveringTouch = cam.Find(current);
  // With no touch record the id is -1, which passes the mouse button filter.
  int id = deliveringTouch ? deliveringTouch->id : -1;
  if (id == -2 || id == -3) return;  // right and middle mouse buttons

  if (pressed) {
    // A press whose release was missed would otherwise block every new finger at the next check.
    if (PressLost()) mPressed = false;
    if (mPressed) return;  // the first finger keeps the item
    mTouch = current;
    // EachFrame waits until the clock is past this: pressed at 20 with a delay of 1, the hold
    // counts just after 21.
    mDragStartTime = world().realClock() + pressAndHoldDelay;
    mPressed = true;
    return;
  }
  // Another finger lifting does not release the item.
  if (!mPressed || mTouch != current) return;
  mPressed = false;
  mTouch = {};
  if (mDragging) {
    // A drag the toolkit never saw (begun by holding the press, finger not moved far enough):
    // no drag end will come for it, so the release lets the item go.
    mDragging = false;
    OnDragDropRelease(cam.objectUnderPointer());
  }
}

void UIDragDropItemCustom::EachFrame() {
  if (PressLost()) {
    mPressed = false;
    mTouch = {};
  }
  if (restriction == Restriction::PressAndHold && mPressed && !mDragging && mDragStartTime < world().realClock())
    StartDragging();
}

void UIDragDropItemCustom::OnDragBegin() {
  if (!interactable || !enabled()) return;
  auto& cam = EventCamera::Of(world());
  if (mTouch != cam.current()) return;
  const Touch* touch = cam.Find(mTouch);
  Vec2 d = touch ? touch->totalDelta : Vec2{0, 0};
  float dx = std::fabs(d.x), dy = std::fabs(d.y);
  // The larger axis decides: a total delta of (30, -12) gives dx 30 and dy 12, so Horizontal
  // starts and Vertical does not. Equal distances pass both.
  switch (restriction) {
    case Restriction::PressAndHold: return;  // the per-frame check begins those
    case Restriction::Horizontal:
      if (dx < dy) return;
      break;
    case Restriction::Vertical:
      if (dx > dy) return;
      break;
    case Restriction::None: break;
  }
  StartDragging();
}

void UIDragDropItemCustom::OnDragMove(Vec2 screenDelta) {
  if (!interactable || !mDragging || !enabled()) return;
  auto& cam = EventCamera::Of(world());
  if (mTouch != cam.current()) return;
  // Converts pixels to layout units: at 0.5 units per pixel, a 40 pixel move shifts the item by
  // 20. The root was found when the drag started; without one the camera's scale is used.
  float adjust = mRoot ? mRoot->unitsPerPixel() : cam.UnitsPerPixel(world());
  OnDragDropMove({screenDelta.x * adjust, screenDelta.y * adjust});
}

void UIDragDropItemCustom::OnDragFinish() {
  if (!interactable || !enabled()) return;
  auto& cam = EventCamera::Of(world());
  if (mTouch != cam.current()) return;
  Object* surface = cam.objectUnderPointer();
  // While the press still holds, the handle stays, because OnPressChange needs it to recognise the
  // release.
  if (!mPressed) mTouch = {};  // the release of this touch has already been seen
  StopDragging(surface);
}

// ---- Dragging ------------------------------------------------------------------------------

void UIDragDropItemCustom::StartDragging() {
  if (!interactable || mDragging) return;
  if (!cloneOnDrag) {
    mDragging = true;
    OnDragDropStart();
    return;
  }

  // Drag a fresh copy; the source stays where it is and goes back to idle.
  mPressed = false;
  Object* source = Trans();
  // The copy is made under the same parent, so the local transform copied below puts it exactly
  // over the source.
  Object* copyObject = world().CopyObject(source, source->parent());
  if (!copyObject) return;
  copyObject->localPosition = source->localPosition;
  copyObject->localRotation = source->localRotation;
  copyObject->localScale = source->localScale;

  if (auto* copyColor = copyObject->FindComponent<eng::ui::PressTint>())
    if (auto* sourceColor = source->FindComponent<eng::ui::PressTint>())
      copyColor->SetDefaultColor(sourceColor->defaultColor());

  auto& cam = EventCamera::Of(world());
  // The rest of the gesture goes to the copy.
  if (mTouch && cam.TouchPressing(source) == mTouch) cam.HandOver(mTouch, copyObject);

  // The copy constructor left the working state at its defaults, so touch and flags are handed
  // over here. BeforeFirstFrame is called directly because OnDragDropStart needs the drag scroller
  // at once to switch it off.
  if (auto* item = copyObject->FindComponent<UIDragDropItemCustom>()) {
    if (!item->mTrans) item->mTrans = copyObject;
    item->mTouch = mTouch;
    item->mPressed = true;
    item->mDragging = true;
    item->BeforeFirstFrame();
    item->OnClone(source);
    item->OnDragDropStart();
  }

  // A hold drag starts from EachFrame, where no touch may be current.
  if (!cam.current()) cam.MakeCurrent(mTouch);
  mTouch = {};

  SendBoolMessage("OnPressChange", false);
  SendBoolMessage("OnPointerOver", false);
}

void UIDragDropItemCustom::StopDragging(Object* surface) {
  if (!mDragging) return;
  mDragging = false;
  OnDragDropRelease(surface);
}

// Hook for subclasses: runs on the copy, with the source as argument, before its drag starts.
void UIDragDropItemCustom::OnClone(Object*) {}

void UIDragDropItemCustom::OnDragDropStart() {
  auto& list = draggedItems(world());
  Ref<UIDragDropItemCustom> self(this);
  if (std::none_of(list.begin(), list.end(), [&](auto& r) { return r.SameAs(self); })) list.push_back(self);

  if (mDragScrollView) mDragScrollView->SetEnabled(false);

  Object* t = Trans();
  // Parent and position are read before the move to the drag layer, since afterwards they would
  // describe the layer.
  mParent = t->parent();
  mStartPosition = t->localPosition;
  Object* p = mParent.get();
  mRoot = p ? p->FindComponentUpward<eng::ui::LayoutRoot>() : nullptr;
  FindContainers();

  if (Object* root = eng::ui::DragLayer::Find(world())) t->MoveUnder(root, true);
  t->localPosition.z = 0;

  // A fly-back from an earlier release may still be running and would pull the item away from the
  // finger.
  if (auto* tween = t->FindComponent<eng::ui::PositionTween>()) tween->SetEnabled(false);
  if (auto* spring = t->FindComponent<eng::ui::SpringMotion>()) spring->SetEnabled(false);

  eng::ui::NotifyParentChanged(t);
  // The item has left by now, so its old containers arrange what remains.
  if (mTable) mTable->Arrange();
  if (mGrid) mGrid->Arrange();
}

void UIDragDropItemCustom::OnDragDropMove(Vec2 uiDelta) {
  Object* t = Trans();
  t->localPosition = t->localPosition + eng::Vec3{uiDelta.x, uiDelta.y, 0};
}

void UIDragDropItemCustom::OnDragDropRelease(Object* surface) {
  Object* t = Trans();
  if (cloneOnDrag) {
    world().Destroy(t);  // the copy made for the drag goes, wherever it was dropped
  } else {
    auto* container = surface ? surface->FindComponentUpward<eng::ui::DropZone>() : nullptr;
    if (container) {
      Object* target = container->dropParent ? container->dropParent.get() : container->object();
      t->MoveUnder(target, true);
      t->localPosition.z = 0;
    } else {
      t->MoveUnder(mParent.get(), true);
      FlyBackIfOutOfReach();
    }
    mParent = t->parent();
    FindContainers();
    if (mDragScrollView) EnableDragScrollView();
    eng::ui::NotifyParentChanged(t);
    if (mTable) mTable->Arrange();
    if (mGrid) mGrid->Arrange();
  }
  OnDragDropEnd();
}

void UIDragDropItemCustom::FlyBackIfOutOfReach() {
  // The layout is 1920 x 1080 around the origin, and exactly that is shown in any window.
  constexpr float kHalfWidth = 960, kHalfHeight = 540;
  constexpr float kFlySeconds = 0.3f;
  Object* t = Trans();
  auto inSight = [&](Vec2 p, float r) { return std::fabs(p.x) + r <= kHalfWidth && std::fabs(p.y) + r <= kHalfHeight; };
  bool reachable = inSight(t->WorldPosition(), 0);
  // What a finger takes it by must show whole: a tool a sliver of which shows in a corner is lost.
  for (auto* shape : t->FindComponents<eng::ui::ContactShape>()) {
    if (!reachable) break;
    if (!shape->touchable || shape->isSensor) continue;
    Vec2 corners[4], centre;
    float radius = 0;
    bool circle = false;
    shape->WorldShape(corners, centre, radius, circle);
    if (circle) reachable = inSight(centre, radius);
    else
      for (const Vec2& c : corners) reachable = reachable && inSight(c, 0);
  }
  // Lying on a button, it hides the button or the button hides it, and the button takes the tap.
  if (reachable)
    if (Object* under = eng::ui::EventCamera::Of(world()).PickAt(world(), t->WorldPosition(), t))
      reachable = !under->FindComponentUpward<eng::ui::Button>();
  if (!reachable) eng::ui::PositionTween::Begin(t, kFlySeconds, mStartPosition);
}

void UIDragDropItemCustom::OnDragDropEnd() {
  auto& list = draggedItems(world());
  Ref<UIDragDropItemCustom> self(this);
  list.erase(std::remove_if(list.begin(), list.end(), [&](auto& r) { return r.SameAs(self); }), list.end());
}

void UIDragDropItemCustom::EnableDragScrollView() {
  // The routine captures the scroller and not the item, so it still works if the item is gone by
  // the end of the frame.
  Ref<eng::ui::DragScroller> view = mDragScrollView;
  RunAtEndOfFrame([view] {
    if (auto* v = view.get()) v->SetEnabled(true);
  });
}
