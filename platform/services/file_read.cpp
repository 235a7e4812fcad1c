/*
 * Reads a whole regular file into memory under a size limit, and writes a whole buffer to a
 * descriptor. The read opens first and then inspects the descriptor, so the checks and the bytes
 * concern the same file even if the path is replaced meanwhile. A failed read leaves no bytes and
 * a reason in the error text.
 */
#include "platform/services/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

FileRead ReadRegularFile(const std::string& path, size_t maxBytes, Links links) {
  FileRead r;
  // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused below.
  int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (links == Links::Refuse ? O_NOFOLLOW : 0);
  int fd = ::open(path.c_str(), flags);
  if (fd < 0) {
    int e = errno;
    r.missing = e == ENOENT;
    r.error = e == ELOOP && links == Links::Refuse ? "is a symbolic link" : std::string("cannot be opened: ") + std::strerror(e);
    return r;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    r.error = std::string("cannot be read: ") + std::strerror(errno);
  } else if (S_ISDIR(st.st_mode)) {
    r.error = "is a folder, not a file";
  } else if (!S_ISREG(st.st_mode)) {
    r.error = "is not a regular file";
  } else if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    r.error = "is larger than " + std::to_string(maxBytes) + " bytes";
  } else {
    // Read at most one byte more than allowed: a file that grows meanwhile is still refused.
    r.bytes.resize(static_cast<size_t>(st.st_size) + 1);
    size_t got = 0;
    while (got < r.bytes.size()) {
      ssize_t n = ::read(fd, r.bytes.data() + got, r.bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        r.error = std::string("cannot be read: ") + std::strerror(errno);
        break;
      }
      // A file that shrank since fstat ends here and still counts as read, at its shorter length.
      if (n == 0) break;
      got += static_cast<size_t>(n);
      // A full buffer means the file grew: 10 bytes get a buffer of 11, which once filled becomes
      // 22, or maxBytes + 1 if that is less.
      if (got == r.bytes.size() && got <= maxBytes) r.bytes.resize(std::min(maxBytes + 1, got * 2));
    }
    if (r.error.empty() && got > maxBytes) r.error = "is larger than " + std::to_string(maxBytes) + " bytes";
    r.bytes.resize(got);
    r.ok = r.error.empty();
    if (!r.ok) r.bytes.clear();
  }
  ::close(fd);
  return r;
}

bool WriteAll(int fd, const std::string& data) {
  size_t off = 0;
  // Empty data succeeds without any call to write.
  while (off < data.size()) {
    ssize_t n = ::write(fd, data.data() + off, data.size() - off);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    off += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace eng
