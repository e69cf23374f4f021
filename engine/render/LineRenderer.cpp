/*
 * Keeps the polyline's points and derives world positions and bounds from them afresh on each
 * call, so a moved transform needs no update here.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace eng {

// A negative count empties the line; shrinking drops points from the end.
void LineRenderer::setPositionCount(int count) { points_.resize(static_cast<size_t>(std::max(0, count))); }

void LineRenderer::setPosition(int index, Vec2 point) {
  if (index >= 0 && index < positionCount()) points_[static_cast<size_t>(index)] = point;
}

Vec2 LineRenderer::getPosition(int index) const {
  return index >= 0 && index < positionCount() ? points_[static_cast<size_t>(index)] : Vec2{};
}

void LineRenderer::worldPoints(std::vector<Vec2>& out) const {
  out.clear();
  const Transform& t = transform();
  for (Vec2 p : points_) out.push_back(worldSpace ? p : t.localToWorld(p));
}

Rect LineRenderer::worldBounds() const {
  std::vector<Vec2> pts;
  worldPoints(pts);
  if (pts.empty()) return {};
  Vec2 lo = pts.front(), hi = pts.front();
  for (Vec2 p : pts) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  // Half the width goes on each side: a width of 2 along (0, 0) to (10, 0) gives a box at (-1,
  // -1), 12 by 2.
  float h = width * 0.5f;
  return {lo.x - h, lo.y - h, hi.x - lo.x + width, hi.y - lo.y + width};
}

}  // namespace eng
