// What the two SDL front ends share: an SDL_Renderer with the
// game's renderer on it (drawing, screenshots, the raster cache) and the settings location.
#pragma once
#include <SDL.h>

#include <memory>
#include <string>

#include "platform/contract/frontend.h"
#include "platform/sdl/sdl_renderer.h"

namespace eng::sdl {

class SdlOutput : public Frontend {
 public:
  ~SdlOutput() override;
  SdlOutput(const SdlOutput&) = delete;
  SdlOutput& operator=(const SdlOutput&) = delete;

  bool Draw(const std::vector<ui::DrawItem>& items) override;
  bool Screenshot(const std::string& path) override { return renderer_->Screenshot(path); }
  std::string SettingsPath() override { return DefaultSettingsPath(); }

  // Keeps the pictures' rasters in `folder` between runs (see SdlRenderer::SetRasterCache).
  void SetRasterCache(const std::string& folder) {
    rasterCache_ = folder;
    renderer_->SetRasterCache(folder);
  }
  // The rasters made at build time (see SdlRenderer::SetPremadeRasters).
  void SetPremadeRasters(const std::string& folder) {
    premade_ = folder;
    renderer_->SetPremadeRasters(folder);
  }
  // Every drawn frame redraws the whole output: the reference the partial redraw is compared to.
  void SetFullRedraw(bool full) { renderer_->SetFullRedraw(full); }
  // Photos as PNG files in the pictures folder, drawn off-screen from the same rasters.
  std::unique_ptr<PhotoService> OpenPhotos() override;

  // The settings file in the user's data folder (platform/services/user_data.h), its folders made;
  // empty when there is no such folder or it cannot be made.
  static std::string DefaultSettingsPath();

 protected:
  SdlOutput();
  // Pictures scaled smoothly, presenting paced by VSync: set before SDL starts.
  static void SetRenderHints();
  // Takes `renderer` (and draws with it); false when there is none. `output`: the surface it
  // draws into, for a software renderer made on one.
  bool Attach(SDL_Renderer* renderer, SDL_Surface* output = nullptr);
  SDL_Renderer* sdlRenderer() const { return sdlRenderer_; }
  SdlRenderer& renderer() { return *renderer_; }
  // The rectangles the last Draw drew (none: nothing changed).
  const std::vector<ui::PixelRect>& drawn() const { return drawn_; }
  // Frees the renderer (again: nothing); a front end calls it before
  // it frees what the renderer draws into and stops SDL.
  void ReleaseOutput();

 private:
  SDL_Renderer* sdlRenderer_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
  std::string rasterCache_, premade_;
  std::vector<ui::PixelRect> drawn_;
  // The renderer, for the photos' service (which may outlive it): cleared when it goes.
  std::shared_ptr<SdlRenderer*> photoRoom_ = std::make_shared<SdlRenderer*>(nullptr);
};

}  // namespace eng::sdl
