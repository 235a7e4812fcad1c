#include "screens/store_link.h"

#include "platform/runtime/object.h"
#include "platform/runtime/world.h"

// At its first frame, before it is ever drawn or touched.
void StoreLink::BeforeFirstFrame() {
  if (!world().app().CanOpenStorePages()) sceneObject().SetActivation(false);
}
