/*
 * Picks the point a mover should head for and leaves the driving to its Navigator. A cycle
 * advances the timers, renews a random goal point that is due, runs checkTarget once per
 * targetCheckInterval and then runs the navigator towards the latest goal. checkTarget chooses
 * between a point near the birth place and one near the target, and closeness to the region edge
 * forces the former for a few seconds. Both initBase and initBody must have run before cycle does
 * anything.
 */
#include "game/movement/FollowEnemyMovement2.h"

#include <cmath>

#include "engine/core/Time.h"
#include "game/objects/BaseObj.h"
#include "game/weapons/WeaponRange.h"
#include "game/core/Instance.h"
#include "game/core/ProjectMath.h"
#include "game/core/ProjectUtils.h"

namespace {

XY pointAt(float cx, float cy, float radius, float angleDegree) {
  const float rad = ProjectMath::toRadians(angleDegree);
  return XY::create(cx + radius * std::cos(rad), cy + radius * std::sin(rad));
}

bool isAlive(const std::shared_ptr<BaseObj>& obj) { return obj && !obj->isDeath; }

}  // namespace

// followDist lies one cell beyond agrDist, so a target hovering at the rim of the aggression range
// is not dropped and found again in turn. The random part of the interval keeps movers created
// together from searching in step.
FollowEnemyMovement2::FollowEnemyMovement2()
    : targetCheckInterval(0.8f + 0.5f * Instance::GET().random.nextFloat()),
      agrDist(WeaponRange::LARGE() + 0.5f * C),
      followDist(agrDist + C) {}

void FollowEnemyMovement2::initBase(std::shared_ptr<BaseObj> record) {
  baseObj = std::move(record);
  navigator.baseObj = baseObj;
  // The first goal is the birth point itself; a mover standing there counts as arrived, so its
  // first check without a target already draws a random point.
  nearOriginXY = XY::create(baseObj->originX, baseObj->originY);
  navigator.setTargetXY(nearOriginXY.x, nearOriginXY.y);
  targetSearcher.emplace(baseObj->alliance, agrDist);
  targetSearcher->setSmartSearch(false);
}

void FollowEnemyMovement2::cycle() {
  // initBase sets the navigator's record and targetSearcher together, so past this test
  // checkTarget can dereference the searcher.
  if (!navigator.isInited()) return;
  const float dt = eng::Time::deltaTime();
  sinceTargetCheck += dt;
  sinceLastOriginRandom += dt;
  sinceLastTargetRandom += dt;
  if (edgeDetectedTimer > 0.0f) edgeDetectedTimer -= dt;

  // Flying movers get a new wander point as soon as one is due; ground movers wait for the next
  // checkTarget.
  if (baseObj->isFlying && !lastTargetObj && needUpdateOriginRandom()) {
    updateOriginRandom();
    navigator.setTargetXY(nearOriginXY.x, nearOriginXY.y);
  }
  if (isAlive(lastTargetObj) && needupdateTargetRandom() && edgeDetectedTimer <= 0.0f) {
    updateNearTargetRandom();
    navigator.setTargetXY(nearTargetXY.x, nearTargetXY.y);
  }
  if (sinceTargetCheck >= targetCheckInterval) {
    sinceTargetCheck = 0.0f;
    checkTarget();
  }
  navigator.cycle();
}

void FollowEnemyMovement2::checkTarget() {
  const float x = baseObj->x;
  const float y = baseObj->y;
  // A living target inside followDist is kept without looking for a better one.
  const bool keep =
      isAlive(lastTargetObj) && ProjectMath::getDistance(x, y, lastTargetObj->x, lastTargetObj->y) < followDist;
  if (!keep) {
    targetSearcher->cycle(x, y);
    lastTargetObj = targetSearcher->getTarget();
  }
  // Each check near the edge restarts the timer. lastTargetObj stays set, so the chase can resume
  // once the timer runs out.
  if (isRegionBounded && isNearRegionEdge(x, y)) edgeDetectedTimer = EDGE_IGNORE_TIME;

  if (!lastTargetObj || edgeDetectedTimer > 0.0f) {
    if (needUpdateOriginRandom()) updateOriginRandom();
    navigator.setTargetXY(nearOriginXY.x, nearOriginXY.y);
  } else if (!moveRandomNearTarget) {
    navigateToEnemy(*lastTargetObj);
  } else if (needupdateTargetRandom()) {
    updateNearTargetRandom();
    navigator.setTargetXY(nearTargetXY.x, nearTargetXY.y);
  }
}

bool FollowEnemyMovement2::needUpdateOriginRandom() const {
  // The age limit replaces a point that the mover cannot reach.
  return sinceLastOriginRandom > ORIGIN_RANDOM_MAX_AGE ||
         Navigator::isNearXY(nearOriginXY, baseObj->x, baseObj->y, Navigator::nearXYDist);
}

void FollowEnemyMovement2::updateOriginRandom() {
  // Angle of the mover as seen from the birth point. With the mover due east (0) and r = 0.5, the
  // new point lies at 180 degrees, due west.
  const float a = ProjectMath::calcAngleByDiffDegree(baseObj->x - baseObj->originX, baseObj->y - baseObj->originY);
  const float r = ProjectUtils::nextFloat(Instance::GET().random);
  // 120 to 240 degrees round from the mover: the patrol crosses the origin.
  nearOriginXY =
      pointAt(baseObj->originX, baseObj->originY, maxOriginDeviation, ProjectMath::normalize(a + 120.0f + 120.0f * r));
  sinceLastOriginRandom = 0.0f;
}

bool FollowEnemyMovement2::needupdateTargetRandom() const {
  if (!moveRandomNearTarget) return false;
  return sinceLastTargetRandom > TARGET_RANDOM_MAX_AGE ||
         Navigator::isNearXY(nearTargetXY, baseObj->x, baseObj->y, Navigator::nearXYDist);
}

void FollowEnemyMovement2::updateNearTargetRandom() {
  if (!lastTargetObj) return;
  const BaseObj& target = *lastTargetObj;
  const float a = ProjectMath::calcAngleByDiffDegree(baseObj->x - target.x, baseObj->y - target.y);
  const float r = ProjectUtils::nextFloat(Instance::GET().random);
  // On the far half of the circle round the target, so the mover sweeps past it.
  nearTargetXY = pointAt(target.x, target.y, enemyStopDistance, ProjectMath::normalize(a + 90.0f + 180.0f * r));
  sinceLastTargetRandom = 0.0f;
}

// The angle runs from target to mover, so the stand-off point is on the mover's own side; a mover
// closer than enemyStopDistance is sent back outwards.
void FollowEnemyMovement2::navigateToEnemy(const BaseObj& targetObj) {
  const float a = ProjectMath::calcAngleByDiffDegree(baseObj->x - targetObj.x, baseObj->y - targetObj.y);
  const XY p = pointAt(targetObj.x, targetObj.y, enemyStopDistance, a);
  navigator.setTargetXY(p.x, p.y);
}

bool FollowEnemyMovement2::isNearRegionEdge(float x, float y) {
  const float inX = Region::getInRegionPosition(x);
  const float inY = Region::getInRegionPosition(y);
  return inX < regionEdgeStart || inX > regionEdgeEnd || inY < regionEdgeStart || inY > regionEdgeEnd;
}
