// Chooses the next grid point towards a target among the eight neighbours: the nearest
// free direction, no corner cutting, and no step back to the point just left while the
// target stays put.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

#include "game/world/Cell.h"
#include "game/world/XY.h"

class NextStepCalculator {
 public:
  static constexpr float C = static_cast<float>(Cell::POINTS_IN_CELL);
  // Step length of a diagonal.
  static inline const float nextCellSkewOffset = std::sqrt(C * C + C * C);
  // Offsets tried, in order, when the nearest direction is blocked; the last one is
  // taken untested.
  static constexpr std::array<int32_t, 3> resolveAnglesPlus{90, -90, 180};
  static constexpr std::array<int32_t, 3> resolveAnglesMinus{-90, 90, 180};
  // A denied point that no grid point can equal.
  static constexpr float NO_CELL = -9999.0f;

  void calculate(const XY& startCell, const XY& targetCell, bool skipCollisionCheck);
  XY getNext() const { return nextCell; }

  // Flying movers (skipCollisionCheck) only avoid the denied point.
  static bool canReachNextCell(const XY& start, float angle, const XY& denied, bool skipCollisionCheck);
  // The neighbouring grid point in that direction (degrees).
  static XY getCellForDirection(const XY& start, float angleToTarget);
  static bool isSkewAngle(float angleDegree) { return std::fmod(angleDegree, 90.0f) != 0.0f; }

  XY prevStartCell;
  XY prevTargetCell;
  XY deniedCell{NO_CELL, NO_CELL};
  XY nextCell;
};
