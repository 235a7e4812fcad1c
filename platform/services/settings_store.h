// Integers persisted by string key in one small file under the user's data folder.
// A write holds an advisory lock (flock on "<file>.lock") around reading the file again,
// changing one key and replacing the file: two copies of the game running at once both keep
// their keys. The new file is written to a temporary of its own (created exclusively, never
// through a link), flushed to the disk and renamed over the old one, so a crash leaves the old
// or the new file. A damaged settings file reads as empty, with one warning, and the next write
// replaces it; a file that is not a settings file of this game, or one made read-only, is never
// written over (the file keeps its permissions through a write). A lock another program holds
// for more than half a second is given up on: the write fails and the value stays in memory.
// A failed write warns once for each reason.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace eng {

class SettingsStore {
 public:
  // An empty path keeps the settings in memory only. A file that is not ours reads as empty
  // with one warning, and every write fails; Open refuses it instead.
  explicit SettingsStore(std::string path = "");
  // The store for `path`, or none with `error` set to one line saying why, when a file that is
  // not a settings file of this game stands there (the game should not start on it).
  static std::unique_ptr<SettingsStore> Open(const std::string& path, std::string* error);

  bool HasKey(const std::string& key) const;
  int32_t GetInt(const std::string& key, int32_t fallback = 0) const;
  // Stores the value; false (with one warning) when it could not be written to the file: it
  // is then kept in memory until the game ends.
  bool SetInt(const std::string& key, int32_t value);
  const std::string& path() const { return path_; }

  // The file format, exposed for tests and fuzzing. Returns nothing when the text is not a
  // well-formed settings file.
  static std::optional<std::map<std::string, int32_t>> Parse(const std::string& text);
  static std::string Serialize(const std::map<std::string, int32_t>& values);
  static bool IsValidKey(const std::string& key);

 private:
  struct DiskState;
  DiskState ReadDisk() const;
  bool Save(const std::string& key, int32_t value, std::string& why);
  std::string path_;
  std::map<std::string, int32_t> values_;
  std::string refusal_;  // why the file at path_ is left alone; empty when it is ours
  std::set<std::string> said_;  // why writes failed, each warned about once
};

}  // namespace eng
