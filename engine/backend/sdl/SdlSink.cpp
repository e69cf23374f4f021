/*
 * Hands textures, clears and triangle batches to one SDL_Renderer and reads the picture back from
 * it. makeTexture wraps each SDL texture in an SdlTexture, and drawTriangles casts the Texture it
 * receives back to that type, so a texture from another kind of sink must not be passed in.
 * Failures come back as a zero size, nullptr or nullopt, and logging is left to the caller.
 */
#include "engine/backend/sdl/SdlSink.h"

#include <SDL2/SDL.h>

#include <cstddef>
#include <cstring>
#include <vector>

namespace eng {
namespace {

class SdlTexture final : public Texture {
 public:
  explicit SdlTexture(SDL_Texture* t) : texture(t) {}
  ~SdlTexture() override { SDL_DestroyTexture(texture); }
  SDL_Texture* texture;
};

// drawTriangles passes the colours inside the vertices to SDL in place as SDL_Color, so the two
// types must match in size.
static_assert(sizeof(Rgba8) == sizeof(SDL_Color));

}  // namespace

void SdlSink::outputSize(int& width, int& height) const {
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) width = height = 0;
}

std::unique_ptr<Texture> SdlSink::makeTexture(int width, int height, const uint32_t* pixels, int pitch) {
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!t) return nullptr;
  SDL_UpdateTexture(t, nullptr, pixels, pitch);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return std::make_unique<SdlTexture>(t);
}

void SdlSink::clear(Rgba8 color) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, 255);
  SDL_RenderClear(renderer_);
  // Untextured geometry blends by the draw blend mode.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlSink::drawTriangles(const Texture* texture, bool smooth, std::span<const Vertex> vertices,
                            std::span<const int> indices) {
  if (vertices.empty()) return;
  SDL_Texture* t = texture ? static_cast<const SdlTexture*>(texture)->texture : nullptr;
  if (t) {
    // Geometry takes its tint from the vertices, not the texture.
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    SDL_SetTextureScaleMode(t, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  }
  constexpr int stride = sizeof(Vertex);
  const Vertex& first = vertices.front();
  // One stride serves position, colour and texture coordinates, so y must directly follow x, and v
  // must follow u, inside Vertex. Without indices SDL takes the vertices in order, three to a
  // triangle.
  SDL_RenderGeometryRaw(renderer_, t, &first.x, stride, reinterpret_cast<const SDL_Color*>(&first.color), stride,
                        &first.u, stride, static_cast<int>(vertices.size()), indices.empty() ? nullptr : indices.data(),
                        static_cast<int>(indices.size()), sizeof(int));
}

std::optional<Image> SdlSink::readPixels() {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return std::nullopt;
  size_t row = static_cast<size_t>(w) * 4;
  std::vector<uint8_t> bytes(row * static_cast<size_t>(h));
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, bytes.data(), static_cast<int>(row)) != 0)
    return std::nullopt;
  std::vector<Color32> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
  // SDL delivers the top row first while Image keeps row 0 at the bottom, so rows are copied in
  // reverse: with h = 3, y = 0 takes byte row 2.
  for (int y = 0; y < h; ++y)
    std::memcpy(pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(w),
                bytes.data() + row * static_cast<size_t>(h - 1 - y), row);
  return Image(w, h, std::move(pixels));
}

}  // namespace eng
