// A UI object the player picks up with a finger, drags across the screen and lets go: dropped
// on a drop container, sent back under the parent it came from, or (a copy made for the drag)
// destroyed. Unlike a plain drag-drop item it never touches its own collider or button, a
// deactivation does not end a drag, and a later activation ends it when isPouringFinished is set.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/contacts/event_camera.h"
#include "platform/runtime/component.h"
#include "platform/runtime/object.h"
#include "platform/runtime/ref.h"
#include "platform/ui/layout.h"
#include "platform/ui/widgets.h"

class UIDragDropItemCustom : public eng::Behaviour {
 public:
  enum class Restriction : int32_t { None = 0, Horizontal = 1, Vertical = 2, PressAndHold = 3 };

  // Scene data.
  Restriction restriction = Restriction::None;
  bool cloneOnDrag = false;
  bool isPouringFinished = false;
  float pressAndHoldDelay = 1;
  bool interactable = true;

  UIDragDropItemCustom() = default;
  // A copy takes the scene data only; its working state starts fresh.
  UIDragDropItemCustom(const UIDragDropItemCustom& other);

  // The items between OnDragDropStart and OnDragDropEnd, shared by every item of the world.
  static std::vector<eng::Ref<UIDragDropItemCustom>>& draggedItems(eng::World& world);
  static std::vector<eng::Ref<UIDragDropItemCustom>>& draggedItems();

  // Begins a drag now (nothing when not interactable or already dragging).
  virtual void StartDragging();
  // Ends a running drag over `surface`.
  void StopDragging(eng::Object* surface);

  // Working state, read-only from outside.
  bool isPressed() const { return mPressed; }
  bool isDragging() const { return mDragging; }
  eng::ui::TouchHandle touch() const { return mTouch; }
  float dragStartTime() const { return mDragStartTime; }
  eng::Object* dragParent() const { return mParent.get(); }

  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void BeforeFirstFrame() override;
  void OnPressChange(bool pressed) override;
  void EachFrame() override;
  void OnDragBegin() override;
  void OnDragMove(eng::Vec2 screenDelta) override;
  void OnDragFinish() override;

 protected:
  virtual void OnClone(eng::Object* original);
  virtual void OnDragDropStart();
  virtual void OnDragDropMove(eng::Vec2 uiDelta);
  virtual void OnDragDropRelease(eng::Object* surface);
  virtual void OnDragDropEnd();
  // Frame routine: at the end of this frame, enables the drag scroll view again if it still exists.
  void EnableDragScrollView();

  eng::Ref<eng::Object> mTrans;
  eng::Ref<eng::Object> mParent;
  eng::Ref<eng::ui::LayoutRoot> mRoot;
  eng::Ref<eng::ui::Grid> mGrid;
  eng::Ref<eng::ui::Table> mTable;
  float mDragStartTime = 0;
  eng::Ref<eng::ui::DragScroller> mDragScrollView;
  bool mPressed = false;
  bool mDragging = false;
  // The touch that pressed the item. Its record belongs to the event camera and ends with the
  // touch; the handle finds nothing after that.
  eng::ui::TouchHandle mTouch;
  eng::Vec3 mStartPosition;  // where the item stood under mParent when the drag began

 private:
  eng::Object* Trans() const;
  bool PressLost() const;
  void FindContainers();
  // Let go where a child cannot take it again (partly off the window or on the bars of a window
  // that is not 16:9, or on a button): it flies back to where the drag began instead of being lost.
  void FlyBackIfOutOfReach();
};

