/*
 * Computes the text's world box by measuring it unwrapped, scaling it and shifting it by the
 * anchor; rotation plays no part.
 */
#include "engine/render/TextMesh.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace eng {

Rect TextMesh::worldBounds() const {
  const Transform& t = transform();
  Vec2 scale = t.lossyScale();
  Vec2 size = measureText(text, fontSize, bold, 0.0f);
  // Absolute values keep the box's size positive when the transform is mirrored.
  size = {size.x * std::abs(scale.x), size.y * std::abs(scale.y)};
  Vec2 at = t.position();
  return {at.x - anchorX(alignment) * size.x, at.y - anchorY(alignment) * size.y, size.x, size.y};
}

}  // namespace eng
