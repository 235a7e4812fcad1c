// Counts flashes in a run of frames: the mean relative luminance of each picture (sRGB, as
// WCAG reckons it), and a flash is a pair of opposing changes of 0.1 or more whose darker side
// is below 0.8. Exit 0 when no second (FPS frames) holds more than three flashes, 1 (naming the
// worst second) when one does, 2 when a picture cannot be read.
// Usage: flash_count FPS FRAME.png...
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
double Linear(Uint8 c) {
  double v = c / 255.0;
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

bool MeanLuminance(const char* path, double& out) {
  SDL_Surface* in = IMG_Load(path);
  if (!in) return false;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(in, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(in);
  if (!s) return false;
  double sum = 0;
  for (int y = 0; y < s->h; ++y) {
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < s->w; ++x, p += 4) sum += 0.2126 * Linear(p[0]) + 0.7152 * Linear(p[1]) + 0.0722 * Linear(p[2]);
  }
  out = sum / (double(s->w) * s->h);
  SDL_FreeSurface(s);
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: flash_count FPS FRAME.png...\n");
    return 2;
  }
  const int fps = std::atoi(argv[1]);
  std::vector<double> luma;
  for (int i = 2; i < argc; ++i) {
    double l = 0;
    if (!MeanLuminance(argv[i], l)) {
      std::fprintf(stderr, "cannot read %s: %s\n", argv[i], IMG_GetError());
      return 2;
    }
    luma.push_back(l);
  }
  // The frames where the luminance turned by 0.1 or more since the last turn (with hysteresis).
  std::vector<size_t> turns;
  double low = luma.empty() ? 0 : luma[0], high = low;
  int going = 0;  // +1 up, -1 down, 0 not yet
  for (size_t i = 1; i < luma.size(); ++i) {
    double l = luma[i];
    if (going >= 0 && l > high) high = l;
    if (going <= 0 && l < low) low = l;
    if (going <= 0 && l - low >= 0.1 && low < 0.8) {
      turns.push_back(i);
      going = 1, high = l;
    } else if (going >= 0 && high - l >= 0.1 && l < 0.8) {
      turns.push_back(i);
      going = -1, low = l;
    }
  }
  // A flash is two opposing changes: count the changes inside each second.
  size_t worst = 0, worstAt = 0;
  for (size_t a = 0, b = 0; a < turns.size(); ++a) {
    while (b < turns.size() && turns[b] < turns[a] + size_t(fps)) ++b;
    if (b - a > worst) worst = b - a, worstAt = turns[a];
  }
  const size_t flashes = (worst + 1) / 2;
  std::printf("%zu frames, %zu changes of luminance, at most %zu flashes in a second (from frame %zu)\n", luma.size(),
              turns.size(), flashes, worstAt);
  return flashes > 3 ? 1 : 0;
}
