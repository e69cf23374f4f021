// Bosses move without physics between random points on a circle round their birth
// point: they turn in place first, then drive straight.
#pragma once

#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/core/CosSin.h"
#include "game/world/Cell.h"
#include "game/world/XY.h"

class BaseObj;

namespace eng {
class Transform;
}

class BossMovement {
 public:
  static constexpr float C = static_cast<float>(Cell::POINTS_IN_CELL);
  static constexpr float TARGET_CHECK_PERIOD = 0.15f;
  // A destination not reached by then is replaced.
  static constexpr float TARGET_MAX_AGE = 30.0f;

  // The first check draws a destination, since the boss stands on this one.
  void initBase(std::shared_ptr<BaseObj> record);
  void initBody(eng::Transform& transform);
  void cycle();
  // Reads the heading from the record, which the behaviour writes back every frame.
  void movement(float deltaTime);
  void updateTargetIfNeeded();

  std::shared_ptr<BaseObj> baseObj;
  // The boss's engine object, whose transform this is.
  eng::ObjRef transform;
  eng::Vec2 pos;
  XY target;
  CosSin directionToTarget;
  float sinceUpdateTargetCheck = 0.0f;
  float sinceUpdateTarget = 0.0f;
  float radius = 4.0f * C;
  float rotationSpeedPerSecond = 20.0f;
  float speedPerSecond = 0.8f * C;
};
