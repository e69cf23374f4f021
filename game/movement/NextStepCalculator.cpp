/*
 * Turns the angle to the target into one of eight directions and stores the neighbouring grid
 * point there. calculate first decides which point is denied, then tests candidate directions with
 * canReachNextCell until one passes. It remembers start and target between calls, so each mover
 * needs its own instance.
 */
#include "game/movement/NextStepCalculator.h"

#include <cmath>

#include "game/core/ProjectMath.h"
#include "game/movement/RoughCollisionCheck.h"

namespace {

bool isFree(const XY& p, const XY& denied) {
  return !p.isSame(&denied) && !RoughCollisionCheck::hasCollisionSimple(p.x, p.y);
}

}  // namespace

XY NextStepCalculator::getCellForDirection(const XY& start, float angleToTarget) {
  // At 45 degrees the longer step gives one full cell on each axis; rounding removes the float
  // error.
  const float length = isSkewAngle(angleToTarget) ? nextCellSkewOffset : C;
  const float rad = ProjectMath::toRadians(angleToTarget);
  return XY::create(Cell::roundToCell(start.x + length * std::cos(rad)),
                    Cell::roundToCell(start.y + length * std::sin(rad)));
}

bool NextStepCalculator::canReachNextCell(const XY& start, float angle, const XY& denied, bool skipCollisionCheck) {
  const XY p = getCellForDirection(start, angle);
  if (skipCollisionCheck) return !p.isSame(&denied);
  if (!isFree(p, denied)) return false;
  if (!isSkewAngle(angle)) return true;
  // A diagonal must not cut the corner of either side.
  return isFree(getCellForDirection(start, angle - 45.0f), denied) &&
         isFree(getCellForDirection(start, angle + 45.0f), denied);
}

void NextStepCalculator::calculate(const XY& startCell, const XY& targetCell, bool skipCollisionCheck) {
  // Denying the point just left stops a mover from swinging between two points in front of an
  // obstacle. A new target lifts the ban, since going back may then be right.
  if (targetCell.isSame(&prevTargetCell) && !startCell.isSame(&prevStartCell))
    deniedCell = prevStartCell;
  else
    deniedCell = XY::create(NO_CELL, NO_CELL);
  prevStartCell = startCell;
  prevTargetCell = targetCell;

  float theta = ProjectMath::normalize(
      ProjectMath::calcAngleByDiffDegree(targetCell.x - startCell.x, targetCell.y - startCell.y));
  if (theta >= 360.0f) theta -= 360.0f;

  auto reachable = [&](float angle) { return canReachNextCell(startCell, angle, deniedCell, skipCollisionCheck); };
  auto take = [&](float angle) { nextCell = getCellForDirection(startCell, angle); };

  // Nearest multiple of 45, then below the nearest multiple of 90. For theta = 60 these are 45 and
  // 90, and as 60 < 90 the order tried is 45, 90, 0, 180, then 270 untested.
  const float b = std::floor((theta + 22.5f) / 45.0f) * 45.0f;
  if (reachable(b)) {
    take(b);
    return;
  }
  const float d = std::floor((theta + 45.0f) / 90.0f) * 90.0f;
  // Target clockwise of the axis: try the clockwise turn first.
  const auto& offsets = theta < d ? resolveAnglesMinus : resolveAnglesPlus;
  if (b != d && reachable(d)) {
    take(d);
    return;
  }
  const float base = d;
  for (size_t i = 0; i + 1 < offsets.size(); ++i) {
    const float angle = base + static_cast<float>(offsets[i]);
    if (reachable(angle)) {
      take(angle);
      return;
    }
  }
  // Ensures nextCell is set on every call, even if this point is blocked or denied.
  take(base + static_cast<float>(offsets.back()));
}
