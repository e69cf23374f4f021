// Batches drawn by an SDL_Renderer (a window's).
#pragma once

#include "engine/backend/RenderSink.h"

struct SDL_Renderer;

namespace eng {

class SdlSink final : public RenderSink {
 public:
  // The renderer is not owned; it must outlive this and every texture made here.
  explicit SdlSink(SDL_Renderer* renderer) : renderer_(renderer) {}

  void outputSize(int& width, int& height) const override;
  std::unique_ptr<Texture> makeTexture(int width, int height, const uint32_t* pixels, int pitch) override;
  void clear(Rgba8 color) override;
  void drawTriangles(const Texture* texture, bool smooth, std::span<const Vertex> vertices,
                     std::span<const int> indices) override;
  void finishFrame() override {}
  std::optional<Image> readPixels() override;

 private:
  SDL_Renderer* renderer_;
};

}  // namespace eng
