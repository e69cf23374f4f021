// Textures made from eng::Images (sprites, raw images), one per image, freed when the
// image is gone or has not been drawn for a while.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace eng {

class Image;

class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // nullptr for a null or empty image, or when SDL cannot make the texture (logged).
  SDL_Texture* get(const std::shared_ptr<const Image>& image);
  void endFrame();
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<const Image> source;  // a freed image's address may come back for another
    SDL_Texture* texture = nullptr;
    uint64_t lastUsed = 0;
  };

  SDL_Renderer* renderer_;
  std::unordered_map<const Image*, Entry> entries_;
  uint64_t frame_ = 0;
};

}  // namespace eng
