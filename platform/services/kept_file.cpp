#include "platform/services/kept_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <random>
#include <system_error>
#include <thread>

#include "platform/services/file_read.h"
#include "platform/runtime/text_escape.h"

namespace eng {
namespace {
constexpr const char* kTempInfix = ".tmp.";
// How long a write waits for another copy of the game to let go of the lock. A write comes
// from a frame (a tap on a setting, the camera): a lock held for good must not stop the game.
constexpr auto kLockWait = std::chrono::milliseconds(500);

std::string Folder(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}
std::string BaseName(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Temporaries of writers that died mid-write. Called under the lock, when no writer is busy.
// Only what a writer of the game made goes: our naming, a plain file of this user.
void RemoveStaleTemporaries(const std::string& path) {
  const std::string base = BaseName(path);
  DIR* d = ::opendir(Folder(path).c_str());
  if (!d) return;
  while (dirent* e = ::readdir(d)) {
    if (!IsKeptFileTemporary(e->d_name, base)) continue;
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
}  // namespace

FileLock::FileLock(const std::string& path) {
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

FileLock::~FileLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

bool IsKeptFileTemporary(const std::string& name, const std::string& base) {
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

bool ReplaceKeptFile(const std::string& path, const std::string& bytes, std::optional<mode_t> mode, bool folderInTheWay,
                     std::string& why) {
  RemoveStaleTemporaries(path);
  // A name of this write's own, made only if nothing (file or link) has it yet.
  static std::atomic<unsigned> counter{0};
  static const unsigned salt = std::random_device{}();
  std::string temp;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 16; ++attempt) {
    temp = path + kTempInfix + std::to_string(::getpid()) + "." + std::to_string(salt) + "." + std::to_string(counter++);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return why = std::string("no temporary file: ") + std::strerror(errno), false;
  // The file keeps the permissions it had (a file of one's own stays so).
  if (mode && ::fchmod(fd, *mode) != 0) {
    why = std::string("keeping its permissions: ") + std::strerror(errno);
    ::close(fd);
    ::unlink(temp.c_str());
    return false;
  }
  bool ok = WriteAll(fd, bytes);
  if (!ok) why = std::string("writing: ") + std::strerror(errno);
  if (ok && ::fsync(fd) != 0) ok = false, why = std::string("flushing: ") + std::strerror(errno);
  if (::close(fd) != 0 && ok) ok = false, why = std::string("closing: ") + std::strerror(errno);
  if (ok && folderInTheWay) ::rmdir(path.c_str());  // an empty folder in the file's place goes
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) ok = false, why = std::string("renaming: ") + std::strerror(errno);
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  // The rename itself reaches the disk with the folder.
  int dir = ::open(Folder(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

std::string FileHead(const std::string& path, size_t bytes) {
  std::string head(bytes, '\0');
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return "";
  ssize_t n = ::read(fd, head.data(), head.size());
  ::close(fd);
  head.resize(n > 0 ? size_t(n) : 0);
  return head;
}

std::string QuotedPath(const std::string& path) {
  std::string q(1, '\'');  // built up: g++ 12 warns falsely on "'" + string in Release
  q += OneLine(path);
  q += '\'';
  return q;
}

}  // namespace eng
