// Where the desktop keeps photos and how it names them: pure file-system work, no drawing.
#pragma once
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace eng {

using EnvLookup = std::function<const char*(const char*)>;

// The user's pictures folder: XDG_PICTURES_DIR from the environment, else the one set in
// $XDG_CONFIG_HOME/user-dirs.dirs (~/.config when unset), else $HOME/Pictures. "" without a home.
std::string PicturesFolder(const EnvLookup& env);
std::string PicturesFolder();  // from the process's environment

// "princess-spa-2025-01-31-14-05-09": sorts by time, no characters any file system refuses.
std::string PhotoBaseName(const std::tm& localTime);

// Writes `bytes` to a new file "<folder>/<base><ext>", or "<base>-2<ext>", "<base>-3<ext>"...
// when that name is taken: never over an existing file, even one made a moment ago by another
// program. Gives the path written, or "" with `problem` set; a failed write leaves no file behind.
std::string WriteNewFile(const std::string& folder, const std::string& base, const std::string& ext,
                         const std::vector<unsigned char>& bytes, std::string* problem);

}  // namespace eng
