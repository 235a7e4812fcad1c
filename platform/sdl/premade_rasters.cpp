#include "platform/sdl/premade_rasters.h"

#include <zstd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>
#include <system_error>
#include <thread>

#include "platform/sdl/raster_cache.h"
#include "platform/sdl/shown_texels.h"
#include "platform/services/file_read.h"

namespace eng::sdl {
namespace {

constexpr size_t kMaxIndexBytes = 4u << 20;  // a line a raster: tens of thousands of rasters
constexpr int kMaxRasterSide = 16384;       // as the raster cache reads its files

// A band of a packed raster: a zstd frame holding `rows` whole rows from row `firstRow` on.
struct Band {
  const char* packed;
  size_t packedBytes;
  int firstRow, rows;
};

// The file's bands, in order, covering all `height` rows of `rowBytes` bytes each; false when
// the file is anything else (cut short, a frame of a part of a row, more or fewer rows).
bool SplitBands(const std::string& file, size_t rowBytes, int height, std::vector<Band>& bands) {
  bands.clear();
  size_t at = 0;
  int row = 0;
  while (at < file.size()) {
    const char* frame = file.data() + at;
    size_t left = file.size() - at;
    size_t packed = ZSTD_findFrameCompressedSize(frame, left);
    unsigned long long content = ZSTD_getFrameContentSize(frame, left);
    if (ZSTD_isError(packed) || content == ZSTD_CONTENTSIZE_UNKNOWN || content == ZSTD_CONTENTSIZE_ERROR ||
        content == 0 || content % rowBytes != 0 || content / rowBytes > size_t(height - row))
      return false;
    int rows = int(content / rowBytes);
    bands.push_back({frame, packed, row, rows});
    row += rows;
    at += packed;
  }
  return row == height;
}

bool UnpackBand(const Band& band, size_t rowBytes, void* rows, int pitch) {
  const size_t bytes = rowBytes * size_t(band.rows);
  uint8_t* first = static_cast<uint8_t*>(rows) + size_t(band.firstRow) * size_t(pitch);
  if (size_t(pitch) == rowBytes) {
    size_t got = ZSTD_decompress(first, bytes, band.packed, band.packedBytes);
    return !ZSTD_isError(got) && got == bytes;
  }
  // Rows apart (not so for 32-bit pixels in SDL): through a buffer.
  std::vector<uint8_t> packedRows(bytes);
  size_t got = ZSTD_decompress(packedRows.data(), bytes, band.packed, band.packedBytes);
  if (ZSTD_isError(got) || got != bytes) return false;
  for (int y = 0; y < band.rows; ++y)
    std::memcpy(first + size_t(y) * size_t(pitch), packedRows.data() + size_t(y) * rowBytes, rowBytes);
  return true;
}

// The most a packed raster of these rows may take: zstd's bound for each row in a band of its
// own. A bigger file (or a FIFO, a folder) is not one.
size_t MaxPackedBytes(size_t rowBytes, int height) { return size_t(height) * ZSTD_compressBound(rowBytes); }

// Reads the raster's file into `bytes` and splits it into its bands, for rows `pitch` bytes
// apart; false when the pitch cannot hold a row or the file is missing, too big or damaged.
bool ReadBands(const std::string& folder, const PremadeRasters::Raster& raster, int pitch, std::string& bytes,
               std::vector<Band>& bands) {
  const size_t rowBytes = 4ull * size_t(raster.kept.w);
  if (pitch < 0 || size_t(pitch) < rowBytes) return false;
  FileRead f = ReadRegularFile(folder + "/" + raster.file, MaxPackedBytes(rowBytes, raster.kept.h));
  if (!f.ok) return false;
  bytes = std::move(f.bytes);
  return SplitBands(bytes, rowBytes, raster.kept.h, bands);
}

// The box of the whole raster's texels that show, from its kept rows.
SDL_Rect ShownOf(const PremadeRasters::Raster& raster, const void* rows, int pitch) {
  SDL_Rect s = ShownTexels(rows, raster.kept.w, raster.kept.h, pitch);
  if (s.w > 0) s.x += raster.kept.x, s.y += raster.kept.y;
  return s;
}

}  // namespace

bool PremadeRasters::Open(const std::string& folder) {
  byHash_.clear();
  folder_ = folder;
  // Read as every file the game reads: a FIFO, a link to /dev/zero or a huge file is refused.
  FileRead index = ReadRegularFile(folder + "/index.txt", kMaxIndexBytes);
  return index.ok && OpenIndex(folder, index.bytes);
}

bool PremadeRasters::OpenIndex(const std::string& folder, const std::string& indexText) {
  byHash_.clear();
  folder_ = folder;
  std::istringstream in(indexText);
  auto isHex = [](const std::string& s) {
    return s.size() == 16 && s.find_first_not_of("0123456789abcdef") == std::string::npos;
  };
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string hash, opaque, checksum, rest;
    Raster r;
    SDL_Rect& k = r.kept;
    bool ok = static_cast<bool>(fields >> hash >> r.width >> r.height >> opaque >> r.file >> checksum >> k.x >> k.y >>
                                k.w >> k.h) &&
              !(fields >> rest) && isHex(hash) && isHex(checksum) && r.width >= 1 && r.height >= 1 &&
              r.width <= kMaxRasterSide && r.height <= kMaxRasterSide && (opaque == "0" || opaque == "1") &&
              k.x >= 0 && k.y >= 0 && k.w >= 1 && k.h >= 1 && k.w <= r.width - k.x && k.h <= r.height - k.y;
    if (ok) {
      // The file is named by the raster cache's key it was made under: this picture at a size.
      int keyW = 0, keyH = 0, end = 0;
      ok = r.file.size() > 4 && r.file.compare(r.file.size() - 4, 4, ".zst") == 0 && r.file.rfind(hash + "-", 0) == 0 &&
           std::sscanf(r.file.c_str() + 17, "%5dx%5d.zst%n", &keyW, &keyH, &end) == 2 && size_t(end) == r.file.size() - 17 &&
           keyW >= 1 && keyH >= 1;
      if (ok) r.key = r.file.substr(0, r.file.size() - 4);
    }
    if (!ok) {
      byHash_.clear();  // a damaged index serves nothing rather than the wrong pictures
      return false;
    }
    r.opaque = opaque == "1";
    r.checksum = std::stoull(checksum, nullptr, 16);
    byHash_[std::stoull(hash, nullptr, 16)].push_back(std::move(r));
  }
  return !byHash_.empty();
}

