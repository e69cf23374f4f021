// A picture in the world: a PNG by resource path, an image made in code, or a shape drawn
// from data (rectangle, circle, polygon). Follows its transform's position, z rotation and
// scale; colour multiplies the picture (alpha included).
//
// Template settings:
//   "sprite"        resource path of a PNG ("sprites/tank-hull"); makes the shape "sprite"
//   "shape"         "rectangle" (default), "circle", "polygon" or "sprite"
//   "size"          [w, h] in local points (62 x 62); for a sprite [0, 0] means its pixel size
//   "pivot"         [x, y], 0..1 of the size, the point that sits on the transform (centre)
//   "points"        polygon corners in local points, [[x, y], ...]
//   "color", "flipX", "flipY", "sortingLayer", "sortingOrder"
//   "smooth"        false draws a sprite without filtering (pixel maps)
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Renderer.h"

namespace eng {

class Image;

enum class SpriteShape { Rectangle, Circle, Polygon, Sprite };

class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer() : Renderer(Kind::Sprite) {}

  SpriteShape shape = SpriteShape::Rectangle;
  Vec2 size{62.0f, 62.0f};
  Vec2 pivot{0.5f, 0.5f};
  bool flipX = false;
  bool flipY = false;
  bool smooth = true;

  // Loads through the resource cache and switches the shape to Sprite; "" clears the
  // picture. A picture that does not load draws as a placeholder box.
  void setSprite(std::string_view path);
  const std::string& spritePath() const { return spritePath_; }
  // A picture made in code; switches the shape to Sprite.
  void setImage(std::shared_ptr<const Image> image);
  const std::shared_ptr<const Image>& image() const { return image_; }

  void setPoints(std::vector<Vec2> points);
  const std::vector<Vec2>& points() const { return points_; }
  // Three indices into points() per triangle.
  const std::vector<int>& triangles() const { return triangles_; }

  // Size in local points, after the [0, 0] rule for sprites.
  Vec2 drawSize() const;
  // Local corner of the drawn box (before flips), for u, v in 0..1 of the box.
  Vec2 localPoint(float u, float v) const;
  Rect worldBounds() const override;

 private:
  std::string spritePath_;
  std::shared_ptr<const Image> image_;
  std::vector<Vec2> points_;
  std::vector<int> triangles_;
};

}  // namespace eng
