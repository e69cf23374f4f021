/*
 * Steers a boss from one destination to the next. cycle does nothing until initBase and initBody
 * have both run; then it checks the destination every 0.15 s and moves every frame.
 */
#include "game/movement/BossMovement.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/objects/BaseObj.h"
#include "game/core/Instance.h"
#include "game/core/ProjectMath.h"
#include "game/core/ProjectUtils.h"

void BossMovement::initBase(std::shared_ptr<BaseObj> record) {
  baseObj = std::move(record);
  target = XY::create(baseObj->x, baseObj->y);
}

void BossMovement::initBody(eng::Transform& t) {
  transform = &t.gameObject();
  pos = t.position();
}

void BossMovement::cycle() {
  if (!baseObj || !transform) return;
  const float dt = eng::Time::deltaTime();
  sinceUpdateTargetCheck += dt;
  sinceUpdateTarget += dt;
  if (sinceUpdateTargetCheck > TARGET_CHECK_PERIOD) {
    sinceUpdateTargetCheck = 0.0f;
    updateTargetIfNeeded();
  }
  movement(dt);
}

void BossMovement::updateTargetIfNeeded() {
  const bool arrived = ProjectMath::getDistance(baseObj->x, baseObj->y, target.x, target.y) <= C;
  if (!arrived && sinceUpdateTarget <= TARGET_MAX_AGE) return;
  sinceUpdateTarget = 0.0f;
  // The new direction lies 120 to 240 degrees on from the old one, seen from the origin, for r
  // within 0..1. With a = 30 and r = 0.5 it is 210, straight across the circle.
  const float a = ProjectMath::calcAngleByDiffDegree(target.x - baseObj->originX, target.y - baseObj->originY);
  const float r = ProjectUtils::nextFloat(Instance::GET().random);
  const float rad = ProjectMath::toRadians(ProjectMath::normalize(a + 120.0f + 120.0f * r));
  target = XY::create(baseObj->originX + radius * std::cos(rad), baseObj->originY + radius * std::sin(rad));
  directionToTarget.update(
      ProjectMath::normalize(ProjectMath::calcAngleByDiffDegree(target.x - baseObj->x, target.y - baseObj->y)));
}

void BossMovement::movement(float deltaTime) {
  eng::GameObject* obj = transform.get();
  if (!obj || !baseObj) return;
  eng::Transform& t = obj->transform();
  const float step = rotationSpeedPerSecond * deltaTime;
  // A frame of 0.05 s allows a turn of 1 degree. While more remains, the boss only turns; within
  // one step it takes the exact angle and drives in the same frame.
  const float turn = ProjectMath::getClosestRotationToTarget(baseObj->rotation, directionToTarget.angle);
  if (turn > step) {
    ProjectUtils::setAngle(t, baseObj->rotation + step);
    return;
  }
  if (turn < -step) {
    ProjectUtils::setAngle(t, baseObj->rotation - step);
    return;
  }
  if (turn != 0.0f) ProjectUtils::setAngle(t, directionToTarget.angle);
  // The position is accumulated here and not read back from the transform, so a move made
  // elsewhere is overwritten.
  pos += eng::Vec2{directionToTarget.cosX, directionToTarget.sinY} * (speedPerSecond * deltaTime);
  t.setPosition(pos);
}
