// Where FrameRenderer's batches end up: SDL's renderer for a window, our own rasteriser
// headless. A sink makes the textures it draws with, so each keeps pixels its own way.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "engine/resources/Image.h"

namespace eng {

struct Rgba8 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Rgba8&) const = default;
};

// Screen pixels with y down; uv from 0 to 1 across the texture, v down.
struct Vertex {
  float x = 0, y = 0;
  Rgba8 color;
  float u = 0, v = 0;
};

// A picture one sink made; only that sink can draw it.
class Texture {
 public:
  virtual ~Texture() = default;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

 protected:
  Texture() = default;
};

class RenderSink {
 public:
  virtual ~RenderSink() = default;

  virtual void outputSize(int& width, int& height) const = 0;
  // `pixels` are 0xAARRGGBB, rows from the top, `pitch` bytes apart. nullptr when the
  // texture cannot be made (SDL_GetError tells why).
  virtual std::unique_ptr<Texture> makeTexture(int width, int height, const uint32_t* pixels, int pitch) = 0;
  // Every pixel to `color`, opaque.
  virtual void clear(Rgba8 color) = 0;
  // Triangles blended over the frame (src * a + dst * (1 - a)), the texture's texels
  // tinted by the vertex colours. Three indices a triangle, or three vertices when there
  // are none. `smooth` samples the texture bilinearly.
  virtual void drawTriangles(const Texture* texture, bool smooth, std::span<const Vertex> vertices,
                             std::span<const int> indices) = 0;
  // The frame is complete: whatever was held back is drawn now.
  virtual void finishFrame() = 0;
  // The frame's pixels, row 0 at the bottom; nothing when they cannot be read.
  virtual std::optional<Image> readPixels() = 0;
};

}  // namespace eng
