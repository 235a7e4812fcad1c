// Whether a panel's words stay on its board in a screenshot: counts the pixels of the labels'
// colours inside and outside the board (a rectangle of the 1920 x 1080 layout, fitted whole into
// the picture as the game fits it). A text that runs off its board puts its colour outside;
// compared with the same panel in English, whose words are known to fit, more than a few
// pixels more fails.
// Usage: text_in_board SHOT.png ENGLISH.png HALF_WIDTH HALF_HEIGHT
// Exit 0: inside; 1: text outside the board (or none on it); 2: a picture cannot be read.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {
struct Count {
  long inside = 0, outside = 0;
};

// The labels' colours: the words (#7a3b69) and the gate's task (#d9539b), anti-aliased edges aside.
bool TextColour(Uint8 r, Uint8 g, Uint8 b) {
  auto near = [&](int R, int G, int B) { return std::abs(r - R) + std::abs(g - G) + std::abs(b - B) < 40; };
  return near(0x7a, 0x3b, 0x69) || near(0xd9, 0x53, 0x9b);
}

bool CountOf(const char* path, float halfW, float halfH, Count& c) {
  SDL_Surface* in = IMG_Load(path);
  if (!in) {
    std::fprintf(stderr, "cannot read %s: %s\n", path, IMG_GetError());
    return false;
  }
  SDL_Surface* s = SDL_ConvertSurfaceFormat(in, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(in);
  if (!s) return false;
  const float scale = std::min(s->w / 1920.0f, s->h / 1080.0f);
  const float cx = s->w / 2.0f, cy = s->h / 2.0f;
  const float x0 = cx - halfW * scale, x1 = cx + halfW * scale, y0 = cy - halfH * scale, y1 = cy + halfH * scale;
  for (int y = 0; y < s->h; ++y) {
    const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      Uint32 p = row[x];
      if (!TextColour((p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff)) continue;
      (x >= x0 && x < x1 && y >= y0 && y < y1 ? c.inside : c.outside)++;
    }
  }
  SDL_FreeSurface(s);
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: text_in_board SHOT.png ENGLISH.png HALF_WIDTH HALF_HEIGHT\n");
    return 2;
  }
  const float halfW = std::strtof(argv[3], nullptr), halfH = std::strtof(argv[4], nullptr);
  Count shot, english;
  if (!CountOf(argv[1], halfW, halfH, shot) || !CountOf(argv[2], halfW, halfH, english)) return 2;
  std::printf("%s: %ld text pixels on the board, %ld off it (English: %ld, %ld)\n", argv[1], shot.inside, shot.outside,
              english.inside, english.outside);
  if (shot.inside < english.inside / 4) {
    std::printf("FAIL: hardly any text on the board\n");
    return 1;
  }
  if (shot.outside > english.outside + 50) {
    std::printf("FAIL: text runs off the board\n");
    return 1;
  }
  return 0;
}
