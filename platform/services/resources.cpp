#include "platform/services/resources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/contract/log.h"
#include "platform/runtime/text_escape.h"
#include "platform/services/clip_length.h"
#include "platform/services/file_read.h"

namespace eng {
namespace {
// The file open for reading when it is a regular file, else -1. A scene names about a hundred
// pictures and clips, all looked up before the first frame: one open and one fstat each, where
// a stat and then a stream cost a second walk of the path and a stream buffer. Not blocking: a
// FIFO in the asset folder is refused, not waited on.
int OpenRegularFile(const std::string& f) {
  int fd = ::open(f.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

std::string LastComponent(const std::string& p) {
  auto slash = p.find_last_of('/');
  return slash == std::string::npos ? p : p.substr(slash + 1);
}
// Reads a plain number attribute such as width="600" from the root element text.
bool NumberAttribute(const std::string& tag, const char* attr, int& out) {
  std::string key = std::string(" ") + attr + "=";
  size_t at = 0;
  while ((at = tag.find(key, at)) != std::string::npos) {
    size_t q = at + key.size();
    if (q < tag.size() && (tag[q] == '"' || tag[q] == '\'')) {
      char quote = tag[q];
      size_t end = tag.find(quote, q + 1);
      if (end == std::string::npos) return false;
      std::string v = tag.substr(q + 1, end - q - 1);
      char* stop = nullptr;
      double d = std::strtod(v.c_str(), &stop);
      // At least one whole pixel: width=".1" would be a picture of none.
      if (stop == v.c_str() || !(d >= 0.5) || d > 16384) return false;
      out = static_cast<int>(d + 0.5);
      return true;
    }
    at = q;
  }
  return false;
}
// The first bytes of an open file, up to `n`. The buffer grows with what is read: a picture
// of a few kilobytes does not clear a buffer of the largest one allowed.
std::string Head(int fd, size_t n) {
  std::string head;
  size_t got = 0;
  while (got < n) {
    if (got == head.size()) head.resize(std::min(n, std::max<size_t>(4096, 2 * got)));
    ssize_t r = ::read(fd, head.data() + got, head.size() - got);
    if (r <= 0) break;
    got += static_cast<size_t>(r);
  }
  head.resize(got);
  return head;
}

// How many numbers a text holds (coordinates, mostly): what drawing an SVG costs grows with it.
size_t CountNumbers(const std::string& text) {
  size_t count = 0;
  bool inNumber = false;
  for (char ch : text) {
    bool part = (ch >= '0' && ch <= '9') || ch == '.';
    if (part && !inNumber) ++count;
    inNumber = part;
  }
  return count;
}
}  // namespace

bool ProbePicture(const std::string& bytes, int& width, int& height, std::string* why) {
  auto refuse = [&](const std::string& reason) {
    if (why) *why = reason;
    return false;
  };
  static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (bytes.size() >= 24 && std::memcmp(bytes.data(), kPng, 8) == 0 && std::memcmp(bytes.data() + 12, "IHDR", 4) == 0) {
    auto be32 = [&](size_t o) {
      auto* u = reinterpret_cast<const unsigned char*>(bytes.data() + o);
      return (uint32_t(u[0]) << 24) | (uint32_t(u[1]) << 16) | (uint32_t(u[2]) << 8) | uint32_t(u[3]);
    };
    uint32_t w = be32(16), h = be32(20);
    if (w == 0 || h == 0) return refuse("is a PNG of no pixels");
    if (w > uint32_t(kMaxPictureSide) || h > uint32_t(kMaxPictureSide))
      return refuse("is a PNG of " + std::to_string(w) + " x " + std::to_string(h) + " pixels, more than " +
                    std::to_string(kMaxPictureSide) + " a side");
    width = int(w);
    height = int(h);
    return true;
  }
  // The root element's size: within the first few kilobytes, as SVG writers put it.
  std::string text = bytes.substr(0, 4096);
  size_t svg = text.find("<svg");
  if (svg == std::string::npos) return refuse("is not an SVG or PNG picture");
  size_t close = text.find('>', svg);
  if (close == std::string::npos) return refuse("is not an SVG or PNG picture");
  std::string tag = text.substr(svg, close - svg);
  for (char& ch : tag)
    if (ch == '\n' || ch == '\t' || ch == '\r') ch = ' ';
  if (!NumberAttribute(tag, "width", width) || !NumberAttribute(tag, "height", height))
    return refuse("has no plain pixel width and height");
  if (size_t numbers = CountNumbers(bytes); numbers > kMaxSvgNumbers)
    return refuse("holds " + std::to_string(numbers) + " numbers (points), more than " + std::to_string(kMaxSvgNumbers));
  return true;
}

bool IsSafeResourcePath(const std::string& path) {
  if (path.empty() || path.size() > 256 || path[0] == '/') return false;
  if (path.find('\\') != std::string::npos || path.find('\0') != std::string::npos) return false;
  return HasOnlyPlainParts(path);
}

bool HasOnlyPlainParts(const std::string& path) {
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

void ResourceLoader::SetRoot(std::string root) {
  root_ = std::move(root);
  textures_.clear();
  clips_.clear();
}

std::shared_ptr<Texture> ResourceLoader::LoadTexture(const std::string& resourcePath) {
  if (!IsSafeResourcePath(resourcePath)) return nullptr;
  if (auto it = textures_.find(resourcePath); it != textures_.end()) return it->second;
  std::shared_ptr<Texture> tex;
  for (const char* ext : {".svg", ".png"}) {
    std::string file = root_ + "/textures/" + resourcePath + ext;
    int fd = OpenRegularFile(file);
    if (fd < 0) continue;
    int w = 0, h = 0;
    std::string why;
    // An SVG is looked at whole (what drawing it costs); of a PNG the header says it all.
    std::string bytes;
    if (ext[1] == 's') {
      struct stat st {};
      const bool sized = ::fstat(fd, &st) == 0;
      if (sized && uint64_t(st.st_size) > kMaxPictureBytes)
        why = "is larger than " + std::to_string(kMaxPictureBytes) + " bytes";
      else  // the buffer as large as the file: a bound's worth of zeroed memory costs milliseconds
        bytes = Head(fd, sized ? static_cast<size_t>(st.st_size) : kMaxPictureBytes);
    } else {
      bytes = Head(fd, 4096);
    }
    ::close(fd);
    bool picture = why.empty() && ProbePicture(bytes, w, h, &why);
    if (picture) {
      tex = std::make_shared<Texture>(Texture{LastComponent(resourcePath), resourcePath, file, w, h});
      break;
    }
    // Too big to draw is said; anything else not a picture is as a missing one.
    if (why.find("more than") != std::string::npos || why.find("larger than") != std::string::npos)
      Log::Warning("Picture '" + OneLine(file) + "' " + why + "; it is not drawn.");
  }
  textures_[resourcePath] = tex;
  return tex;
}

std::shared_ptr<SoundClip> ResourceLoader::LoadClip(const std::string& resourcePath) {
  if (!IsSafeResourcePath(resourcePath)) return nullptr;
  if (auto it = clips_.find(resourcePath); it != clips_.end()) return it->second;
  std::shared_ptr<SoundClip> clip;
  std::vector<std::string> folders;
  if (!languageFolder_.empty()) folders.push_back(root_ + "/audio/" + languageFolder_ + "/");
  folders.push_back(root_ + "/audio/");
  bool refused = false;
  for (const std::string& folder : folders) {
    for (const char* ext : {".ogg", ".wav"}) {
      std::string file = folder + resourcePath + ext;
      int fd = OpenRegularFile(file);
      if (fd < 0) continue;
      // Held whole in memory by the mixer: a huge (or sparse) file is not a clip of this game.
      struct stat st {};
      if (::fstat(fd, &st) == 0 && uint64_t(st.st_size) > kMaxClipBytes) {
        ::close(fd);
        Log::Warning("Sound '" + OneLine(file) + "' is larger than " + std::to_string(kMaxClipBytes) + " bytes; it is not played.");
        refused = true;
        break;
      }
      clip = std::make_shared<SoundClip>(SoundClip{LastComponent(resourcePath), resourcePath, file, WavSecondsOfOpenFile(fd)});
      ::close(fd);
      break;
    }
    if (clip || refused) break;
  }
  clips_[resourcePath] = clip;
  return clip;
}

}  // namespace eng
