// Where the desktop keeps the settings: the XDG data folder, as the XDG base directory rules
// say (an empty or relative XDG_DATA_HOME or HOME is ignored, never taken from the current
// folder or the root).
#pragma once
#include <string>

#include "platform/services/photo_files.h"

namespace eng {

// "$XDG_DATA_HOME/LittleStudio/PrincessSpa/settings.txt" when XDG_DATA_HOME is an absolute
// path, else "$HOME/.local/share/LittleStudio/PrincessSpa/settings.txt" when HOME is one;
// "" when neither is (the settings then last until the game ends).
std::string SettingsFilePath(const EnvLookup& env);

// Makes the folders of `file`'s path that are missing (only the user can enter them); false
// when one cannot be made.
bool MakeFoldersFor(const std::string& file);

}  // namespace eng
