/*
 * Keeps integer settings in a map and mirrors them in a small text file. The constructor loads the
 * file once; after that reads come from the map, and each accepted SetInt rewrites the whole file
 * through Save. Parse and Serialize are the two sides of one format, a header line, key=value
 * lines and an end marker, and must change together. With an empty path nothing touches the disk.
 */
#include "platform/settings_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/log.h"

namespace eng {
namespace {
constexpr const char* kHeader = "# settings 1";
constexpr size_t kMaxFileBytes = 64 * 1024;  // the game stores one key; anything huge is not ours

// `missing` sets a file that does not exist apart from one that cannot be read, so that Load stays
// silent on a first start.
bool ReadWholeFile(const std::string& path, std::string& out, bool& missing) {
  missing = false;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    missing = (errno == ENOENT);
    return false;
  }
  if (!S_ISREG(st.st_mode) || st.st_size > static_cast<off_t>(kMaxFileBytes)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return !in.bad();
}
}  // namespace

SettingsStore::SettingsStore(std::string path) : path_(std::move(path)) { Load(); }

// Spaces, control characters and '=' are refused because a key must survive the trip through a
// key=value line; Parse applies the same test.
bool SettingsStore::IsValidKey(const std::string& key) {
  if (key.empty() || key.size() > 128) return false;
  for (unsigned char ch : key)
    if (ch <= ' ' || ch == '=' || ch >= 127) return false;
  return true;
}

std::optional<std::map<std::string, int32_t>> SettingsStore::Parse(const std::string& text) {
  std::map<std::string, int32_t> values;
  std::istringstream in(text);
  std::string line;
  bool first = true;
  bool sawEnd = false;
  while (std::getline(in, line)) {
    if (sawEnd) return std::nullopt;  // nothing may follow the end marker
    if (first) {
      if (line != kHeader) return std::nullopt;
      first = false;
      continue;
    }
    if (line == "# end") {
      sawEnd = true;
      continue;
    }
    auto eq = line.find('=');
    if (eq == std::string::npos) return std::nullopt;
    std::string key = line.substr(0, eq);
    std::string num = line.substr(eq + 1);
    if (!IsValidKey(key) || num.empty()) return std::nullopt;
    int32_t v = 0;
    auto [ptr, ec] = std::from_chars(num.data(), num.data() + num.size(), v);
    // The whole text must be one number in range: "12x" stops at the x and 2147483648 overflows,
    // and either one rejects the entire file.
    if (ec != std::errc() || ptr != num.data() + num.size()) return std::nullopt;
    // When a key is repeated, its last line counts.
    values[key] = v;
  }
  // A file cut short loses its end marker: reject it rather than trust half a file.
  if (first || !sawEnd) return std::nullopt;
  return values;
}

std::string SettingsStore::Serialize(const std::map<std::string, int32_t>& values) {
  std::string out = std::string(kHeader) + "\n";
  for (auto& [k, v] : values) out += k + "=" + std::to_string(v) + "\n";
  out += "# end\n";
  return out;
}

void SettingsStore::Load() {
  // Emptied first, so each early return below leaves a store with no settings.
  values_.clear();
  if (path_.empty()) return;
  std::string text;
  bool missing = false;
  if (!ReadWholeFile(path_, text, missing)) {
    if (!missing) Debug::LogWarning("Settings file '" + path_ + "' could not be read; starting with no settings.");
    return;
  }
  auto parsed = Parse(text);
  if (!parsed) {
    Debug::LogWarning("Settings file '" + path_ + "' is damaged; starting with no settings.");
    return;
  }
  values_ = std::move(*parsed);
}

bool SettingsStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

int32_t SettingsStore::GetInt(const std::string& key, int32_t fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

void SettingsStore::SetInt(const std::string& key, int32_t value) {
  if (!IsValidKey(key)) {
    Debug::LogError("Settings key '" + key + "' is not a valid key; not stored.");
    return;
  }
  // The map changes before the file is written, so a failed save still leaves the new value
  // readable in this run.
  values_[key] = value;
  if (!Save()) Debug::LogWarning("Settings file '" + path_ + "' could not be written.");
}

// Writes a complete new file beside the old one and renames it into place, so a failure on the way
// leaves the old settings file as it was.
bool SettingsStore::Save() const {
  if (path_.empty()) return true;
  std::string data = Serialize(values_);
  std::string tmp = path_ + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  size_t off = 0;
  while (off < data.size()) {
    // One write may take only part of the data, so the loop goes on from `off`; an interrupted
    // call is simply repeated.
    ssize_t n = ::write(fd, data.data() + off, data.size() - off);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    off += static_cast<size_t>(n);
  }
  // The data must reach the disk before the rename, or a crash could leave the new name on an
  // incomplete file.
  bool ok = ::fsync(fd) == 0;
  // close stands first so that the descriptor is released even when fsync failed.
  ok = (::close(fd) == 0) && ok;
  if (ok) {
    // A folder standing where the file should be is cleared out of the way if it is empty.
    struct stat st {};
    // rmdir refuses a folder that holds anything; the rename then fails and Save returns false.
    if (::stat(path_.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) ::rmdir(path_.c_str());
    ok = ::rename(tmp.c_str(), path_.c_str()) == 0;
  }
  if (!ok) ::unlink(tmp.c_str());
  return ok;
}

}  // namespace eng
