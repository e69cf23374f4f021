// One grid cell: 62 world points square. Positions truncate towards zero, so
// everything strictly between -62 and 62 has cell index 0.
#pragma once

#include "game/core/ProjectMath.h"

class Cell {
 public:
  static constexpr int POINTS_IN_CELL = 62;
  static constexpr int HALF_CELL = POINTS_IN_CELL / 2;

  static int getIndexForPosition(float worldPosition) {
    return ProjectMath::truncate(worldPosition / static_cast<float>(POINTS_IN_CELL));
  }
  static float getPositionForIndex(int worldIndex) { return static_cast<float>(worldIndex * POINTS_IN_CELL); }
  // Nearest grid point, for positions >= -31.
  static float roundToCell(float worldPosition) {
    return getPositionForIndex(getIndexForPosition(worldPosition + static_cast<float>(HALF_CELL)));
  }
};
