/*
 * Picks the SDL renderer for a window, then shows what was drawn through it. OpenWindowOutput
 * tries candidates in order, and the first that can be created wins: software where it is asked
 * for or no render node exists, then the accelerated one, then software as the last resort. The
 * `software` flag it sets decides in Present between a whole-frame present and copying single
 * rectangles, so flag and renderer must change together.
 */
#include "platform/window/window_output.h"

#include <cstring>
#include <filesystem>

namespace eng::sdl {
namespace {

// Mesa's and others' CPU rasterisers, by the names their GL_RENDERER strings carry.
bool IsSoftwareGl(const char* name) {
  if (!name) return false;
  for (const char* s : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SwiftShader"})
    if (std::strstr(name, s)) return true;
  return false;
}

// Linux without a render node has no GPU driver: GL would be Mesa's software one.
bool HasRenderNode() {
#if defined(__linux__)
  // With the error code a missing /dev/dri gives an empty loop instead of an exception, so the
  // answer is false.
  std::error_code ec;
  for (auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
    if (e.path().filename().string().rfind("renderD", 0) == 0) return true;
  return false;
#else
  return true;
#endif
}

SDL_Renderer* Software(SDL_Window* window) {
  // Straight into the window's framebuffer, not through a GL texture.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

WindowOutput OpenWindowOutput(SDL_Window* window) {
  WindowOutput out;
  const char* forced = SDL_getenv("PRINCESS_SPA_RENDERER");
  std::string wish = forced ? forced : "";
  // Unset and unknown values both mean automatic choice; "gl" skips the render node test as well
  // as the driver name test below.
  if (wish == "software" || (wish != "gl" && !HasRenderNode())) {
    out.renderer = Software(window);
    out.software = true;
    out.why = wish == "software" ? "Renderer: software (PRINCESS_SPA_RENDERER=software)"
                                 : "Renderer: software (no GPU render node)";
    if (out.renderer) return out;
  }
  out.software = false;
  out.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (out.renderer) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(out.renderer, &info);
    std::string name = info.name ? info.name : "?";
    const char* gl = nullptr;
    if (name.rfind("opengl", 0) == 0) {
      using GetString = const unsigned char* (*)(unsigned);
      constexpr unsigned kGlRenderer = 0x1F01;
      if (auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
        gl = reinterpret_cast<const char*>(get(kGlRenderer));
    }
    // Copied now because the text belongs to the GL driver, and the message below is built after
    // its renderer is destroyed.
    std::string glName = gl ? gl : "";
    if (wish != "gl" && IsSoftwareGl(gl)) {
      // SDL allows one renderer per window, so the old one must go before the software one is
      // created.
      SDL_DestroyRenderer(out.renderer);
      out.renderer = Software(window);
      out.software = true;
      out.why = "Renderer: software (the GL driver is " + glName + ", a CPU rasteriser)";
      if (out.renderer) return out;
      // No software renderer either: a slow GL picture is better than none, and `why` is rewritten
      // below to match.
      out.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
      out.software = false;
    }
    out.why = "Renderer: " + name + (glName.empty() ? "" : " (" + glName + ")") +
              (wish == "gl" ? " (PRINCESS_SPA_RENDERER=gl)" : "");
    if (out.renderer) return out;
  }
  out.renderer = Software(window);
  out.software = true;
  out.why = "Renderer: software (no GPU renderer)";
  return out;
}

void Present(SDL_Window* window, const WindowOutput& output, const std::vector<ui::PixelRect>& drawn) {
  if (drawn.empty()) return;
  if (!output.software) {
    SDL_RenderPresent(output.renderer);
    return;
  }
  // The software renderer drew into the window's surface: send only the changed rectangles.
  SDL_RenderFlush(output.renderer);
  std::vector<SDL_Rect> rects;
  rects.reserve(drawn.size());
  for (auto& r : drawn) rects.push_back({r.x, r.y, r.w, r.h});
  // The flush has to come first: SDL batches drawing, and pixels still queued would be missing
  // from the copied rectangles. A nonzero result means the copy failed, so the whole frame is
  // presented instead.
  if (SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size())) != 0)
    SDL_RenderPresent(output.renderer);
}

}  // namespace eng::sdl
