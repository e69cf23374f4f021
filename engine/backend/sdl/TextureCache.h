// Textures made from eng::Images (sprites, raw images), one per image, freed when the
// image is gone or has not been drawn for a while.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/backend/RenderSink.h"

namespace eng {

class TextureCache {
 public:
  // The sink is not owned; it must outlive this.
  explicit TextureCache(RenderSink& sink) : sink_(sink) {}
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // nullptr for a null or empty image, or when the sink cannot make the texture (logged).
  const Texture* get(const std::shared_ptr<const Image>& image);
  void endFrame();
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<const Image> source;  // a freed image's address may come back for another
    std::unique_ptr<Texture> texture;
    uint64_t lastUsed = 0;
  };

  RenderSink& sink_;
  std::unordered_map<const Image*, Entry> entries_;
  uint64_t frame_ = 0;
};

}  // namespace eng
