// The drag-and-drop classes that scene files name.
#include "dragdrop/ui_drag_drop_item_custom.h"
#include "platform/runtime/registry.h"

void RegisterDragdropClasses() {
  auto& r = eng::Registry::Get();
  using R = UIDragDropItemCustom::Restriction;
  // The numbers match the enumerators' own values, so both lists must change together.
  r.AddEnum<R>("Restriction", {{"None", 0}, {"Horizontal", 1}, {"Vertical", 2}, {"PressAndHold", 3}});
  // These five fields are the same ones the copy constructor takes over, so a new scene field
  // belongs in both places. Working state such as mPressed stays out.
  r.Add<UIDragDropItemCustom>("UIDragDropItemCustom")
      .field(SCENE_FIELD(UIDragDropItemCustom, restriction))
      .field(SCENE_FIELD(UIDragDropItemCustom, cloneOnDrag))
      .field(SCENE_FIELD(UIDragDropItemCustom, isPouringFinished))
      .field(SCENE_FIELD(UIDragDropItemCustom, pressAndHoldDelay))
      .field(SCENE_FIELD(UIDragDropItemCustom, interactable))
      .method("StartDragging", &UIDragDropItemCustom::StartDragging)
      .method("StopDragging", &UIDragDropItemCustom::StopDragging);
}
