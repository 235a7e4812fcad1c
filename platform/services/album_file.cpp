#include "platform/services/album_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <random>
#include <sstream>

#include "platform/contract/log.h"
#include "platform/runtime/world.h"
#include "platform/services/file_read.h"
#include "platform/services/kept_file.h"

namespace eng {
namespace {
constexpr const char* kHeader = "# album 1";
constexpr const char* kEnd = "# end";

// Whether bytes that begin a file look like an album of ours, whole or damaged: zeros (a file
// the disk lost after a crash; not for a file too large to be ours), or beginning with (a part
// of) our header line. An empty file is a file cut short before its first byte.
bool LooksOurs(const std::string& head, bool small = true) {
  if (small && head.find_first_not_of('\0') == std::string::npos) return true;
  if (head.empty() || head[0] == '\0') return false;
  std::string header = std::string(kHeader) + "\n";
  size_t n = std::min(head.size(), header.size());
  return head.compare(0, n, header, 0, n) == 0;
}

bool IsHex(const std::string& s) {
  if (s.empty() || s.size() > 16) return false;
  return std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at <= line.size()) {
    size_t space = line.find(' ', at);
    if (space == std::string::npos) space = line.size();
    out.push_back(line.substr(at, space - at));
    at = space + 1;
  }
  return out;
}

// Unique among the looks of every copy of the game: a random salt of this process, its id (a
// process forked from another has the other's salt) and a count.
std::string NewId(uint64_t& next) {
  static const uint64_t salt = (uint64_t{std::random_device{}()} << 32) ^ std::random_device{}();
  uint64_t v = salt ^ (uint64_t(::getpid()) << 40) ^ (0x9e3779b97f4a7c15ULL * ++next);
  v ^= v >> 29;
  v *= 0xbf58476d1ce4e5b9ULL;
  v ^= v >> 32;
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
  return text;
}
}  // namespace

// What stands at the album's path now.
struct AlbumFile::DiskState {
  bool regular = false;  // a regular file was read; its permissions:
  mode_t mode = 0;
  bool damagedButOurs = false;
  std::optional<std::vector<KeptLook>> looks;  // a well-formed album of ours
  std::string damage;   // ours, but not usable: why (it is set aside)
  std::string refusal;  // not ours: why it is left alone
};

