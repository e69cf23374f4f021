// Interface pictures. Image: a sprite by resource path, or a plain box of its colour; the
// colour tints the sprite. RawImage: a texture made from an eng::Image's pixels, replaced
// whenever the game has new pixels (map masks, icons).
//
// Image settings: "sprite" (resource path; absent: a plain box), "color", "raycastTarget".
// RawImage settings: "texture" (resource path of a PNG), "color", "raycastTarget", "smooth".
// An Image whose sprite does not load draws as a placeholder box; a RawImage without a
// texture draws a box of its colour.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"

namespace eng {
class Image;
}

namespace eng::ui {

class Image : public Graphic {
 public:
  Image() : Graphic(Kind::Image) {}

  // "" makes the image a plain box again.
  void setSprite(std::string_view path);
  const std::string& spritePath() const { return spritePath_; }
  void setSprite(std::shared_ptr<const eng::Image> picture);
  const std::shared_ptr<const eng::Image>& sprite() const { return sprite_; }
  // A sprite was asked for but did not load.
  bool spriteMissing() const { return !spritePath_.empty() && !sprite_; }

 private:
  std::string spritePath_;
  std::shared_ptr<const eng::Image> sprite_;
};

class RawImage : public Graphic {
 public:
  RawImage() : Graphic(Kind::RawImage) {}

  bool smooth = true;

  // Each new image makes a new texture; keep the pointer to keep the texture.
  void setTexture(std::shared_ptr<const eng::Image> pixels) { texture_ = std::move(pixels); }
  // Loads a PNG through the resource cache; nothing on failure (logged there).
  void setTexture(std::string_view path);
  const std::shared_ptr<const eng::Image>& texture() const { return texture_; }

 private:
  std::shared_ptr<const eng::Image> texture_;
};

}  // namespace eng::ui
