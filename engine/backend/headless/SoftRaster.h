// Our own rasteriser for the headless backend: triangles into a plain 0xAARRGGBB
// framebuffer (rows from the top), blended as SDL_BLENDMODE_BLEND blends. A pixel is covered
// when its centre is inside; a centre on an edge goes to the triangle on its top or left,
// so triangles sharing an edge leave neither a gap nor a twice-blended seam.
// Triangles are queued and drawn when the frame finishes, in horizontal bands that may run
// on several threads; each pixel is worked out the same way whatever the bands.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/backend/RenderSink.h"

namespace eng {

class SoftRaster final : public RenderSink {
 public:
  // Largest side of the frame and of a texture.
  static constexpr int kMaxSide = 16384;

  // The size is clamped to 1 .. kMaxSide, the threads to at least 1.
  SoftRaster(int width, int height, int threads = 1);
  ~SoftRaster() override;

  void outputSize(int& width, int& height) const override;
  // nullptr for a size outside 1 .. kMaxSide or no pixels.
  std::unique_ptr<Texture> makeTexture(int width, int height, const uint32_t* pixels, int pitch) override;
  void clear(Rgba8 color) override;
  // Triangles with a coordinate that is not a finite number are skipped.
  void drawTriangles(const Texture* texture, bool smooth, std::span<const Vertex> vertices,
                     std::span<const int> indices) override;
  void finishFrame() override;
  std::optional<Image> readPixels() override;

  struct Triangle;  // one queued, set up for drawing

 private:
  void queue(const Texture* texture, bool smooth, const Vertex& a, const Vertex& b, const Vertex& c);
  void drawBand(int band);

  // Rows a band holds; bands are drawn one by one by any thread.
  static constexpr int kBandRows = 32;

  int width_;
  int height_;
  int threads_;
  std::vector<uint32_t> pixels_;
  std::vector<Triangle> queued_;
  std::vector<std::vector<uint32_t>> bands_;  // the queued triangles reaching into each band, in order
  std::optional<uint32_t> clearTo_;           // a clear not drawn yet, under everything queued
};

}  // namespace eng
