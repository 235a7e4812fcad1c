// Compares two pictures pixel by pixel: exit 0 when every pixel is the same, 1 (with the number
// of differing pixels and the box around them) when not, 2 when either cannot be read.
// Usage: same_pixels A.png B.png
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: same_pixels A.png B.png\n");
    return 2;
  }
  SDL_Surface* in[2] = {IMG_Load(argv[1]), IMG_Load(argv[2])};
  SDL_Surface* s[2] = {nullptr, nullptr};
  for (int i = 0; i < 2; ++i) {
    if (!in[i]) {
      std::fprintf(stderr, "cannot read %s: %s\n", argv[1 + i], IMG_GetError());
      return 2;
    }
    s[i] = SDL_ConvertSurfaceFormat(in[i], SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(in[i]);
    if (!s[i]) return 2;
  }
  if (s[0]->w != s[1]->w || s[0]->h != s[1]->h) {
    std::printf("sizes differ: %dx%d and %dx%d\n", s[0]->w, s[0]->h, s[1]->w, s[1]->h);
    return 1;
  }
  long differing = 0;
  int x0 = s[0]->w, y0 = s[0]->h, x1 = -1, y1 = -1;
  for (int y = 0; y < s[0]->h; ++y) {
    auto* a = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s[0]->pixels) + y * s[0]->pitch);
    auto* b = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s[1]->pixels) + y * s[1]->pitch);
    for (int x = 0; x < s[0]->w; ++x)
      if (a[x] != b[x]) {
        ++differing;
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
  }
  SDL_FreeSurface(s[0]);
  SDL_FreeSurface(s[1]);
  if (differing == 0) return 0;
  std::printf("%ld pixels differ, within x %d..%d, y %d..%d\n", differing, x0, x1, y0, y1);
  return 1;
}
