#include "platform/sdl/raster_cache.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/services/file_read.h"

namespace eng::sdl {
namespace {

constexpr char kMagic[4] = {'P', 'S', 'R', '2'};
constexpr uint32_t kFormatArgb8888 = 0x16362004;  // SDL_PIXELFORMAT_ARGB8888
constexpr uint32_t kOpaqueFlag = 1;
constexpr size_t kKeyBytes = 64;
// magic, width, height, flags, format, key length, key, checksum; then the rows.
constexpr size_t kChecksumAt = 4 + 5 * 4 + kKeyBytes;
constexpr size_t kHeaderBytes = kChecksumAt + 8;
// A temporary this old belongs to a writer that died; younger ones may still be written.
constexpr int64_t kStalePartNs = 600'000'000'000;

// A fast position-dependent 64-bit checksum (four lanes of multiply and rotate): any changed,
// moved or swapped byte changes it. Not a defence against someone forging files, which could
// as well write pixels of their choosing.
uint64_t Checksum(const uint8_t* p, size_t n, uint64_t seed) {
  constexpr uint64_t k1 = 0x9e3779b97f4a7c15ull, k2 = 0xc2b2ae3d27d4eb4full;
  auto round = [](uint64_t h, uint64_t w) {
    h += w * k2;
    h = (h << 31) | (h >> 33);
    return h * k1;
  };
  uint64_t lane[4] = {seed + k1 + k2, seed + k2, seed, seed - k1};
  size_t i = 0;
  for (; i + 32 <= n; i += 32)
    for (int l = 0; l < 4; ++l) {
      uint64_t w;
      std::memcpy(&w, p + i + 8 * l, 8);
      lane[l] = round(lane[l], w);
    }
  uint64_t h = n;
  for (int l = 0; l < 4; ++l) h = round(h ^ lane[l], uint64_t(l) + 1);
  for (; i < n; ++i) h = round(h, p[i]);
  h ^= h >> 33;
  h *= k2;
  return h ^ (h >> 29);
}

// Whether every pixel of ARGB8888 rows (as the bytes of native 32-bit words) has alpha 255.
bool AllOpaque(const uint8_t* p, size_t n) {
  uint64_t all = ~0ull;
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t w;
    std::memcpy(&w, p + i, 8);
    all &= w;
  }
  for (; i + 4 <= n; i += 4) {
    uint32_t w;
    std::memcpy(&w, p + i, 4);
    all &= (uint64_t(w) << 32) | w;
  }
  return (all & 0xff000000ff000000ull) == 0xff000000ff000000ull;
}

uint32_t U32(const std::string& b, size_t at) {
  uint32_t v;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}
void PutU32(std::string& b, size_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); }

// The size a key names: "<hash>-<w>x<h>".
bool SizeOfKey(const std::string& key, int& w, int& h) {
  auto dash = key.rfind('-');
  if (dash == std::string::npos) return false;
  int end = 0;
  return std::sscanf(key.c_str() + dash + 1, "%dx%d%n", &w, &h, &end) == 2 && size_t(end) == key.size() - dash - 1;
}

bool EndsWith(const char* s, const char* suffix) {
  size_t a = std::strlen(s), b = std::strlen(suffix);
  return a >= b && std::strcmp(s + a - b, suffix) == 0;
}

int64_t Nanos(const struct timespec& t) { return int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

}  // namespace

uint64_t RowsChecksum(const std::string& key, const void* rows, int w, int h, int pitch) {
  const uint8_t* p = static_cast<const uint8_t*>(rows);
  const size_t rowBytes = 4ull * size_t(w);
  uint64_t sum = Checksum(reinterpret_cast<const uint8_t*>(key.data()), key.size(), uint64_t(w) << 32 | uint32_t(h));
  for (int y = 0; y < h; ++y) {
    uint64_t row = Checksum(p + size_t(y) * size_t(pitch), rowBytes, sum + uint64_t(y));
    sum = Checksum(reinterpret_cast<const uint8_t*>(&row), 8, sum);
  }
  return sum;
}

bool RowsOpaque(const void* rows, int w, int h, int pitch) {
  const uint8_t* p = static_cast<const uint8_t*>(rows);
  for (int y = 0; y < h; ++y)
    if (!AllOpaque(p + size_t(y) * size_t(pitch), 4ull * size_t(w))) return false;
  return true;
}

const uint32_t* CachedRaster::pixels() const { return reinterpret_cast<const uint32_t*>(file.data() + kHeaderBytes); }

