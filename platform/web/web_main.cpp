// The game in a browser: the world on the web front end, one frame per animation frame of the
// page (or per call of the browser tests, which step it on a fixed clock).
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <memory>

#include "core/game_manager_vellin.h"
#include "core/game_state.h"
#include "platform/log.h"
#include "platform/settings_store.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/event_camera.h"
#include "platform/web/web_frontend.h"
#include "platform/world.h"

void RegisterGameClasses();

// clang-format off
EM_JS(int, js_stepped, (), { return Frontend.stepped ? 1 : 0; });
// clang-format on

namespace {

eng::web::WebFrontend* frontend = nullptr;
eng::World* world = nullptr;
double lastStart = -1;

bool RunFrame() {
  double now = frontend->Now();
  float dt = lastStart < 0 ? 1.0f / 60 : static_cast<float>(std::min(now - lastStart, 0.1));
  lastStart = now;
  frontend->PollInput(world->input);
  world->Step(dt);
  if (frontend->visible()) frontend->Present(eng::ui::BuildDrawList(*world));
  frontend->AdvanceFixedClock();
  return true;
}

EM_BOOL OnAnimationFrame(double, void*) {
  RunFrame();
  return EM_TRUE;
}

}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void web_pointer(int type, int id, float x, float y) {
  frontend->OnPointer(static_cast<eng::PointerEvent::Type>(type), id, x, y);
}
EMSCRIPTEN_KEEPALIVE void web_mouse_at(float x, float y) { frontend->OnMouseAt(x, y); }
EMSCRIPTEN_KEEPALIVE void web_back() { frontend->OnBack(); }
EMSCRIPTEN_KEEPALIVE void web_canvas_size(int w, int h) { frontend->OnCanvasSize(w, h); }
EMSCRIPTEN_KEEPALIVE int web_frame(int draw) {
  frontend->SetVisible(draw != 0);
  return RunFrame() ? 1 : 0;
}
}

int main() {
  eng::Debug::SetSink([](eng::LogLevel level, const std::string& text) {
    const char* prefix = level == eng::LogLevel::Info ? "" : level == eng::LogLevel::Warning ? "WARNING: " : "ERROR: ";
    std::fprintf(stderr, "%s%s\n", prefix, text.c_str());
  });
  bool stepped = js_stepped() != 0;
  frontend = new eng::web::WebFrontend(stepped);
  world = new eng::World;
  RegisterGameClasses();
  eng::ui::InstallUi(*world);
  world->resources.SetRoot(frontend->DataFolder("assets"));
  world->SetSceneFolder(frontend->DataFolder("scenes"));
  world->SetSettings(std::make_unique<eng::SettingsStore>(frontend->SettingsPath()));
  std::string why;
  world->SetAudio(frontend->OpenAudio(&why));
  if (!world->LoadSceneNow("main")) return 1;
  if (auto* gm = GameManagerVellin::Instance())
    gm->SubscribeGameStateChanged([](GameState g) { eng::Debug::Log("Game state: " + GameStateName(g)); });
  if (!stepped) emscripten_request_animation_frame_loop(OnAnimationFrame, nullptr);
  return 0;
}
