#include "platform/services/settings_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <charconv>
#include <cstring>
#include <dirent.h>
#include <random>
#include <sstream>

#include "platform/contract/log.h"
#include "platform/runtime/text_escape.h"
#include "platform/services/file_read.h"

namespace eng {
namespace {
constexpr const char* kHeader = "# settings 1";
constexpr size_t kMaxFileBytes = 64 * 1024;  // the game stores one key; anything huge is not ours
constexpr const char* kTempInfix = ".tmp.";
// How long a write waits for another copy of the game to let go of the lock. A write comes
// from a frame (a tap on a setting): a lock held for good must not stop the game.
constexpr auto kLockWait = std::chrono::milliseconds(500);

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

// The first bytes of a regular file too big to read whole.
std::string Head(const std::string& path) {
  std::string head(64, '\0');
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return "";
  ssize_t n = ::read(fd, head.data(), head.size());
  ::close(fd);
  head.resize(n > 0 ? size_t(n) : 0);
  return head;
}

std::string Quoted(const std::string& path) {
  std::string q(1, '\'');  // built up: g++ 12 warns falsely on "'" + string in Release
  q += OneLine(path);
  q += '\'';
  return q;
}

std::string Folder(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}
std::string BaseName(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Whether `name` is a temporary name a writer of `base` makes: "<base>.tmp.<pid>.<salt>.<n>".
bool IsOurTemporaryName(const std::string& name, const std::string& base) {
  std::string prefix = base + kTempInfix;
  if (name.compare(0, prefix.size(), prefix) != 0) return false;
  int numbers = 0;
  size_t at = prefix.size();
  while (at < name.size()) {
    size_t end = at;
    while (end < name.size() && std::isdigit(static_cast<unsigned char>(name[end]))) ++end;
    if (end == at || end - at > 10) return false;
    ++numbers;
    if (end == name.size()) break;
    if (name[end] != '.') return false;
    at = end + 1;
  }
  return numbers == 3 && name.back() != '.';
}

// Temporaries of writers that died mid-write. Called under the lock, when no writer is busy.
// Only what a writer of the game made goes: our naming, a plain file of this user.
void RemoveStaleTemporaries(const std::string& path) {
  const std::string base = BaseName(path);
  DIR* d = ::opendir(Folder(path).c_str());
  if (!d) return;
  while (dirent* e = ::readdir(d)) {
    if (!IsOurTemporaryName(e->d_name, base)) continue;
    struct stat st {};
    if (::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISREG(st.st_mode) && st.st_uid == ::geteuid()) ::unlinkat(::dirfd(d), e->d_name, 0);
  }
  ::closedir(d);
}

// Takes the lock on `fd` within kLockWait: 0, or why not (EWOULDBLOCK: still held by another
// program), `fd` then closed. The wait blocks on a thread of its own, so that the lock goes
// to the waiters in turn as it would to a blocked flock; a wait given up on ends when that
// thread gets the lock, which it lets go at once.
int Wait(int fd) {
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
  if (errno != EWOULDBLOCK && errno != EINTR) {
    int e = errno;
    ::close(fd);
    return e;
  }
#if !defined(__EMSCRIPTEN__)
  struct Waiting {
    std::mutex m;
    std::condition_variable done;
    bool over = false, abandoned = false;
    int error = 0;
  };
  auto w = std::make_shared<Waiting>();
  try {
    std::thread([w, fd] {
      int r;
      while ((r = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
      }
      std::lock_guard<std::mutex> hold(w->m);
      w->over = true;
      w->error = r == 0 ? 0 : errno;
      if (w->abandoned) ::close(fd);
      w->done.notify_one();
    }).detach();
  } catch (const std::system_error&) {
    w.reset();  // no thread to spare: waited for here below
  }
  if (w) {
    std::unique_lock<std::mutex> hold(w->m);
    if (w->done.wait_for(hold, kLockWait, [&] { return w->over; })) {
      if (w->error != 0) ::close(fd);
      return w->error;
    }
    w->abandoned = true;
    return EWOULDBLOCK;
  }
#endif
  for (auto giveUp = std::chrono::steady_clock::now() + kLockWait; std::chrono::steady_clock::now() < giveUp;) {
    ::usleep(5'000);
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
    if (errno != EWOULDBLOCK && errno != EINTR) break;
  }
  int e = errno == EINTR ? EWOULDBLOCK : errno;
  ::close(fd);
  return e;
}

// Held while alive: the advisory lock of one settings file, had within kLockWait or not at all.
class FileLock {
 public:
  explicit FileLock(const std::string& path) {
    fd_ = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd_ < 0) {
      why_ = std::string("its lock file cannot be opened: ") + std::strerror(errno);
      return;
    }
    int e = Wait(fd_);
    if (e != 0) {
      why_ = e == EWOULDBLOCK ? "another program holds its lock" : std::string("it cannot be locked: ") + std::strerror(e);
      fd_ = -1;  // closed by Wait
    }
  }
  ~FileLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
  }
  bool held() const { return fd_ >= 0; }
  const std::string& why() const { return why_; }

 private:
  int fd_ = -1;
  std::string why_;
};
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
    else if (regular && st.st_size > static_cast<off_t>(kMaxFileBytes) && LooksOurs(Head(path_), false)) s.damage = "is damaged (too large)";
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
    Log::Warning("Settings file " + Quoted(path_) + " " + refusal_ + "; it is left alone and nothing is stored.");
  } else if (!s.damage.empty()) {
    Log::Warning("Settings file " + Quoted(path_) + " " + s.damage + "; starting with no settings.");
  }
}

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::string& path, std::string* error) {
  SettingsStore probe;
  probe.path_ = path;
  if (!path.empty()) {
    DiskState s = probe.ReadDisk();
    if (!s.refusal.empty()) {
      if (error)
        *error = "The settings file " + Quoted(path) + " " + s.refusal +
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
    Log::Warning("Settings file " + Quoted(path_) + " could not be written (" + why +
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
  RemoveStaleTemporaries(path_);

  // A name of this write's own, made only if nothing (file or link) has it yet.
  static std::atomic<unsigned> counter{0};
  static const unsigned salt = std::random_device{}();
  std::string temp;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 16; ++attempt) {
    temp = path_ + kTempInfix + std::to_string(::getpid()) + "." + std::to_string(salt) + "." + std::to_string(counter++);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return why = std::string("no temporary file: ") + std::strerror(errno), false;
  // The file keeps the permissions it had (a file of one's own stays so).
  if (disk.regular && ::fchmod(fd, disk.mode) != 0) {
    why = std::string("keeping its permissions: ") + std::strerror(errno);
    ::close(fd);
    ::unlink(temp.c_str());
    return false;
  }
  bool ok = WriteAll(fd, Serialize(values_));
  if (!ok) why = std::string("writing: ") + std::strerror(errno);
  if (ok && ::fsync(fd) != 0) ok = false, why = std::string("flushing: ") + std::strerror(errno);
  if (::close(fd) != 0 && ok) ok = false, why = std::string("closing: ") + std::strerror(errno);
  if (ok && disk.folder) ::rmdir(path_.c_str());  // an empty folder in the file's place goes
  if (ok && ::rename(temp.c_str(), path_.c_str()) != 0) ok = false, why = std::string("renaming: ") + std::strerror(errno);
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  // The rename itself reaches the disk with the folder.
  int dir = ::open(Folder(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace eng
