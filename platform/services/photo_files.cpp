#include "platform/services/photo_files.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#if defined(__unix__)
#include <fcntl.h>
#include <sys/stat.h>
#include <stdio.h>
#include <unistd.h>
#endif

#include "platform/contract/log.h"
#include "platform/runtime/text_escape.h"
#include "platform/services/file_read.h"

namespace eng {

namespace {

constexpr size_t kMaxUserDirsBytes = 64 * 1024;  // a few lines; far below what would hurt

std::string Get(const EnvLookup& env, const char* name) {
  const char* v = env ? env(name) : nullptr;
  return v ? std::string(v) : std::string();
}

// One value of user-dirs.dirs: "$HOME/Pictures" or "/abs/path", in double quotes. "" when the
// line is malformed or names the home itself (which the file uses for "switched off").
std::string UserDirValue(const std::string& raw, const std::string& home) {
  if (raw.size() < 2 || raw.front() != '"' || raw.back() != '"') return "";
  std::string v = raw.substr(1, raw.size() - 2);
  if (v.rfind("$HOME", 0) == 0) {
    if (home.empty()) return "";
    v = home + v.substr(5);
  }
  if (v.empty() || v[0] != '/') return "";
  while (v.size() > 1 && v.back() == '/') v.pop_back();
  std::string h = home;
  while (h.size() > 1 && h.back() == '/') h.pop_back();
  return v == h ? "" : v;
}

}  // namespace

std::string PicturesFolder(const EnvLookup& env) {
  std::string home = Get(env, "HOME");
  std::string direct = Get(env, "XDG_PICTURES_DIR");
  if (!direct.empty() && direct[0] == '/') return direct;
  std::string config = Get(env, "XDG_CONFIG_HOME");
  if (config.empty() || config[0] != '/') config = home.empty() ? "" : home + "/.config";
  if (!config.empty()) {
    // Read as every file the game reads: a FIFO or a link to /dev/zero there is refused.
    const std::string file = config + "/user-dirs.dirs";
    FileRead read = ReadRegularFile(file, kMaxUserDirsBytes);
    if (!read.ok && !read.missing) {
      // Built by appending: g++ 12 at -O3 warns falsely on a literal + a temporary string here.
      std::string message = "'";
      message += OneLine(file);
      message += "' ";
      message += read.error;
      message += "; it is not read.";
      Log::Warning(message);
    }
    std::istringstream in(read.bytes);
    for (std::string line; std::getline(in, line);) {
      size_t start = line.find_first_not_of(" \t");
      if (start == std::string::npos || line[start] == '#') continue;
      const std::string key = "XDG_PICTURES_DIR=";
      if (line.compare(start, key.size(), key) != 0) continue;
      std::string raw = line.substr(start + key.size());
      while (!raw.empty() && (raw.back() == '\r' || raw.back() == ' ' || raw.back() == '\t')) raw.pop_back();
      std::string v = UserDirValue(raw, home);
      if (!v.empty()) return v;
    }
  }
  return home.empty() ? "" : home + "/Pictures";
}

std::string PicturesFolder() {
  return PicturesFolder([](const char* name) -> const char* { return std::getenv(name); });
}

std::string PhotoBaseName(const std::tm& t) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "princess-spa-%04d-%02d-%02d-%02d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1,
                t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  return buf;
}

std::string WriteNewFile(const std::string& folder, const std::string& base, const std::string& ext,
                         const std::vector<unsigned char>& bytes, std::string* problem) {
  auto fail = [&](const std::string& why) {
    if (problem) *problem = why;
    return std::string();
  };
#if defined(__unix__)
  // Written beside under a hidden name of its own, then renamed: a kill mid-write leaves no
  // half photo under the real name.
  std::string temp;
  int fd = -1;
  for (int n = 0; fd < 0 && n < 100; ++n) {
    temp = folder + "/." + base + ext + ".part." + std::to_string(::getpid()) + "." + std::to_string(n);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) return fail(temp + ": " + std::strerror(errno));
  }
  if (fd < 0) return fail(temp + ": " + std::strerror(errno));
  size_t done = 0;
  int error = 0;
  while (done < bytes.size()) {
    ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      error = w < 0 ? errno : ENOSPC;
      break;
    }
    done += static_cast<size_t>(w);
  }
  // A full disk may only show when the data reaches it.
  if (!error && ::fsync(fd) != 0 && errno != EINVAL) error = errno;
  if (::close(fd) != 0 && !error) error = errno;
  if (error) {
    ::unlink(temp.c_str());
    return fail(folder + "/" + base + ext + ": " + std::strerror(error));
  }
  constexpr int kMaxTries = 1000;
  for (int n = 1; n <= kMaxTries; ++n) {
    std::string path = folder + "/" + base;
    if (n > 1) path.append("-").append(std::to_string(n));
    path += ext;
    // Never over an existing file: the rename refuses a taken name; where the file system
    // cannot rename so, a hard link does the same.
    int moved = -1;
    errno = EINVAL;
#ifdef RENAME_NOREPLACE
    moved = ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE);
#endif
    if (moved != 0 && (errno == EINVAL || errno == ENOSYS)) {
      moved = ::link(temp.c_str(), path.c_str());
      if (moved == 0) ::unlink(temp.c_str());
    }
    if (moved != 0 && (errno == EMLINK || errno == EPERM || errno == ENOSYS || errno == EOPNOTSUPP)) {
      // No hard links either: the name is taken exclusively, then the photo renamed over that
      // empty file (a kill just then leaves it empty, the one moment that can).
      int placeholder = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
      if (placeholder >= 0) {
        ::close(placeholder);
        moved = ::rename(temp.c_str(), path.c_str());
        if (moved != 0) {
          int e = errno;
          ::unlink(path.c_str());
          errno = e;
        }
      }
    }
    if (moved == 0) return path;
    if (errno == EEXIST) continue;
    int e = errno;
    ::unlink(temp.c_str());
    return fail(path + ": " + std::strerror(e));
  }
  ::unlink(temp.c_str());
  return fail(folder + ": " + std::to_string(kMaxTries) + " photos of the same second already");
#else
  (void)folder, (void)base, (void)ext, (void)bytes;
  return fail("photos are not kept on this system");
#endif
}

}  // namespace eng
