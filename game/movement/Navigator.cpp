/*
 * Steers a physics body to the target by repeated small changes of its velocity and spin. cycle
 * snaps mover and target to grid points, asks NextStepCalculator for a neighbouring point when
 * either has changed, turns the hull towards it and adds a push. The steering mode decides how far
 * that push follows the hull, and StandingDetector can reverse it.
 */
#include "game/movement/Navigator.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/objects/BaseObj.h"
#include "game/core/ProjectMath.h"

namespace {

XY gridPoint(float x, float y) { return XY::create(Cell::roundToCell(x), Cell::roundToCell(y)); }

}  // namespace

bool Navigator::isInited() const { return baseObj && rb && transform; }

void Navigator::setBody(eng::Rigidbody2D* body, eng::Transform& moverTransform) {
  rb = body;
  transform = &moverTransform.gameObject();
}

bool Navigator::isNearXY(const XY& cell, float x, float y, float maxDiff) {
  return std::fabs(cell.x - x) <= maxDiff && std::fabs(cell.y - y) <= maxDiff;
}

float Navigator::pushFactor(float absTurn) {
  if (absTurn <= 50.0f) return 1.0f;
  if (absTurn <= 90.0f) return 0.6f;
  if (absTurn <= 120.0f) return 0.4f;
  return 0.2f;
}

void Navigator::cycle() {
  if (!isInited()) return;
  eng::Rigidbody2D* body = rb.get();
  ++cycleCnt;
  const float x = baseObj->x;
  const float y = baseObj->y;
  // Close enough on both axes: the body keeps the velocity it has, and the standing detector is
  // not fed, so resting at the target does not count as being stuck.
  if (std::fabs(targetX - x) < stopDist && std::fabs(targetY - y) < stopDist) return;

  cell = gridPoint(x, y);
  targetCell = gridPoint(targetX, targetY);
  // A new step only once the centre of a new grid point is nearly reached.
  const bool enteredNewCell = !cell.isSame(&lastCell) && isNearXY(cell, x, y, nearXYDist);
  // A changed target grid point forces a new step at once, even between two centres.
  if (enteredNewCell || !targetCell.isSame(&lastTargetCell)) {
    step.calculate(cell, targetCell, baseObj->isFlying);
    lastCell = cell;
    lastTargetCell = targetCell;
  }

  const XY next = step.getNext();
  const float toNextRad = ProjectMath::calcAngleByDiff(next.x - x, next.y - y);
  const float toNext = ProjectMath::fromRadians(toNextRad);
  const float heading = body->rotation();
  float turnLimit = rotationSpeed;

  if (baseObj->isFlying) {
    directionDependsOnRotation = DIRECTION_FULL_DEPENDS;
  } else if (cycleCnt >= MODE_CYCLES) {
    cycleCnt = 0;
    // Nothing is denied here, so only obstacles decide whether the way is open.
    const XY none = XY::create(NextStepCalculator::NO_CELL, NextStepCalculator::NO_CELL);
    const bool openAhead = NextStepCalculator::canReachNextCell(cell, heading, none, false) &&
                           NextStepCalculator::canReachNextCell(cell, toNext, none, false);
    directionDependsOnRotation = openAhead ? DIRECTION_PARTIAL_DEPENDS : DIRECTION_NOT_DEPENDS;
    // Halved here as well as in the branch below, so the limit stays the same on the cycle that
    // picks the mode.
    if (openAhead) turnLimit *= 0.5f;
  } else if (directionDependsOnRotation == DIRECTION_PARTIAL_DEPENDS) {
    turnLimit *= 0.5f;
  }

  const float turn = ProjectMath::getClosestRotationToTarget(heading, toNext);
  // The limit applies to the change in spin, which is not scaled by frame time; without the zero,
  // calls during a pause would keep adding to it.
  body->setAngularVelocity(eng::Time::timeScale() == 0.0f
                               ? 0.0f
                               : body->angularVelocity() + ProjectMath::limit(turn, -turnLimit, turnLimit));

  const float push = baseObj->isFlying ? 1.0f : pushFactor(std::fabs(turn));
  float travelRad = toNextRad;
  // In partial mode, a heading of 0 with the next point at 80 degrees pushes towards 20 degrees at
  // 0.6 strength.
  if (directionDependsOnRotation == DIRECTION_FULL_DEPENDS)
    travelRad = ProjectMath::toRadians(heading);
  else if (directionDependsOnRotation == DIRECTION_PARTIAL_DEPENDS)
    travelRad = ProjectMath::toRadians(heading + 0.25f * turn);

  standingDetector.cycle(x, y);
  // Only the push is reversed; the hull goes on turning towards the next point.
  if (standingDetector.heedGoBack()) travelRad += ProjectMath::toRadians(180.0f);

  const float amount = push * speed * eng::Time::deltaTime() * baseObj->slowDownEffect;
  body->setVelocity(body->velocity() + eng::Vec2{std::cos(travelRad), std::sin(travelRad)} * amount);
}
