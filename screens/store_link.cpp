#include "screens/store_link.h"

#include "platform/object.h"
#include "platform/world.h"

// At its first frame, before it is ever drawn or touched.
void StoreLink::BeforeFirstFrame() {
  if (!world().app().CanOpenStorePages()) sceneObject().SetActivation(false);
}