bool PremadeRasters::Matches(const Raster& raster, const void* rows, int pitch) {
  // An opaque raster keeps all of itself: every texel shows.
  const bool whole = raster.kept.w == raster.width && raster.kept.h == raster.height;
  return RowsChecksum(raster.key, rows, raster.kept.w, raster.kept.h, pitch) == raster.checksum &&
         (whole ? RowsOpaque(rows, raster.kept.w, raster.kept.h, pitch) == raster.opaque : !raster.opaque);
}

const PremadeRasters::Raster* PremadeRasters::Find(uint64_t hash, int wantW, int wantH, float shrink,
                                                   float grow) const {
  auto it = byHash_.find(hash);
  if (it == byHash_.end()) return nullptr;
  const Raster* best = nullptr;
  float bestDistance = 0;
  for (const Raster& r : it->second) {
    // As the run-time rasters: against the larger of the two ratios.
    float ratio = std::max(float(wantW) / float(r.width), float(wantH) / float(r.height));
    if (ratio > grow || ratio < shrink) continue;
    float distance = std::fabs(std::log(ratio));
    if (!best || distance < bestDistance) best = &r, bestDistance = distance;
  }
  return best;
}

bool PremadeRasters::Load(const Raster& raster, std::vector<uint32_t>& pixels) const {
  pixels.resize(size_t(raster.kept.w) * size_t(raster.kept.h));
  return LoadInto(raster, pixels.data(), raster.kept.w * 4);
}

bool PremadeRasters::LoadInto(const Raster& raster, void* rows, int pitch) const {
  FileRead f = ReadRegularFile(folder_ + "/" + raster.file, MaxPackedBytes(4ull * size_t(raster.kept.w), raster.kept.h));
  return f.ok && UnpackFile(raster, f.bytes, rows, pitch);
}

bool PremadeRasters::UnpackFile(const Raster& raster, const std::string& bytes, void* rows, int pitch) {
  const size_t rowBytes = 4ull * size_t(raster.kept.w);
  std::vector<Band> bands;
  if (raster.kept.w < 1 || raster.kept.h < 1 || pitch < 0 || size_t(pitch) < rowBytes ||
      bytes.size() > MaxPackedBytes(rowBytes, raster.kept.h) || !SplitBands(bytes, rowBytes, raster.kept.h, bands))
    return false;
  for (const Band& b : bands)
    if (!UnpackBand(b, rowBytes, rows, pitch)) return false;
  return Matches(raster, rows, pitch);
}

SDL_Rect PremadeRasters::Shown(const Raster& raster, const void* rows, int pitch) { return ShownOf(raster, rows, pitch); }

void PremadeRasters::LoadAllInto(std::vector<Unpack>& jobs, unsigned threads) const {
  // The files are read here (small, and most likely in the page cache); the bands of all of
  // them unpack on the threads, biggest raster first. The last band of a raster to finish
  // also finds what of it shows.
  struct Whole {
    Unpack* job;
    std::string bytes;
    std::vector<Band> bands;
    std::atomic<int> left{0};
    std::atomic<bool> failed{false};
  };
  std::vector<std::unique_ptr<Whole>> wholes;
  struct Task {
    Whole* whole;
    size_t band;
  };
  std::vector<Task> tasks;
  for (Unpack& job : jobs) {
    job.ok = false;
    job.shown = {0, 0, -1, -1};
    if (!job.raster || !job.rows) continue;
    auto w = std::make_unique<Whole>();
    w->job = &job;
    if (!ReadBands(folder_, *job.raster, job.pitch, w->bytes, w->bands)) continue;
    w->left = int(w->bands.size());
    wholes.push_back(std::move(w));
  }
  std::stable_sort(wholes.begin(), wholes.end(), [](const auto& a, const auto& b) {
    return a->job->raster->kept.w * a->job->raster->kept.h > b->job->raster->kept.w * b->job->raster->kept.h;
  });
  for (auto& w : wholes)
    for (size_t b = 0; b < w->bands.size(); ++b) tasks.push_back({w.get(), b});

  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next.fetch_add(1)) < tasks.size();) {
      Whole& w = *tasks[i].whole;
      Unpack& job = *w.job;
      const size_t rowBytes = 4ull * size_t(job.raster->kept.w);
      if (!UnpackBand(w.bands[tasks[i].band], rowBytes, job.rows, job.pitch)) w.failed = true;
      if (w.left.fetch_sub(1) != 1 || w.failed) continue;
      if (!Matches(*job.raster, job.rows, job.pitch)) continue;
      job.shown = ShownOf(*job.raster, job.rows, job.pitch);
      job.ok = true;
    }
  };
  unsigned n = std::clamp<unsigned>(threads, 1, 16);
  n = std::min<unsigned>(n, unsigned(std::max<size_t>(tasks.size(), 1)));
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < n; ++t) {
    try {
      pool.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // fewer threads: this one does the rest
    }
  }
  work();
  for (auto& t : pool) t.join();
}

}  // namespace eng::sdl
