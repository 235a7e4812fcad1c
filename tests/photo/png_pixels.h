// Reads the pixels of the PNG files the game writes (8-bit RGB or RGBA, not interlaced), so
// tests can compare a photo with a screenshot.
#pragma once
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace testing_support {

// Decodes a PNG into RGBA bytes in memory, or reads just its size, with zlib doing the inflating.
// The reader walks the chunks, joins the compressed data, undoes the row filters and fills in the
// size last. An early return therefore leaves the width at 0, which is what ok() tests.
struct Pixels {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // 4 bytes a pixel, rows top to bottom
  bool ok() const { return width > 0; }
  // The caller keeps x and y inside the picture. At width 1920, pixel (2, 1) starts at byte (1920
  // + 2) * 4 = 7688.
  const uint8_t* at(int x, int y) const { return &rgba[(size_t(y) * width + x) * 4]; }
};

// Most significant byte first: 0, 0, 7, 128 gives 7 * 256 + 128 = 1920.
inline uint32_t Be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// Only the size, from the header: {0, 0} when the file is no PNG.
inline std::pair<int, int> PngSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  uint8_t head[24] = {};
  in.read(reinterpret_cast<char*>(head), sizeof head);
  // A file shorter than 24 bytes fails the read and ends here too.
  if (!in || head[0] != 0x89 || head[1] != 'P' || head[12] != 'I' || head[15] != 'R') return {0, 0};
  return {int(Be32(head + 16)), int(Be32(head + 20))};
}

inline Pixels ReadPng(const std::string& path) {
  Pixels out;
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> f((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // 33 bytes are the 8-byte signature and the whole 25-byte IHDR chunk.
  if (f.size() < 33 || f[1] != 'P') return out;
  int w = 0, h = 0, channels = 0;
  std::vector<uint8_t> packed;
  // Each chunk has 12 bytes besides its data: length, type and checksum. The checksum is skipped,
  // not verified.
  for (size_t at = 8; at + 12 <= f.size();) {
    uint32_t len = Be32(&f[at]);
    std::string type(reinterpret_cast<const char*>(&f[at + 4]), 4);
    const uint8_t* data = &f[at + 8];
    if (at + 12 + len > f.size()) return out;
    if (type == "IHDR") {
      w = int(Be32(data));
      h = int(Be32(data + 4));
      if (data[8] != 8 || data[12] != 0) return out;  // 8 bits, not interlaced
      channels = data[9] == 6 ? 4 : data[9] == 2 ? 3 : 0;
      if (!channels) return out;
    } else if (type == "IDAT") {
      // The IDAT chunks together form one zlib stream, so they are joined before inflating.
      packed.insert(packed.end(), data, data + len);
    }
    at += 12 + len;
  }
  size_t stride = size_t(w) * channels;
  // Each row is preceded by one byte naming its filter.
  std::vector<uint8_t> raw((stride + 1) * h);
  uLongf rawLen = raw.size();
  if (w <= 0 || uncompress(raw.data(), &rawLen, packed.data(), packed.size()) != Z_OK || rawLen != raw.size()) return out;
  // The row above the first one counts as zeros.
  std::vector<uint8_t> prev(stride, 0), row(stride);
  out.rgba.resize(size_t(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    const uint8_t* src = &raw[y * (stride + 1)];
    uint8_t filter = src[0];
    for (size_t i = 0; i < stride; ++i) {
      // Left, above and upper-left bytes of the same channel; those left of the first pixel are 0.
      int a = i >= size_t(channels) ? row[i - channels] : 0, b = prev[i], c = i >= size_t(channels) ? prev[i - channels] : 0;
      int x = src[1 + i], p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
      // Filter 4 picks the neighbour nearest to p. With a = 10, b = 20, c = 12, p is 18 and the
      // distances are 8, 2 and 6, so b is taken.
      int pred = filter == 1 ? a : filter == 2 ? b : filter == 3 ? (a + b) / 2
                 : filter == 4 ? (pa <= pb && pa <= pc ? a : pb <= pc ? b : c) : 0;
      // The sum wraps at 256: 250 + 10 is stored as 4.
      row[i] = uint8_t(x + pred);
    }
    for (int x = 0; x < w; ++x)
      for (int k = 0; k < 4; ++k)
        out.rgba[(size_t(y) * w + x) * 4 + k] = k < channels ? row[size_t(x) * channels + k] : 255;
    prev = row;
  }
  out.width = w;
  out.height = h;
  return out;
}

}  // namespace testing_support
