// What the settings and the album share in keeping one small file of the game's own under the
// user's data folder: an advisory lock ("<file>.lock") held by one writer at a time, and a
// replacement written to a temporary of its own (created exclusively, never through a link),
// flushed to the disk and renamed over the old file, so that a crash leaves the old file or the
// new one, never half of one. A lock another program holds for more than half a second is given
// up on.
#pragma once
#include <sys/types.h>

#include <optional>
#include <string>

namespace eng {

// Held while alive: the advisory lock of one kept file, had within half a second or not at all.
class FileLock {
 public:
  explicit FileLock(const std::string& path);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  bool held() const { return fd_ >= 0; }
  const std::string& why() const { return why_; }  // why it is not held

 private:
  int fd_ = -1;
  std::string why_;
};

// Replaces the file at `path` (under its lock) with `bytes`. `mode`: the permissions the old
// file had, kept; none: a new file (0644 less the umask). An empty folder standing in the
// file's place goes when `folderInTheWay`. Temporaries that writers killed mid-write left beside
// it are removed first. False, with `why` set, when the file was not replaced (it is then as it was).
bool ReplaceKeptFile(const std::string& path, const std::string& bytes, std::optional<mode_t> mode, bool folderInTheWay,
                     std::string& why);

// Whether `name` is a temporary that a writer of the file named `base` makes:
// "<base>.tmp.<pid>.<salt>.<n>".
bool IsKeptFileTemporary(const std::string& name, const std::string& base);

// The first bytes of a regular file too big to read whole ("" when it cannot be read).
std::string FileHead(const std::string& path, size_t bytes = 64);
// 'path' on one line, for a log line.
std::string QuotedPath(const std::string& path);

}  // namespace eng
