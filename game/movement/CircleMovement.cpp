/*
 * Moves an object round a circle by advancing an angle each frame and computing the position
 * afresh from it, so no drift builds up.
 */
#include "game/movement/CircleMovement.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/objects/BaseObj.h"
#include "game/core/ProjectMath.h"

// The centre is derived from radius, so a different radius has to be set earlier. A record at its
// origin starts at angle 0.
void CircleMovement::initBase(std::shared_ptr<BaseObj> record) {
  baseObj = std::move(record);
  centerX = baseObj->originX - radius;
  centerY = baseObj->originY;
  angle = ProjectMath::calcAngleByDiffDegree(baseObj->x - centerX, baseObj->y - centerY);
}

void CircleMovement::initBody(eng::Transform& t) { transform = &t.gameObject(); }

void CircleMovement::cycle() {
  eng::GameObject* obj = transform.get();
  if (!baseObj || !obj) return;
  angle = ProjectMath::normalize(angle + eng::Time::deltaTime() * rotationSpeed);
  const float rad = ProjectMath::toRadians(angle);
  eng::Transform& t = obj->transform();
  t.setPosition({centerX + radius * std::cos(rad), centerY + radius * std::sin(rad)});
  // Nose along the direction of travel.
  t.setRotation(angle + 90.0f);
}
