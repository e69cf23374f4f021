// A polyline in the world: points in local space (moving, turning and scaling with the
// transform) or in world space, a width in world points and a colour.
//
// Template settings: "points" [[x, y], ...], "width" (2), "worldSpace" (false), "loop"
// (close the line back to its first point), "color", "sortingLayer", "sortingOrder".
#pragma once

#include <vector>

#include "engine/render/Renderer.h"

namespace eng {

class LineRenderer : public Renderer {
 public:
  LineRenderer() : Renderer(Kind::Line) {}

  float width = 2.0f;
  bool worldSpace = false;
  bool loop = false;

  int positionCount() const { return static_cast<int>(points_.size()); }
  // New points start at the origin.
  void setPositionCount(int count);
  // Out-of-range indices are ignored (set) or read as the origin (get).
  void setPosition(int index, Vec2 point);
  Vec2 getPosition(int index) const;
  void setPositions(std::vector<Vec2> points) { points_ = std::move(points); }
  const std::vector<Vec2>& positions() const { return points_; }

  // The points in world space.
  void worldPoints(std::vector<Vec2>& out) const;
  Rect worldBounds() const override;

 private:
  std::vector<Vec2> points_;
};

}  // namespace eng