RasterCache::RasterCache(std::string folder, uint64_t capBytes) : folder_(std::move(folder)), cap_(capBytes) {
  if (folder_.empty()) return;
  if (const char* mib = std::getenv("PRINCESS_SPA_RASTER_CACHE_MIB")) {
    char* end = nullptr;
    const long n = std::strtol(mib, &end, 10);
    if (end != mib && *end == '\0' && n >= 1 && n <= 4096) cap_ = uint64_t(n) << 20;
  }
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  if (!std::filesystem::is_directory(folder_, ec)) folder_.clear();  // no folder: the game runs without a cache
}

uint64_t RasterCache::PictureHash(const std::string& pictureBytes) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : pictureBytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

std::string RasterCache::KeyFor(const std::string& pictureBytes, int w, int h) {
  char key[64];
  std::snprintf(key, sizeof key, "%016llx-%dx%d", static_cast<unsigned long long>(PictureHash(pictureBytes)), w, h);
  return key;
}

std::string RasterCache::Encode(const std::string& key, int w, int h, const void* pixels, int pitch, bool opaque) {
  std::string b(kHeaderBytes + 4ull * size_t(w) * size_t(h), '\0');
  std::memcpy(b.data(), kMagic, 4);
  PutU32(b, 4, uint32_t(w));
  PutU32(b, 8, uint32_t(h));
  PutU32(b, 12, opaque ? kOpaqueFlag : 0);
  PutU32(b, 16, kFormatArgb8888);
  PutU32(b, 20, uint32_t(std::min(key.size(), kKeyBytes)));
  std::memcpy(b.data() + 24, key.data(), std::min(key.size(), kKeyBytes));
  for (int y = 0; y < h; ++y)
    std::memcpy(b.data() + kHeaderBytes + 4ull * size_t(w) * size_t(y), static_cast<const uint8_t*>(pixels) + size_t(y) * size_t(pitch),
                4ull * size_t(w));
  auto* u = reinterpret_cast<const uint8_t*>(b.data());
  uint64_t sum = Checksum(u + kHeaderBytes, b.size() - kHeaderBytes, Checksum(u, kChecksumAt, 0));
  std::memcpy(b.data() + kChecksumAt, &sum, 8);
  return b;
}

std::optional<CachedRaster> RasterCache::Decode(std::string b, const std::string& key, int maxW, int maxH) {
  if (b.size() < kHeaderBytes || std::memcmp(b.data(), kMagic, 4) != 0) return std::nullopt;
  uint32_t w = U32(b, 4), h = U32(b, 8), flags = U32(b, 12), format = U32(b, 16), keyLength = U32(b, 20);
  if (w < 1 || h < 1 || w > uint32_t(std::max(maxW, 0)) || h > uint32_t(std::max(maxH, 0))) return std::nullopt;
  if ((flags & ~kOpaqueFlag) != 0 || format != kFormatArgb8888) return std::nullopt;
  // Made for this key: the same picture at the same size (a raster may be a pixel off it).
  int keyW = 0, keyH = 0;
  if (key.size() > kKeyBytes || keyLength != key.size() || b.compare(24, key.size(), key) != 0) return std::nullopt;
  for (size_t i = 24 + key.size(); i < kChecksumAt; ++i)
    if (b[i] != '\0') return std::nullopt;
  if (!SizeOfKey(key, keyW, keyH) || std::abs(int64_t(w) - keyW) > 1 || std::abs(int64_t(h) - keyH) > 1) return std::nullopt;
  if (b.size() != kHeaderBytes + 4ull * w * h) return std::nullopt;
  auto* u = reinterpret_cast<const uint8_t*>(b.data());
  uint64_t stored;
  std::memcpy(&stored, b.data() + kChecksumAt, 8);
  if (stored != Checksum(u + kHeaderBytes, b.size() - kHeaderBytes, Checksum(u, kChecksumAt, 0))) return std::nullopt;
  // The flag decides whether the picture is drawn without blending: it must tell the truth.
  if (((flags & kOpaqueFlag) != 0) != AllOpaque(u + kHeaderBytes, b.size() - kHeaderBytes)) return std::nullopt;
  CachedRaster r;
  r.width = int(w);
  r.height = int(h);
  r.opaque = (flags & kOpaqueFlag) != 0;
  r.file = std::move(b);
  return r;
}

bool RasterCache::Has(const std::string& key) const {
  struct stat st {};
  return enabled() && ::lstat(PathOf(key).c_str(), &st) == 0;
}

