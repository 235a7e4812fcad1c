// The game in a browser: one game session on the web front end, a frame of the shared run
// loop per animation frame of the page (or per call of the browser tests, which step it on a
// fixed clock).
#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <optional>

#include "app/game_session.h"
#include "platform/web/web_frontend.h"

// clang-format off
EM_JS(int, js_stepped, (), { return Frontend.stepped ? 1 : 0; });
EM_JS(int, js_seed, (), { return Frontend.seed; });
EM_JS(int, js_reduced_motion, (), { return matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0; });
EM_JS(void, js_game_over, (int status), { Frontend.gameOver(status); });
// The language the page fetched the texts and voices of (from navigator.languages).
EM_JS(void, js_language, (char* out, int size), { stringToUTF8(Frontend.language, out, size); });
// clang-format on

namespace {

eng::web::WebFrontend* frontend = nullptr;
GameSession* session = nullptr;
bool over = false;
bool steppedPage = false;  // the browser tests run the frames themselves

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

// Each frame asks for the next: an animation frame when it is due within about one, else a
// timer, so that an idle page (10 frames a second, or fewer) does not wake the browser at the
// display's rate for nothing. A touch or a key asks for an animation frame at once.
EM_BOOL OnAnimationFrame(double, void*);
int timer = 0;           // the timer waiting to ask for an animation frame; 0: none
bool frameAsked = false;  // an animation frame is asked for
void AskAnimationFrame() {
  if (timer) emscripten_clear_timeout(timer);
  timer = 0;
  if (frameAsked) return;
  frameAsked = true;
  emscripten_request_animation_frame(OnAnimationFrame, nullptr);
}
void ScheduleNext();
// An idle frame runs from its timer: an animation frame more would wake the browser's whole
// frame pipeline once again.
void OnTimer(void*) {
  timer = 0;
  if (frameAsked) return;
  if (session->runner().SecondsToNextFrame() > 0.004) {
    ScheduleNext();
    return;
  }
  if (RunFrame()) ScheduleNext();
}
void ScheduleNext() {
  const double wait = session->runner().SecondsToNextFrame();
  if (wait > 0.02 && !timer && !frameAsked)
    timer = emscripten_set_timeout(OnTimer, wait * 1000, nullptr);
  else
    AskAnimationFrame();
}
// The run loop's pacing skips animation frames that come too early.
EM_BOOL OnAnimationFrame(double, void*) {
  frameAsked = false;
  if (session->runner().SecondsToNextFrame() > 0.004) {
    ScheduleNext();
    return EM_FALSE;
  }
  if (RunFrame()) ScheduleNext();
  return EM_FALSE;
}
// A touch, a move or a key: the next frame is due now.
void Wake() {
  if (!over && !steppedPage) AskAnimationFrame();
}

}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void web_pointer(int type, int id, float x, float y) {
  frontend->OnPointer(static_cast<eng::PointerEvent::Type>(type), id, x, y);
  Wake();
}
EMSCRIPTEN_KEEPALIVE void web_mouse_at(float x, float y) {
  frontend->OnMouseAt(x, y);
  Wake();
}
EMSCRIPTEN_KEEPALIVE void web_back() {
  frontend->OnBack();
  Wake();
}
// One-switch play's keys: 1 chooses (Space, Enter), 2 steps on (Tab).
EMSCRIPTEN_KEEPALIVE void web_key(int which) {
  frontend->OnKey(which);
  Wake();
}
// One frame for the browser tests; `draw`: whether it is drawn. 0 once the game has ended.
EMSCRIPTEN_KEEPALIVE int web_frame(int draw) {
  frontend->SetVisible(draw != 0);
  return RunFrame() ? 1 : 0;
}
}

int main() {
  bool stepped = js_stepped() != 0;
  steppedPage = stepped;
  frontend = new eng::web::WebFrontend(stepped);
  Options options;
  if (int seed = js_seed(); seed >= 0) options.seed = static_cast<uint32_t>(seed);
  options.reducedMotion = js_reduced_motion() != 0;
  char language[16] = {};
  js_language(language, sizeof language);
  options.language = language;
  options.languageFrom = "the browser";
  GameFolders folders{eng::web::WebFrontend::kAssets, eng::web::WebFrontend::kScenes, frontend->SettingsPath(),
                      eng::web::WebFrontend::kLocale};
  session = new GameSession(options, folders);
  session->LoadScene();
  if (!session->Attach(*frontend, std::nullopt)) {
    over = true;
    js_game_over(session->Finish());
    return 0;
  }
  if (!stepped) AskAnimationFrame();
  return 0;
}
