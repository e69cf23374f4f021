#include "engine/backend/sdl/TextureCache.h"

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Image.h"

namespace eng {
namespace {

// Frames a texture may go undrawn before it is freed (it is remade when drawn again).
constexpr uint64_t kIdleFrames = 600;

SDL_Texture* upload(SDL_Renderer* renderer, const Image& image) {
  SDL_Texture* t =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, image.width(), image.height());
  if (!t) {
    Log::error(std::string("Cannot make a texture: ") + SDL_GetError());
    return nullptr;
  }
  // Images keep row 0 at the bottom, textures at the top.
  size_t row = static_cast<size_t>(image.width()) * 4;
  std::vector<uint8_t> pixels(row * static_cast<size_t>(image.height()));
  const auto& src = image.pixels32();
  for (int y = 0; y < image.height(); ++y)
    std::memcpy(pixels.data() + row * static_cast<size_t>(image.height() - 1 - y),
                src.data() + static_cast<size_t>(y) * static_cast<size_t>(image.width()), row);
  std::vector<uint8_t> converted(pixels.size());
  SDL_ConvertPixels(image.width(), image.height(), SDL_PIXELFORMAT_RGBA32, pixels.data(), static_cast<int>(row),
                    SDL_PIXELFORMAT_ARGB8888, converted.data(), static_cast<int>(row));
  SDL_UpdateTexture(t, nullptr, converted.data(), static_cast<int>(row));
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

}  // namespace

TextureCache::~TextureCache() {
  for (auto& [key, e] : entries_) SDL_DestroyTexture(e.texture);
}

SDL_Texture* TextureCache::get(const std::shared_ptr<const Image>& image) {
  if (!image || image->empty()) return nullptr;
  auto it = entries_.find(image.get());
  if (it != entries_.end() && it->second.source.lock() != image) {
    SDL_DestroyTexture(it->second.texture);
    entries_.erase(it);
    it = entries_.end();
  }
  if (it == entries_.end()) {
    SDL_Texture* t = upload(renderer_, *image);
    if (!t) return nullptr;
    it = entries_.emplace(image.get(), Entry{image, t, frame_}).first;
  }
  it->second.lastUsed = frame_;
  return it->second.texture;
}

void TextureCache::endFrame() {
  ++frame_;
  std::erase_if(entries_, [&](const auto& entry) {
    const Entry& e = entry.second;
    if (!e.source.expired() && frame_ - e.lastUsed < kIdleFrames) return false;
    SDL_DestroyTexture(e.texture);
    return true;
  });
}

}  // namespace eng
