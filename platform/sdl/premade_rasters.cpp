#include "platform/sdl/premade_rasters.h"

#include <zstd.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/file_read.h"

namespace eng::sdl {

bool PremadeRasters::Open(const std::string& folder) {
  byHash_.clear();
  folder_ = folder;
  std::ifstream in(folder + "/index.txt");
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string hash;
    Raster r;
    int opaque = 0;
    if (!(fields >> hash >> r.width >> r.height >> opaque >> r.file) || hash.size() != 16 || r.width < 1 ||
        r.height < 1 || r.file.find('/') != std::string::npos ||
        hash.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
      byHash_.clear();  // a damaged index serves nothing rather than the wrong pictures
      return false;
    }
    r.opaque = opaque != 0;
    byHash_[std::stoull(hash, nullptr, 16)].push_back(std::move(r));
  }
  return !byHash_.empty();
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
  pixels.resize(size_t(raster.width) * size_t(raster.height));
  return LoadInto(raster, pixels.data(), raster.width * 4);
}

bool PremadeRasters::LoadInto(const Raster& raster, void* rows, int pitch) const {
  const size_t rowBytes = 4ull * size_t(raster.width), bytes = rowBytes * size_t(raster.height);
  if (pitch < 0 || size_t(pitch) < rowBytes) return false;
  // A packed raster is never larger than zstd's bound for its pixels: a bigger file (or a FIFO,
  // a folder) is not one.
  FileRead f = ReadRegularFile(folder_ + "/" + raster.file, ZSTD_compressBound(bytes));
  if (!f.ok || ZSTD_getFrameContentSize(f.bytes.data(), f.bytes.size()) != bytes) return false;
  auto unpack = [&](void* into) {
    size_t got = ZSTD_decompress(into, bytes, f.bytes.data(), f.bytes.size());
    return !ZSTD_isError(got) && got == bytes;
  };
  if (size_t(pitch) == rowBytes) return unpack(rows);
  // Rows apart (not so for 32-bit pixels in SDL): through a buffer.
  std::vector<uint8_t> packedRows(bytes);
  if (!unpack(packedRows.data())) return false;
  for (int y = 0; y < raster.height; ++y)
    std::memcpy(static_cast<uint8_t*>(rows) + size_t(y) * size_t(pitch), packedRows.data() + size_t(y) * rowBytes, rowBytes);
  return true;
}

}  // namespace eng::sdl
