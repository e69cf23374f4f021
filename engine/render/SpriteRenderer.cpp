/*
 * Holds what a sprite or shape is drawn from and computes its box. The setters keep dependent
 * state in step: picture with path, triangles with points. Size and bounds are worked out on
 * request from the public fields, so those can change at any time.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/Polygon.h"
#include "engine/resources/Image.h"
#include "engine/resources/Resources.h"

namespace eng {

void SpriteRenderer::setSprite(std::string_view path) {
  spritePath_ = path;
  image_ = path.empty() ? nullptr : Resources::loadImage(path);
  // An empty path drops the picture but leaves the shape as it was.
  if (!path.empty()) shape = SpriteShape::Sprite;
}

void SpriteRenderer::setImage(std::shared_ptr<const Image> image) {
  spritePath_.clear();
  image_ = std::move(image);
  shape = SpriteShape::Sprite;
}

void SpriteRenderer::setPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  // The indices refer to points_, so both are replaced together.
  triangles_ = triangulate(points_);
}

Vec2 SpriteRenderer::drawSize() const {
  if (shape == SpriteShape::Sprite && image_ && size.x == 0.0f && size.y == 0.0f)
    return {static_cast<float>(image_->width()), static_cast<float>(image_->height())};
  return size;
}

Vec2 SpriteRenderer::localPoint(float u, float v) const {
  Vec2 s = drawSize();
  // With size 62 and a centred pivot, u = 0 gives -31 and u = 1 gives 31.
  return {(u - pivot.x) * s.x, (v - pivot.y) * s.y};
}

Rect SpriteRenderer::worldBounds() const {
  const Transform& t = transform();
  Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  auto grow = [&](Vec2 local) {
    Vec2 w = t.localToWorld(local);
    lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
    hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
  };
  if (shape == SpriteShape::Polygon) {
    for (Vec2 p : points_) grow(p);
    // Without a point the box would stay inverted, so an empty polygon shrinks to the transform's
    // position.
    if (points_.empty()) grow({});
  } else {
    // All four corners are needed, since rotation can make any of them the extreme one.
    grow(localPoint(0, 0));
    grow(localPoint(1, 0));
    grow(localPoint(0, 1));
    grow(localPoint(1, 1));
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace eng
