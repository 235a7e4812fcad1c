// The spa's hint hands: one shows at a time. A child shown three hands at once (a hand on every
// tool brought out, one on a button) cannot tell which to follow; the newest hint is the one
// that counts, and the others go until they are called again.
#pragma once
#include "platform/runtime/object.h"

namespace spa {

// Shows `hand` (its back-and-forth started anew, on its way out first) and hides every other hint
// hand of the spa screen. A hand whose picture its tool switched off (the treatment is done)
// shows nothing, so it hides no other.
void ShowOnlyHand(eng::Object* hand);

}  // namespace spa
