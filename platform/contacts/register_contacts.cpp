// The contact shapes, as scene files name them.
#include "platform/contacts/physics.h"
#include "platform/runtime/registry.h"

namespace eng {

// Registers each shape under its class name with the fields a scene can set. The serial is left
// out, because ContactShape::OnActivated gives it out at run time.
void RegisterContactsClasses() {
  using namespace ui;
  auto& r = Registry::Get();
  r.Add<ContactShape>("ContactShape")
      .field(SCENE_FIELD(ContactShape, isSensor))
      .field(SCENE_FIELD(ContactShape, touchable))
      .field(SCENE_FIELD(ContactShape, collides))
      .field(SCENE_FIELD(ContactShape, offset));
  r.Add<BoxShape, ContactShape>("BoxShape").field(SCENE_FIELD(BoxShape, size));
  r.Add<CircleShape, ContactShape>("CircleShape").field(SCENE_FIELD(CircleShape, radius));
}

}  // namespace eng
