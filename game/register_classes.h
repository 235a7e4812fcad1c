#pragma once
namespace eng {
// Registers the engine's own component classes (audio source, UI toolkit) for scene files.
void RegisterPlatformClasses();
}  // namespace eng
