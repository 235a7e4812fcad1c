// Small pieces shared by the spa screen and the tool controllers: the managers, the progress
// bar reached through its fill, zone layers and the tweens the tools carry. Every helper
// tolerates scene data with a piece missing and then does nothing.
#pragma once
#include <string>

#include "platform/contacts/physics.h"
#include "platform/runtime/object.h"
#include "platform/runtime/ref.h"
#include "platform/ui/widgets.h"

class GameManagerVellin;
class SoundManager;

namespace spa {

// The managers, or none while the game is shutting down.
GameManagerVellin* Game();
SoundManager* Sound();

// Plays a cue named as the sound manager's method (or the game manager's praise voices);
// nothing for an empty name.
void Cue(const std::string& name);

// The panel of a contact zone's parent (the zone layer), or none when the zone has no parent
// or the parent carries no panel.
eng::ui::Panel* ZoneLayer(eng::ContactShape& zone);
// The panel on a referenced object, or none.
eng::ui::Panel* PanelOf(const eng::Ref<eng::Object>& o);
// Adds `delta` to a panel's alpha (the panel clamps into [0, 1]).
void AddAlpha(eng::ui::Panel* p, float delta);

// The progress bar is the fill's grandparent; none when the fill or either parent is missing.
eng::Object* ProgressBarOf(const eng::Ref<eng::Object>& fill);
// Sets the fill's local scale to (1, height, 1), height held within [0, 1].
void SetFillHeight(const eng::Ref<eng::Object>& fill, float height);
// Plays the progress bar's position tween in reverse (the bar slides back off to the left).
void ReverseBarTween(const eng::Ref<eng::Object>& fill);
void DeactivateBar(const eng::Ref<eng::Object>& fill);

// Disables the texture widget of the hint hand, so that it shows nothing from now on.
void DisableHandPicture(const eng::Ref<eng::Object>& hand);
void SetActivation(const eng::Ref<eng::Object>& o, bool active);

// Plays the tool's own closing scale tween forward.
void PlayClosingTween(eng::Object* tool);

// The child at `index`, or none (without the engine's out-of-range error).
eng::Object* ChildAt(eng::Object* o, size_t index);

}  // namespace spa
