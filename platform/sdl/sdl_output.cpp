/*
 * Binds an SDL_Renderer to the engine's SdlRenderer and takes the pair down again in a fixed
 * order. Draw uses renderer_ without a check, so Attach must have succeeded first.
 */
#include "platform/sdl/sdl_output.h"

#include <cstdlib>

#include "platform/contract/log.h"
#include "platform/services/user_data.h"
#include "platform/sdl/sdl_photo.h"

namespace eng::sdl {

// The image and font libraries are loaded when first needed (platform/sdl/image_library.h,
// font_library.h).
SdlOutput::SdlOutput() = default;

SdlOutput::~SdlOutput() { ReleaseOutput(); }

void SdlOutput::ReleaseOutput() {
  *photoRoom_ = nullptr;
  renderer_.reset();  // its textures and fonts go before the renderer and the libraries
  if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
  // Nulled so that the destructor's call, after a front end's own, does not destroy it twice.
  sdlRenderer_ = nullptr;
}

void SdlOutput::SetRenderHints() {
  // "1" selects linear filtering.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
}

bool SdlOutput::Draw(const std::vector<ui::DrawItem>& items) {
  drawn_ = renderer_->Draw(items);
  return !drawn_.empty();
}

// On success the SDL_Renderer is owned here: ReleaseOutput destroys it.
bool SdlOutput::Attach(SDL_Renderer* renderer, SDL_Surface* output) {
  if (!renderer) return false;
  sdlRenderer_ = renderer;
  renderer_ = std::make_unique<SdlRenderer>(renderer, output);
  *photoRoom_ = renderer_.get();
  return true;
}

// The folders are copied now, so set both before this call; later changes do not reach an open
// service.
std::unique_ptr<PhotoService> SdlOutput::OpenPhotos() {
  std::shared_ptr<SdlRenderer*> room = photoRoom_;
  return std::make_unique<SdlPhotoService>(rasterCache_, premade_, [room] {
    if (*room) (*room)->LetGoUndrawn();
  });
}

std::string SdlOutput::DefaultSettingsPath() {
  std::string path = SettingsFilePath([](const char* name) -> const char* { return std::getenv(name); });
  if (path.empty() || !MakeFoldersFor(path)) return "";
  return path;
}

}  // namespace eng::sdl
