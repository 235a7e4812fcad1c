#include "platform/services/settings_store.h"

#include <sys/stat.h>

#include <charconv>
#include <sstream>

#include "platform/contract/log.h"
#include "platform/runtime/text_escape.h"
#include "platform/services/file_read.h"
#include "platform/services/kept_file.h"

namespace eng {
namespace {
constexpr const char* kHeader = "# settings 1";
constexpr size_t kMaxFileBytes = 64 * 1024;  // the game stores one key; anything huge is not ours

// Whether bytes that begin a file look like a settings file of ours, whole or damaged: empty,
// zeros (a file the disk lost after a crash), or beginning with (a part of) our header line.
// Zeros tell nothing of a file too large to be ours (a disk image, a preallocated file).
bool LooksOurs(const std::string& head, bool small = true) {
  if (small && head.find_first_not_of('\0') == std::string::npos) return true;
  if (head.empty() || head[0] == '\0') return false;
  std::string header = std::string(kHeader) + "\n";
  size_t n = std::min(head.size(), header.size());
  return head.compare(0, n, header, 0, n) == 0;
}
}  // namespace

// What stands at the settings path now.
struct SettingsStore::DiskState {
  bool missing = false;
  bool folder = false;
  bool regular = false;  // a regular file was read; its permissions:
  mode_t mode = 0;
  std::optional<std::map<std::string, int32_t>> values;  // a well-formed file of ours
  std::string damage;   // ours, but not usable: why (the next write replaces it)
  std::string refusal;  // not ours: why it is left alone
};

SettingsStore::DiskState SettingsStore::ReadDisk() const {
  DiskState s;
  FileRead r = ReadRegularFile(path_, kMaxFileBytes);
  if (struct stat st {}; r.ok && ::stat(path_.c_str(), &st) == 0) s.regular = true, s.mode = st.st_mode & 07777;
  if (r.ok) {
    if (!LooksOurs(r.bytes)) {
      s.refusal = "is not a settings file of this game";
    } else if (!(s.values = Parse(r.bytes))) {
      s.damage = "is damaged";
    }
  } else if (struct stat st {}; r.missing || ::stat(path_.c_str(), &st) != 0) {
    s.missing = true;  // nothing stands there (or no way leads there): a write says why it fails
  } else {
    bool regular = S_ISREG(st.st_mode);
    s.folder = S_ISDIR(st.st_mode);
    if (s.folder) s.damage = "is a folder";
    else if (regular && st.st_size > static_cast<off_t>(kMaxFileBytes) && LooksOurs(FileHead(path_), false)) s.damage = "is damaged (too large)";
    else if (regular && st.st_size > static_cast<off_t>(kMaxFileBytes)) s.refusal = "is not a settings file of this game";
    else s.refusal = r.error;  // unreadable, or not a regular file: nothing tells it is ours
  }
  return s;
}

SettingsStore::SettingsStore(std::string path) : path_(std::move(path)) {
  if (path_.empty()) return;
  DiskState s = ReadDisk();
  if (s.values) {
    values_ = std::move(*s.values);
  } else if (!s.refusal.empty()) {
    refusal_ = s.refusal;
    Log::Warning("Settings file " + QuotedPath(path_) + " " + refusal_ + "; it is left alone and nothing is stored.");
  } else if (!s.damage.empty()) {
    Log::Warning("Settings file " + QuotedPath(path_) + " " + s.damage + "; starting with no settings.");
  }
}

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::string& path, std::string* error) {
  SettingsStore probe;
  probe.path_ = path;
  if (!path.empty()) {
    DiskState s = probe.ReadDisk();
    if (!s.refusal.empty()) {
      if (error)
        *error = "The settings file " + QuotedPath(path) + " " + s.refusal +
                 ": it is left as it is and the game does not start. Move it away or choose another file.";
      return nullptr;
    }
  }
  return std::make_unique<SettingsStore>(path);
}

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
    if (ec != std::errc() || ptr != num.data() + num.size()) return std::nullopt;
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

bool SettingsStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

int32_t SettingsStore::GetInt(const std::string& key, int32_t fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

bool SettingsStore::SetInt(const std::string& key, int32_t value) {
  if (!IsValidKey(key)) {
    Log::Error("Settings key '" + OneLine(key) + "' is not a valid key; not stored.");
    return false;
  }
  values_[key] = value;
  if (path_.empty()) return true;
  std::string why;
  if (Save(key, value, why)) return true;
  // Said once for each reason: a game that goes on tapping a setting does not repeat it.
  if (said_.insert(why).second)
    Log::Warning("Settings file " + QuotedPath(path_) + " could not be written (" + why +
                 "); the setting is kept until the game ends.");
  return false;
}

bool SettingsStore::Save(const std::string& key, int32_t value, std::string& why) {
  if (!refusal_.empty()) return why = "it " + refusal_, false;
  FileLock lock(path_);
  if (!lock.held()) return why = lock.why(), false;
  // Another copy of the game may have written since: its keys are kept, this one changes.
  DiskState disk = ReadDisk();
  if (!disk.refusal.empty()) return why = "it " + disk.refusal + " now", false;
  if (disk.values) {
    values_ = std::move(*disk.values);
    values_[key] = value;
  }
  // A file made read-only was made so on purpose: it stays as it is.
  if (disk.regular && (disk.mode & 0222) == 0) return why = "it is read-only", false;
  std::optional<mode_t> mode;
  if (disk.regular) mode = disk.mode;
  return ReplaceKeptFile(path_, Serialize(values_), mode, disk.folder, why);
}

}  // namespace eng
