#include "platform/resources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/clip_length.h"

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
      if (stop == v.c_str() || d <= 0 || d > 16384) return false;
      out = static_cast<int>(d + 0.5);
      return true;
    }
    at = q;
  }
  return false;
}
// The pixel size of an open SVG or PNG file (read from its start); false when it is not such
// a picture.
bool ProbeOpenPicture(int fd, int& width, int& height) {
  char head[4096] = {};
  size_t n = 0;
  while (n < sizeof head - 1) {
    ssize_t got = ::read(fd, head + n, sizeof head - 1 - n);
    if (got <= 0) break;
    n += static_cast<size_t>(got);
  }
  static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (n >= 24 && std::memcmp(head, kPng, 8) == 0 && std::memcmp(head + 12, "IHDR", 4) == 0) {
    auto be32 = [&](int o) {
      auto* u = reinterpret_cast<unsigned char*>(head + o);
      return (uint32_t(u[0]) << 24) | (uint32_t(u[1]) << 16) | (uint32_t(u[2]) << 8) | uint32_t(u[3]);
    };
    uint32_t w = be32(16), h = be32(20);
    if (w == 0 || h == 0 || w > 16384 || h > 16384) return false;
    width = int(w);
    height = int(h);
    return true;
  }
  std::string text(head, static_cast<size_t>(n));
  size_t svg = text.find("<svg");
  if (svg == std::string::npos) return false;
  size_t close = text.find('>', svg);
  if (close == std::string::npos) return false;
  std::string tag = text.substr(svg, close - svg);
  for (char& ch : tag)
    if (ch == '\n' || ch == '\t' || ch == '\r') ch = ' ';
  return NumberAttribute(tag, "width", width) && NumberAttribute(tag, "height", height);
}
}  // namespace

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
    bool picture = ProbeOpenPicture(fd, w, h);
    ::close(fd);
    if (picture) {
      tex = std::make_shared<Texture>(Texture{LastComponent(resourcePath), resourcePath, file, w, h});
      break;
    }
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
  for (const std::string& folder : folders) {
    for (const char* ext : {".ogg", ".wav"}) {
      std::string file = folder + resourcePath + ext;
      int fd = OpenRegularFile(file);
      if (fd < 0) continue;
      clip = std::make_shared<SoundClip>(SoundClip{LastComponent(resourcePath), resourcePath, file, WavSecondsOfOpenFile(fd)});
      ::close(fd);
      break;
    }
    if (clip) break;
  }
  clips_[resourcePath] = clip;
  return clip;
}

}  // namespace eng
