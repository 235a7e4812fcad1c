/*
 * Translates one SDL event per call into the frame's InputState, and puts what concerns the window
 * itself into a Result. Mouse buttons and fingers share one list of pointer events, told apart by
 * id: below zero for the mouse, 0 and up for fingers. The finger table outlives the call, so a
 * finger keeps its id from down to up across frames.
 */
#include "platform/window/sdl_input.h"

namespace eng::sdl {

void SetInputHints() {
  // A finger is a finger: SDL must not also make up mouse events from it.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Android's back button then arrives as the AC_BACK key that Handle reads, instead of leaving
  // the game.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
}

namespace {
// 0 means "ignore": the caller must drop it, as 0 is also the first finger's id.
int MouseId(uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return -1;
    case SDL_BUTTON_RIGHT: return -2;
    case SDL_BUTTON_MIDDLE: return -3;
    default: return 0;  // other buttons are not used
  }
}
}  // namespace

void SdlInput::Handle(const SDL_Event& e, InputState& input, Vec2 win, Result& result) {
  using T = PointerEvent::Type;
  switch (e.type) {
    case SDL_QUIT: result.quit = true; break;
    case SDL_KEYDOWN:
      // A held key counts once; its repeats would switch full screen back and forth.
      if (e.key.repeat) break;
      if (e.key.keysym.sym == SDLK_q && (e.key.keysym.mod & KMOD_CTRL) && (e.key.keysym.mod & KMOD_ALT)) {
        result.grownUpQuit = true;
        break;
      }
      if (e.key.keysym.scancode == SDL_SCANCODE_AC_BACK || e.key.keysym.scancode == SDL_SCANCODE_ESCAPE)
        input.backKeyDown = true;
      else if (e.key.keysym.sym == SDLK_SPACE || e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)
        input.selectKeyDown = true;
      else if (e.key.keysym.sym == SDLK_TAB)
        input.stepKeyDown = true;
      else if (e.key.keysym.scancode == SDL_SCANCODE_F11)
        result.toggleFullscreen = true;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      int id = MouseId(e.button.button);
      if (id == 0) break;
      Vec2 px{float(e.button.x), float(e.button.y)};
      input.pointerEvents.push_back({e.type == SDL_MOUSEBUTTONDOWN ? T::Down : T::Up, id, px});
      input.mousePixel = px;
      break;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      Vec2 px{float(e.motion.x), float(e.motion.y)};
      input.mousePixel = px;
      // One move per held button: left and right together send -1 and -2. With none held, only
      // mousePixel changes.
      if (e.motion.state & SDL_BUTTON_LMASK) input.pointerEvents.push_back({T::Move, -1, px});
      if (e.motion.state & SDL_BUTTON_RMASK) input.pointerEvents.push_back({T::Move, -2, px});
      if (e.motion.state & SDL_BUTTON_MMASK) input.pointerEvents.push_back({T::Move, -3, px});
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives fingers as fractions of the window: 0.25 of a width of 1280 is 320, in the
      // mouse's units.
      Vec2 px{e.tfinger.x * win.x, e.tfinger.y * win.y};
      auto it = fingers_.find(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) {
        if (it == fingers_.end()) {
          int id = 0;  // the lowest id not held by another finger
          auto held = [&](int candidate) {
            for (auto& [f, used] : fingers_)
              if (used == candidate) return true;
            return false;
          };
          while (held(id)) ++id;
          it = fingers_.emplace(e.tfinger.fingerId, id).first;
        }
        input.pointerEvents.push_back({T::Down, it->second, px});
      } else if (it != fingers_.end()) {
        // A move or lift of a finger whose down was not seen is dropped.
        input.pointerEvents.push_back({e.type == SDL_FINGERUP ? T::Up : T::Move, it->second, px});
        if (e.type == SDL_FINGERUP) fingers_.erase(it);
      }
      break;
    }
    default: break;
  }
}

}  // namespace eng::sdl
