// The tests every area effect applies to the records of the nearest cache, and the
// screen tint a harmful area gives the player standing in it.
#pragma once

#include <cmath>

#include "engine/core/Math.h"
#include "game/objects/BaseObj.h"
#include "game/core/ProjectMath.h"

namespace area {

// Areas act on living records that take sides.
inline bool affects(const BaseObj& another) { return another.alliance != Alliance::DEFAULT && !another.isDeath; }

// Strictly within dist of (x, y): the cheap x test first.
inline bool within(float x, float y, const BaseObj& another, float dist) {
  if (std::fabs(another.x - x) >= dist) return false;
  return ProjectMath::getDistance(another.x, another.y, x, y) < dist;
}

void tintScreen(float time, eng::Color color);

}  // namespace area