std::optional<CachedRaster> RasterCache::Read(const std::string& key, int maxW, int maxH) {
  if (!enabled() || maxW < 1 || maxH < 1) return std::nullopt;
  std::string path = PathOf(key);
  FileRead f = ReadRegularFile(path, kHeaderBytes + 4ull * size_t(maxW) * size_t(maxH), Links::Refuse);
  std::optional<CachedRaster> r;
  if (f.ok) r = Decode(std::move(f.bytes), key, maxW, maxH);
  if (!r) {
    // Whatever stands there is not a raster for this key: it goes (a link goes, not its target),
    // so that the raster made instead takes its place and nothing counts it.
    if (!f.missing && ::unlink(path.c_str()) == 0)
      std::erase_if(entries_, [&](const Entry& e) {
        if (e.name != key + ".raster") return false;
        used_ -= std::min(used_, e.bytes);
        return true;
      });
    return std::nullopt;
  }
  // The file's time is its last use, for evicting the least recently used.
  ::utimensat(AT_FDCWD, path.c_str(), nullptr, AT_SYMLINK_NOFOLLOW);
  struct timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  for (auto& e : entries_)
    if (e.name == key + ".raster") e.used = Nanos(now);
  return r;
}

void RasterCache::Scan() {
  scanned_ = true;
  entries_.clear();
  used_ = 0;
  DIR* d = ::opendir(folder_.c_str());
  if (!d) return;
  struct timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  while (dirent* e = ::readdir(d)) {
    bool raster = EndsWith(e->d_name, ".raster"), part = EndsWith(e->d_name, ".part");
    struct stat st {};
    if ((!raster && !part) || ::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(st.st_mode) || (part && Nanos(now) - Nanos(st.st_mtim) > kStalePartNs)) {
      ::unlinkat(::dirfd(d), e->d_name, 0);  // a link or a FIFO is never ours; old parts are left over
      continue;
    }
    // The space the file really takes: a sparse file counts for its blocks, not its length.
    uint64_t bytes = uint64_t(st.st_blocks) * 512;
    used_ += bytes;
    if (raster) entries_.push_back({e->d_name, bytes, Nanos(st.st_mtim)});
  }
  ::closedir(d);
}

void RasterCache::MakeRoom(uint64_t bytes) {
  if (!scanned_) Scan();
  std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.used < b.used; });
  size_t gone = 0;
  while (gone < entries_.size() && used_ + bytes > cap_) {
    ::unlink((folder_ + "/" + entries_[gone].name).c_str());
    used_ -= std::min(used_, entries_[gone].bytes);
    ++gone;
  }
  entries_.erase(entries_.begin(), entries_.begin() + long(gone));
}

bool RasterCache::Write(const std::string& key, int w, int h, const void* pixels, int pitch, bool opaque) {
  if (!enabled() || w < 1 || h < 1 || key.size() > kKeyBytes) return false;
  std::string data = Encode(key, w, h, pixels, pitch, opaque);
  if (data.size() > cap_) return false;
  std::string name = key + ".raster";
  if (!scanned_) Scan();
  std::erase_if(entries_, [&](const Entry& e) {  // replaced below
    if (e.name != name) return false;
    used_ -= std::min(used_, e.bytes);
    return true;
  });
  MakeRoom(data.size());
  // A name of this write's own, made only if nothing (file or planted link) has it yet.
  static std::atomic<unsigned> counter{0};
  std::string path = PathOf(key), temp;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 16; ++attempt) {
    temp = path + "." + std::to_string(::getpid()) + "." + std::to_string(counter++) + ".part";
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  bool ok = WriteAll(fd, data);
  struct stat st {};
  uint64_t bytes = ok && ::fstat(fd, &st) == 0 ? std::max<uint64_t>(uint64_t(st.st_blocks) * 512, data.size()) : data.size();
  ok = ::close(fd) == 0 && ok;
  if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  struct timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  entries_.push_back({name, bytes, Nanos(now)});
  used_ += bytes;
  return true;
}

uint64_t RasterCache::bytesUsed() {
  if (!scanned_) Scan();
  return used_;
}

std::string DefaultRasterCacheFolder() {
  // The XDG base directories: a relative XDG_CACHE_HOME is to be ignored.
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  std::string base;
  if (xdg && xdg[0] == '/') base = xdg;
  else if (const char* home = std::getenv("HOME"); home && home[0] == '/') base = std::string(home) + "/.cache";
  return base.empty() ? "" : base + "/princess-spa/rasters";
}

}  // namespace eng::sdl
