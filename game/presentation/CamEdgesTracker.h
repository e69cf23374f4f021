// The world rectangle the camera shows, published every frame for on-screen tests.
#pragma once

#include "engine/core/Math.h"

namespace eng {
class Camera;
}

class CamEdgesTracker {
 public:
  static constexpr float depth = -10.0f;

  float left = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
  float top = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  // Strictly inside: a point on an edge is off screen.
  bool isOnScreen(float x, float y) const { return x > left && x < right && y > bottom && y < top; }
  bool isOnScreen(float x, float y, float offset) const {
    return x > left - offset && x < right + offset && y > bottom - offset && y < top + offset;
  }
  // Reads the camera's visible rectangle from the screen corners.
  void update(const eng::Camera& camera);
  // Screen pixels per cell.
  float getCellInScreenSide() const;
  // Sets the rectangle directly (the camera's view, or a test's).
  void setRect(float leftEdge, float bottomEdge, float rightEdge, float topEdge) {
    left = leftEdge;
    bottom = bottomEdge;
    right = rightEdge;
    top = topEdge;
    width = right - left;
    height = top - bottom;
  }
};
