#pragma once
// Every class that scene files, delayed calls and bindings may name is registered by its folder's
// register_<folder>.cpp, one function per folder, all declared here. RegisterGameClasses
// (game/register_game.cpp) calls them in order: a base class before the classes derived from it.

namespace eng {
void RegisterServicesClasses();  // platform/services: the sound source
void RegisterUiClasses();        // platform/ui: widgets, panels, layout, controls, tweens
void RegisterContactsClasses();  // platform/contacts: the contact shapes
}  // namespace eng

void RegisterCoreClasses();      // core/
void RegisterAudioClasses();     // audio/
void RegisterDragdropClasses();  // dragdrop/
void RegisterAmbientClasses();   // ambient/
void RegisterScreensClasses();   // screens/
void RegisterDressupClasses();   // dressup/
void RegisterSpaClasses();       // spa/

// All of the above, once per process (the registry refuses a second registration).
void RegisterGameClasses();
