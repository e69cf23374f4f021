/*
 * Joins the software rasteriser to the shared frame renderer to draw the active scene into memory.
 * render() draws at once, while skipDrawing() only brings the screen size and layout up to date
 * and marks the framebuffer stale. Screenshots go through capture(), which draws a stale frame
 * before reading it.
 */
#include "engine/backend/headless/HeadlessBackend.h"

#include "engine/backend/headless/SoftRaster.h"
#include "engine/backend/sdl/FrameRenderer.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/System.h"
#include "engine/ui/UiSystem.h"

namespace eng {
namespace {

// Frames are drawn in this many bands at once.
constexpr int kDrawThreads = 4;

}  // namespace

std::unique_ptr<HeadlessBackend> HeadlessBackend::create(const BackendOptions& options) {
  if (options.width < 1 || options.height < 1) {
    Log::error("Headless backend: the frame must be at least 1 x 1 pixels");
    return nullptr;
  }
  // SoftRaster clamps its size silently, so a larger frame would end up with fewer pixels than
  // Screen reports.
  if (options.width > SoftRaster::kMaxSide || options.height > SoftRaster::kMaxSide) {
    Log::error("Headless backend: the frame must be at most " + std::to_string(SoftRaster::kMaxSide) +
               " pixels a side");
    return nullptr;
  }
  Screen::setSize(options.width, options.height);
  return std::unique_ptr<HeadlessBackend>(new HeadlessBackend(options.width, options.height));
}

// raster_ is declared before frame_, so it already exists when the renderer takes its reference.
HeadlessBackend::HeadlessBackend(int width, int height)
    : width_(width),
      height_(height),
      raster_(std::make_unique<SoftRaster>(width, height, kDrawThreads)),
      frame_(std::make_unique<FrameRenderer>(*raster_)) {}

// The frame renderer's textures belong to the rasteriser: it goes first.
HeadlessBackend::~HeadlessBackend() { frame_.reset(); }

void HeadlessBackend::render() {
  // The framebuffer is the screen, whatever was set meanwhile.
  Screen::setSize(width_, height_);
  frame_->draw(SceneManager::activeScene());
  skipped_ = false;
}

void HeadlessBackend::skipDrawing() {
  Screen::setSize(width_, height_);
  // The layout is rebuilt after the size is set, so it fits this frame; without a scene or
  // interface there is nothing to rebuild.
  if (Scene* scene = SceneManager::activeScene())
    if (ui::UiSystem* ui = scene->findSystem<ui::UiSystem>()) ui->rebuildLayouts();
  skipped_ = true;
}

std::optional<Image> HeadlessBackend::capture() {
  // This draws the scene as it is now, not as it was when skipped. render() resets the flag, so a
  // second capture reads the same pixels without drawing again.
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
