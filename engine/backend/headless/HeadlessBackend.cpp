#include "engine/backend/headless/HeadlessBackend.h"

#include <SDL2/SDL.h>

#include "engine/backend/sdl/FrameRenderer.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/System.h"
#include "engine/ui/UiSystem.h"

namespace eng {

std::unique_ptr<HeadlessBackend> HeadlessBackend::create(const BackendOptions& options) {
  if (options.width < 1 || options.height < 1) {
    Log::error("Headless backend: the frame must be at least 1 x 1 pixels");
    return nullptr;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!renderer) {
    Log::error(std::string("Headless backend cannot start: ") + SDL_GetError());
    if (surface) SDL_FreeSurface(surface);
    return nullptr;
  }
  Screen::setSize(options.width, options.height);
  return std::unique_ptr<HeadlessBackend>(new HeadlessBackend(surface, renderer));
}

HeadlessBackend::HeadlessBackend(SDL_Surface* surface, SDL_Renderer* renderer)
    : surface_(surface), renderer_(renderer), frame_(std::make_unique<FrameRenderer>(renderer)) {}

HeadlessBackend::~HeadlessBackend() {
  frame_.reset();
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(surface_);
}

void HeadlessBackend::render() {
  // The surface is the screen, whatever was set meanwhile.
  Screen::setSize(surface_->w, surface_->h);
  frame_->draw(SceneManager::activeScene());
  skipped_ = false;
}

void HeadlessBackend::skipDrawing() {
  Screen::setSize(surface_->w, surface_->h);
  if (Scene* scene = SceneManager::activeScene())
    if (ui::UiSystem* ui = scene->findSystem<ui::UiSystem>()) ui->rebuildLayouts();
  skipped_ = true;
}

std::optional<Image> HeadlessBackend::capture() {
  if (skipped_) render();
  return frame_->readPixels();
}

bool HeadlessBackend::saveScreenshot(const std::string& pngPath) {
  std::optional<Image> image = capture();
  if (!image) {
    Log::error("Screenshot: cannot read the frame");
    return false;
  }
  return savePngFile(pngPath, *image);
}

HeadlessBackend::Stats HeadlessBackend::stats() const {
  return {frame_->text().rasterisedCount(), frame_->textures().size(), frame_->drawCalls()};
}

}  // namespace eng
