// The circling aircraft: a fixed circle at constant angular speed, counter-clockwise
// round a point west of its origin and through the origin.
#pragma once

#include <memory>

#include "engine/core/Handle.h"
#include "game/world/Cell.h"

class BaseObj;

namespace eng {
class Transform;
}

class CircleMovement {
 public:
  void initBase(std::shared_ptr<BaseObj> record);
  void initBody(eng::Transform& transform);
  void cycle();

  float radius = 3.0f * static_cast<float>(Cell::POINTS_IN_CELL);
  // Degrees per second.
  float rotationSpeed = 40.0f;
  std::shared_ptr<BaseObj> baseObj;
  // The aircraft's engine object, whose transform this is.
  eng::ObjRef transform;
  float centerX = 0.0f;
  float centerY = 0.0f;
  // Position on the circle, degrees.
  float angle = 0.0f;
};
