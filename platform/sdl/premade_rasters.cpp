#include "platform/sdl/premade_rasters.h"

#include <zstd.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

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
  std::ifstream in(folder_ + "/" + raster.file, std::ios::binary);
  if (!in) return false;
  std::string packed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t bytes = 4ull * raster.width * raster.height;
  if (ZSTD_getFrameContentSize(packed.data(), packed.size()) != bytes) return false;
  pixels.resize(bytes / 4);
  size_t got = ZSTD_decompress(pixels.data(), bytes, packed.data(), packed.size());
  return !ZSTD_isError(got) && got == bytes;
}

}  // namespace eng::sdl
