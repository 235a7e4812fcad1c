// Integers persisted by string key in one small file under the user's data folder.
// Writes are atomic (temporary file, flush, rename), so a crash leaves the old or the new file.
// A file that cannot be read or parsed reads as empty, with one warning.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace eng {

class SettingsStore {
 public:
  // An empty path keeps the settings in memory only.
  explicit SettingsStore(std::string path = "");
  bool HasKey(const std::string& key) const;
  int32_t GetInt(const std::string& key, int32_t fallback = 0) const;
  void SetInt(const std::string& key, int32_t value);
  const std::string& path() const { return path_; }

  // The file format, exposed for tests and fuzzing. Returns nothing when the text is not a
  // well-formed settings file.
  static std::optional<std::map<std::string, int32_t>> Parse(const std::string& text);
  static std::string Serialize(const std::map<std::string, int32_t>& values);
  static bool IsValidKey(const std::string& key);

 private:
  void Load();
  bool Save() const;
  std::string path_;
  std::map<std::string, int32_t> values_;
};

}  // namespace eng
