/*
 * Opens permitted URLs, names the settings file, sets SDL's input hints and turns SDL events into
 * pointer and key input. Mouse buttons use negative pointer ids and fingers use ids from 0 up, so
 * the two never clash. A finger's id lives in fingers_ from its down event to its up, so the same
 * SdlInput has to see the whole touch.
 */
#include "platform/sdl/sdl_app.h"

#include "platform/log.h"

namespace eng::sdl {

void SdlAppServices::OpenURL(const std::string& url) {
  if (!IsAllowedUrl(url)) {
    Debug::LogWarning("Refused to open the URL " + url);
    return;
  }
  std::string target = url;
  // Resolving comes before the headless check, so a missing page is reported there too.
  if (url.rfind("file://", 0) == 0) {
    target = InstalledFileUrl(url, assetRoot_);
    if (target.empty()) {
      Debug::LogWarning("Refused to open the URL " + url + ": no such page in the game's assets");
      return;
    }
  }
  if (!openUrls_) {
    Debug::Log("Would open the URL " + target + " (headless)");
    return;
  }
  if (SDL_OpenURL(target.c_str()) != 0) Debug::LogWarning("Cannot open the URL " + target + ": " + SDL_GetError());
}

std::string DefaultSettingsPath() {
  // SDL's path ends with a separator, so the file name is appended directly; the string must be
  // released with SDL_free.
  char* dir = SDL_GetPrefPath("LittleStudio", "PrincessSpa");
  if (!dir) return "";
  std::string path = std::string(dir) + "settings.txt";
  SDL_free(dir);
  return path;
}

void SetInputHints() {
  // A finger is a finger: SDL must not also make up mouse events from it.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Android's back button then arrives as the SDL_SCANCODE_AC_BACK key that Handle looks for.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
}

namespace {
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
      if (e.key.repeat) break;
      if (e.key.keysym.scancode == SDL_SCANCODE_AC_BACK || e.key.keysym.scancode == SDL_SCANCODE_ESCAPE)
        input.backKeyDown = true;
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
      // The state is a mask of held buttons: dragging with left and right down yields two moves,
      // ids -1 and -2, while hovering only updates mousePixel.
      if (e.motion.state & SDL_BUTTON_LMASK) input.pointerEvents.push_back({T::Move, -1, px});
      if (e.motion.state & SDL_BUTTON_RMASK) input.pointerEvents.push_back({T::Move, -2, px});
      if (e.motion.state & SDL_BUTTON_MMASK) input.pointerEvents.push_back({T::Move, -3, px});
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives touch positions as fractions of the window: x 0.5 in a window 800 wide becomes
      // 400.
      Vec2 px{e.tfinger.x * win.x, e.tfinger.y * win.y};
      auto it = fingers_.find(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) {
        if (it == fingers_.end()) {
          // With 0, 1 and 2 held, lifting 1 frees it and the next finger gets 1, not 3.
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
        // A motion or up without a known down is dropped. The id is read before erase invalidates
        // the iterator.
        input.pointerEvents.push_back({e.type == SDL_FINGERUP ? T::Up : T::Move, it->second, px});
        if (e.type == SDL_FINGERUP) fingers_.erase(it);
      }
      break;
    }
    default: break;
  }
}

}  // namespace eng::sdl
