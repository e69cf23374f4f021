// Draws with our own rasteriser into a framebuffer in memory: no display, no window.
// Input comes from the caller (tests, scripted runs) straight into eng::Input; pumpEvents
// has nothing to read.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/backend/Backend.h"
#include "engine/resources/Image.h"

namespace eng {

class FrameRenderer;
class SoftRaster;

class HeadlessBackend final : public Backend {
 public:
  // Counters for tests and benchmarks.
  struct Stats {
    size_t textsRasterised = 0;  // text blocks made since creation
    size_t textures = 0;         // textures of images held now
    int drawCalls = 0;           // batches of the last frame drawn
  };

  // nullptr (logged) for a size below 1 x 1 or above the rasteriser's largest.
  static std::unique_ptr<HeadlessBackend> create(const BackendOptions& options);
  ~HeadlessBackend() override;

  bool pumpEvents() override { return true; }
  void render() override;
  void skipDrawing() override;
  // The last frame as a PNG.
  bool saveScreenshot(const std::string& pngPath) override;
  void toggleFullscreen() override {}
  bool headless() const override { return true; }

  // The last frame, row 0 at the bottom; drawn now if it was skipped.
  std::optional<Image> capture();
  Stats stats() const;

 private:
  HeadlessBackend(int width, int height);

  int width_;
  int height_;
  std::unique_ptr<SoftRaster> raster_;
  std::unique_ptr<FrameRenderer> frame_;
  bool skipped_ = false;  // the framebuffer shows an older frame than the scene's
};

}  // namespace eng
