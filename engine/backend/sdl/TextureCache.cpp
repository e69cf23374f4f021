/*
 * Finds or makes the texture for an image, keyed by the image's address. get() stamps the entry
 * with the current frame, and endFrame, meant to run once per frame, advances the counter and
 * erases entries that are idle or whose image is gone. The cache holds images weakly, so it does
 * not keep them alive.
 */
#include "engine/backend/sdl/TextureCache.h"

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace eng {
namespace {

// Frames a texture may go undrawn before it is freed (it is remade when drawn again).
constexpr uint64_t kIdleFrames = 600;

std::unique_ptr<Texture> upload(RenderSink& sink, const Image& image) {
  // Images keep row 0 at the bottom, textures at the top.
  auto w = static_cast<size_t>(image.width()), h = static_cast<size_t>(image.height());
  std::vector<uint32_t> argb(w * h);
  const auto& src = image.pixels32();
  for (size_t y = 0; y < h; ++y)
    for (size_t x = 0; x < w; ++x) {
      Color32 c = src[y * w + x];
      // With h = 4, image row 0 lands in texture row 3. Each pixel is packed with alpha in the top
      // byte, then red, green and blue.
      argb[(h - 1 - y) * w + x] = uint32_t{c.a} << 24 | uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b;
    }
  std::unique_ptr<Texture> t = sink.makeTexture(image.width(), image.height(), argb.data(), image.width() * 4);
  if (!t) Log::error(std::string("Cannot make a texture: ") + SDL_GetError());
  return t;
}

}  // namespace

const Texture* TextureCache::get(const std::shared_ptr<const Image>& image) {
  if (!image || image->empty()) return nullptr;
  auto it = entries_.find(image.get());
  // A matching address is not enough: if the first image died and another now sits there, lock()
  // does not return this image, and the old texture must go.
  if (it != entries_.end() && it->second.source.lock() != image) {
    entries_.erase(it);
    it = entries_.end();
  }
  if (it == entries_.end()) {
    std::unique_ptr<Texture> t = upload(sink_, *image);
    if (!t) return nullptr;
    it = entries_.emplace(image.get(), Entry{image, std::move(t), frame_}).first;
  }
  it->second.lastUsed = frame_;
  return it->second.texture.get();
}

void TextureCache::endFrame() {
  ++frame_;
  std::erase_if(entries_, [&](const auto& entry) {
    const Entry& e = entry.second;
    return e.source.expired() || frame_ - e.lastUsed >= kIdleFrames;
  });
}

}  // namespace eng