bool AlbumFile::IsValidWord(const std::string& word) {
  if (word.empty() || word.size() > kMaxWordLength) return false;
  return std::all_of(word.begin(), word.end(),
                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

std::optional<std::vector<KeptLook>> AlbumFile::Parse(const std::string& text) {
  std::vector<KeptLook> looks;
  std::istringstream in(text);
  std::string line;
  bool first = true, sawEnd = false;
  std::set<std::string> ids;
  while (std::getline(in, line)) {
    if (sawEnd) return std::nullopt;  // nothing may follow the end marker
    if (first) {
      if (line != kHeader) return std::nullopt;
      first = false;
      continue;
    }
    if (line == kEnd) {
      sawEnd = true;
      continue;
    }
    std::vector<std::string> parts = Split(line);
    // "look <id> <when> <word>..."
    if (parts.size() < 4 || parts.size() > 3 + kMaxWords || parts[0] != "look" || !IsHex(parts[1])) return std::nullopt;
    KeptLook look;
    look.id = parts[1];
    const std::string& when = parts[2];
    auto [end, ec] = std::from_chars(when.data(), when.data() + when.size(), look.when);
    if (ec != std::errc() || end != when.data() + when.size() || look.when < 0) return std::nullopt;
    for (size_t i = 3; i < parts.size(); ++i) {
      if (!IsValidWord(parts[i])) return std::nullopt;
      look.words.push_back(parts[i]);
    }
    if (!ids.insert(look.id).second) return std::nullopt;
    looks.push_back(std::move(look));
  }
  // A file cut short loses its end marker: rejected rather than half trusted.
  if (first || !sawEnd) return std::nullopt;
  return looks;
}

std::string AlbumFile::Serialize(const std::vector<KeptLook>& looks) {
  std::string out = std::string(kHeader) + "\n";
  for (const KeptLook& look : looks) {
    out += "look " + look.id + " " + std::to_string(look.when);
    for (const std::string& w : look.words) out += " " + w;
    out += "\n";
  }
  return out + kEnd + "\n";
}

std::string AlbumFile::PathBeside(const std::string& settingsFile) {
  if (settingsFile.empty()) return "";
  const size_t slash = settingsFile.find_last_of('/');
  const std::string name = slash == std::string::npos ? settingsFile : settingsFile.substr(slash + 1);
  if (name == "settings.txt") return settingsFile.substr(0, settingsFile.size() - name.size()) + "album.txt";
  return settingsFile + ".album";
}

AlbumFile::DiskState AlbumFile::ReadDisk() const {
  DiskState s;
  FileRead r = ReadRegularFile(path_, kMaxFileBytes, Links::Refuse);
  struct stat st {};
  if (r.ok) {
    if (::stat(path_.c_str(), &st) == 0) s.regular = true, s.mode = st.st_mode & 07777;
    if (r.bytes.empty() || LooksOurs(r.bytes)) {
      if (!(s.looks = Parse(r.bytes))) s.damage = r.bytes.empty() ? "is empty" : "is damaged";
    } else {
      s.refusal = "is not an album of this game";
    }
  } else if (r.missing) {
    s.looks.emplace();  // no album yet
  } else if (::lstat(path_.c_str(), &st) != 0) {
    s.refusal = r.error;  // no way leads there
  } else if (S_ISREG(st.st_mode) && st.st_size > static_cast<off_t>(kMaxFileBytes) && LooksOurs(FileHead(path_), false)) {
    s.damage = "is damaged (too large)";
  } else if (S_ISREG(st.st_mode) && st.st_size > static_cast<off_t>(kMaxFileBytes)) {
    s.refusal = "is not an album of this game";
  } else {
    s.refusal = r.error;  // a link, a FIFO, a folder, a device, unreadable: nothing tells it is ours
  }
  return s;
}

// A damaged album goes aside, where a grown-up can still find it, and the album starts afresh.
void AlbumFile::Take(DiskState& disk) {
  if (!disk.refusal.empty()) {
    if (refusal_.empty())
      Log::Warning("Album file " + QuotedPath(path_) + " " + disk.refusal +
                   "; it is left alone and the looks are kept until the game ends.");
    refusal_ = disk.refusal;
    return;
  }
  refusal_.clear();
  if (!disk.damage.empty()) {
    const std::string aside = path_ + ".damaged";
    if (::rename(path_.c_str(), aside.c_str()) == 0)
      Log::Warning("Album file " + QuotedPath(path_) + " " + disk.damage + "; it is kept aside as " + QuotedPath(aside) +
                   " and the album starts empty.");
    else
      Log::Warning("Album file " + QuotedPath(path_) + " " + disk.damage + " and cannot be set aside; the album starts empty.");
    looks_.clear();
    return;
  }
  if (disk.looks) looks_ = std::move(*disk.looks);
}

AlbumFile::AlbumFile(std::string path, size_t capacity) : path_(std::move(path)), capacity_(std::max<size_t>(capacity, 1)) {
  Reload();
}

void AlbumFile::Reload() {
  // Looks that could not be written are the album until a write goes through.
  if (path_.empty() || unsaved_) return;
  DiskState disk = ReadDisk();
  if (!disk.damage.empty()) {
    // Set aside under the lock: another copy may be replacing the file this moment.
    FileLock lock(path_);
    if (!lock.held()) return;
    disk = ReadDisk();
  }
  Take(disk);
  Trim(nullptr);
}

void AlbumFile::Trim(size_t* dropped) {
  size_t over = looks_.size() > capacity_ ? looks_.size() - capacity_ : 0;
  looks_.erase(looks_.begin(), looks_.begin() + static_cast<std::ptrdiff_t>(over));
  if (dropped) *dropped = over;
}

void AlbumFile::SayOnce(const std::string& why) {
  if (said_.insert(why).second)
    Log::Warning("Album file " + QuotedPath(path_) + " could not be written (" + why + "); the looks are kept until the game ends.");
}

bool AlbumFile::Change(const std::function<void(std::vector<KeptLook>&)>& change) {
  if (path_.empty()) return change(looks_), true;
  auto inMemory = [&](const std::string& why) {
    change(looks_);
    unsaved_ = true;
    SayOnce(why);
    return false;
  };
  if (!refusal_.empty()) return inMemory("it " + refusal_);
  FileLock lock(path_);
  if (!lock.held()) return inMemory(lock.why());
  // Another copy of the game may have kept or removed looks since: its changes stay, this one is made.
  // With looks of this game not yet written, the album in memory is written whole.
  DiskState disk = ReadDisk();
  if (unsaved_ && disk.looks) disk.looks = looks_;
  Take(disk);
  if (!refusal_.empty()) return inMemory("it " + refusal_ + " now");
  change(looks_);
  // A file made read-only was made so on purpose: it stays as it is.
  if (disk.regular && (disk.mode & 0222) == 0) return unsaved_ = true, SayOnce("it is read-only"), false;
  std::optional<mode_t> mode;
  if (disk.regular) mode = disk.mode;
  std::string why;
  if (ReplaceKeptFile(path_, Serialize(looks_), mode, false, why)) return unsaved_ = false, true;
  unsaved_ = true;
  SayOnce(why);
  return false;
}

bool AlbumFile::Add(KeptLook look, size_t* dropped) {
  if (dropped) *dropped = 0;
  if (look.words.empty() || look.words.size() > kMaxWords ||
      !std::all_of(look.words.begin(), look.words.end(), IsValidWord) || look.when < 0) {
    Log::Error("A look with words the album cannot keep was not kept.");
    return false;
  }
  if (look.id.empty()) look.id = NewId(nextId_);
  if (!IsHex(look.id)) {
    Log::Error("A look's id '" + look.id.substr(0, 16) + "' is not one the album can keep; not kept.");
    return false;
  }
  return Change([&](std::vector<KeptLook>& looks) {
    std::erase_if(looks, [&](const KeptLook& l) { return l.id == look.id; });
    looks.push_back(look);
    Trim(dropped);
  });
}

bool AlbumFile::Remove(std::string id) {  // a copy: the id may be one of looks_, which the file replaces
  return Change([&](std::vector<KeptLook>& looks) { std::erase_if(looks, [&](const KeptLook& l) { return l.id == id; }); });
}

namespace {
struct AlbumDesk {
  std::unique_ptr<AlbumFile> album = std::make_unique<AlbumFile>();
};
}  // namespace

AlbumFile& Album(World& world) { return *world.Service<AlbumDesk>().album; }

void SetAlbum(World& world, std::unique_ptr<AlbumFile> album) {
  if (album) world.Service<AlbumDesk>().album = std::move(album);
}

}  // namespace eng
