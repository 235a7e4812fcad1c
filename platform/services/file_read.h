// Reading a whole file the game trusts (scenes, input scripts, settings, cached rasters):
// only a regular file, and only up to a size limit. A FIFO, a folder, a device or a link to
// /dev/zero is refused at once, without blocking and without filling memory. And the writing
// twin: one whole buffer to a descriptor.
#pragma once
#include <cstddef>
#include <string>

namespace eng {

struct FileRead {
  bool ok = false;
  bool missing = false;  // there is no such file (ENOENT)
  std::string bytes;     // the content when ok
  std::string error;     // why not, e.g. "is a folder"; names no path (the caller adds it)
};

enum class Links { Follow, Refuse };

// Reads `path` whole when it is a regular file of at most `maxBytes` bytes.
FileRead ReadRegularFile(const std::string& path, size_t maxBytes, Links links = Links::Follow);

// Writes all of `data` to `fd`, going on after interrupted or short writes; false on an error.
bool WriteAll(int fd, const std::string& data);

// Size limits, generous for what the game writes and far below what would hurt.
constexpr size_t kMaxSceneBytes = 16u << 20;
constexpr size_t kMaxScriptBytes = 16u << 20;
constexpr size_t kMaxPictureBytes = 16u << 20;

}  // namespace eng
