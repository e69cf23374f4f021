// Drives a ground or flying mover's body towards a target point one grid step at a time:
// turns towards the next grid point and pushes with a strength that falls with the
// turning error. Backs up for a moment when stuck.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Handle.h"
#include "game/movement/NextStepCalculator.h"
#include "game/movement/StandingDetector.h"
#include "game/world/Cell.h"
#include "game/world/XY.h"

class BaseObj;

namespace eng {
class Rigidbody2D;
class Transform;
}  // namespace eng

class Navigator {
 public:
  // How far the push follows the hull's heading instead of the way to the next point.
  static constexpr int32_t DIRECTION_NOT_DEPENDS = 0;
  static constexpr int32_t DIRECTION_PARTIAL_DEPENDS = 1;
  static constexpr int32_t DIRECTION_FULL_DEPENDS = 2;
  static constexpr float nearXYDist = 0.25f * static_cast<float>(Cell::POINTS_IN_CELL);
  // Cycles between two choices of the steering mode.
  static constexpr int32_t MODE_CYCLES = 6;

  bool isInited() const;
  void setBody(eng::Rigidbody2D* body, eng::Transform& moverTransform);
  void setTargetXY(float x, float y) {
    targetX = x;
    targetY = y;
  }
  // Once per frame.
  void cycle();
  static bool isNearXY(const XY& cell, float x, float y, float maxDiff);
  // Share of the push at this turning error (degrees).
  static float pushFactor(float absTurn);

  StandingDetector standingDetector;
  float speed = 600.0f;
  float rotationSpeed = 60.0f;
  int32_t directionDependsOnRotation = DIRECTION_NOT_DEPENDS;
  int32_t cycleCnt = 0;
  eng::Ref<eng::Rigidbody2D> rb;
  // The mover's engine object, whose transform this is.
  eng::ObjRef transform;
  std::shared_ptr<BaseObj> baseObj;
  float targetX = 0.0f;
  float targetY = 0.0f;
  float stopDist = 0.2f * static_cast<float>(Cell::POINTS_IN_CELL);
  XY lastCell;
  XY lastTargetCell;
  XY cell;
  XY targetCell;
  NextStepCalculator step;
};
