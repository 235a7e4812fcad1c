/*
 * Works out where the settings file lies from the environment and makes the folders that lead to
 * it.
 */
#include "platform/services/user_data.h"

#include <sys/stat.h>

#include <cerrno>

namespace eng {

namespace {
// An absent lookup and an unset, empty or relative variable all give "", so the caller has one
// case to test.
std::string Absolute(const EnvLookup& env, const char* name) {
  const char* v = env ? env(name) : nullptr;
  return v && v[0] == '/' ? std::string(v) : std::string();
}
}  // namespace

std::string SettingsFilePath(const EnvLookup& env) {
  std::string base = Absolute(env, "XDG_DATA_HOME");
  if (base.empty()) {
    std::string home = Absolute(env, "HOME");
    if (home.empty()) return "";
    while (home.size() > 1 && home.back() == '/') home.pop_back();
    base = (home == "/" ? "" : home) + "/.local/share";
  }
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  // A base of "/" becomes empty, or the path would begin with two slashes.
  if (base == "/") base.clear();
  return base + "/LittleStudio/PrincessSpa/settings.txt";
}

bool MakeFoldersFor(const std::string& file) {
  // For "/a/b/c.txt" this makes "/a", then "/a/b"; the last part is never made.
  for (size_t slash = file.find('/', 1); slash != std::string::npos; slash = file.find('/', slash + 1)) {
    std::string folder = file.substr(0, slash);
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return true;
}

}  // namespace eng
