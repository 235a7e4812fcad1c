// The game in a browser: one game session on the web front end, a frame of the shared run
// loop per animation frame of the page (or per call of the browser tests, which step it on a
// fixed clock).
#include <emscripten.h>
#include <emscripten/html5.h>

#include <optional>

#include "app/game_session.h"
#include "platform/web/web_frontend.h"

// clang-format off
EM_JS(int, js_stepped, (), { return Frontend.stepped ? 1 : 0; });
EM_JS(int, js_seed, (), { return Frontend.seed; });
EM_JS(int, js_reduced_motion, (), { return matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0; });
EM_JS(void, js_game_over, (int status), { Frontend.gameOver(status); });
// clang-format on

namespace {

eng::web::WebFrontend* frontend = nullptr;
GameSession* session = nullptr;
bool over = false;

bool RunFrame() {
  if (over) return false;
  bool more = session->runner().RunFrame();
  frontend->AdvanceFixedClock();
  if (!more) {
    over = true;
    js_game_over(session->Finish());
  }
  return more;
}

// The page's animation frames come at the display's rate; the run loop's pacing (30 frames a
// second when nobody has touched the game for a while) skips those that come too early.
EM_BOOL OnAnimationFrame(double, void*) {
  if (session->runner().SecondsToNextFrame() > 0.004) return EM_TRUE;
  return RunFrame() ? EM_TRUE : EM_FALSE;
}

}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void web_pointer(int type, int id, float x, float y) {
  frontend->OnPointer(static_cast<eng::PointerEvent::Type>(type), id, x, y);
}
EMSCRIPTEN_KEEPALIVE void web_mouse_at(float x, float y) { frontend->OnMouseAt(x, y); }
EMSCRIPTEN_KEEPALIVE void web_back() { frontend->OnBack(); }
// One-switch play's keys: 1 chooses (Space, Enter), 2 steps on (Tab).
EMSCRIPTEN_KEEPALIVE void web_key(int which) { frontend->OnKey(which); }
// One frame for the browser tests; `draw`: whether it is drawn. 0 once the game has ended.
EMSCRIPTEN_KEEPALIVE int web_frame(int draw) {
  frontend->SetVisible(draw != 0);
  return RunFrame() ? 1 : 0;
}
}

int main() {
  bool stepped = js_stepped() != 0;
  frontend = new eng::web::WebFrontend(stepped);
  Options options;
  if (int seed = js_seed(); seed >= 0) options.seed = static_cast<uint32_t>(seed);
  options.reducedMotion = js_reduced_motion() != 0;
  GameFolders folders{eng::web::WebFrontend::kAssets, eng::web::WebFrontend::kScenes, frontend->SettingsPath()};
  session = new GameSession(options, folders);
  session->LoadScene();
  if (!session->Attach(*frontend, std::nullopt)) {
    over = true;
    js_game_over(session->Finish());
    return 0;
  }
  if (!stepped) emscripten_request_animation_frame_loop(OnAnimationFrame, nullptr);
  return 0;
}
