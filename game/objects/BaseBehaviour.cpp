/*
 * Links an engine object to its BaseObj record: it carries position between the two, reports death
 * and resurrection through hooks, holds the object inside its origin region and turns its top
 * part. attach supplies the record, and the per-object methods cope with its absence, mostly by
 * returning at once. The collision helpers go the other way, from a touched engine object to its
 * behaviour.
 */
#include "game/objects/BaseBehaviour.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/objects/BaseObj.h"
#include "game/objects/StrongIndicator.h"
#include "game/core/ProjectMath.h"
#include "game/world/Region.h"

namespace {

constexpr float kTurretDegreesPerSecond = 450.0f;

BaseBehaviour* behaviourOn(eng::GameObject& object) {
  // Looks on the object itself and then on its direct parent only; a collider nested deeper yields
  // null.
  if (auto* b = object.getComponent<BaseBehaviour>()) return b;
  eng::Transform* parent = object.transform().parent();
  return parent ? parent->gameObject().getComponent<BaseBehaviour>() : nullptr;
}

}  // namespace

BaseBehaviour::BaseBehaviour() = default;
BaseBehaviour::~BaseBehaviour() = default;

void BaseBehaviour::attach(std::shared_ptr<BaseObj> record) {
  baseObj = std::move(record);
  // Called after the record is stored, so the hook can already use it.
  onBaseAttached();
}

BaseBehaviour* BaseBehaviour::tryGetBaseFromCollision(const eng::Collision2D& collision) {
  return collision.gameObject ? behaviourOn(*collision.gameObject) : nullptr;
}

BaseBehaviour* BaseBehaviour::tryGetBaseFromCollider(const eng::Collider2D& collider) {
  return behaviourOn(collider.gameObject());
}

void BaseBehaviour::onUpdate1() {
  if (!baseObj || !baseObj->isStrong) return;
  if (!strongIndicator) strongIndicator = std::make_unique<StrongIndicator>();
  strongIndicator->onObjectCycle(baseObj.get());
}

void BaseBehaviour::onDestroy1() {
  if (strongIndicator) strongIndicator->onObjBehaviourDestroy();
}

void BaseBehaviour::onDestroy() { onDestroy1(); }

// Compares the record with the last state seen, so each hook runs once per change. The flag is
// updated before the hook, which keeps a nested call from firing it again.
void BaseBehaviour::checkDeathState() {
  if (!baseObj) return;
  if (baseObj->isDeath && !wasDeath) {
    wasDeath = true;
    onDeath();
  } else if (!baseObj->isDeath && wasDeath) {
    wasDeath = false;
    onResurrect();
  }
}

void BaseBehaviour::limitPositionByRegion(eng::Transform& transform, eng::Rigidbody2D* rb,
                                          eng::BodyType defaultType) {
  if (!baseObj) return;
  eng::Vec2 p = transform.position();
  const int rx = Region::getIndexForWorldPosition(p.x);
  const int ry = Region::getIndexForWorldPosition(p.y);
  if (rx != baseObj->originRegionX || ry != baseObj->originRegionY) {
    // Outside the region the body returns to the last position seen inside and turns static, which
    // stops it. The next call then finds it inside and restores defaultType.
    transform.setPosition({prevXInRegionChecked, prevYInRegionChecked});
    if (rb) rb->setBodyType(eng::BodyType::Static);
    return;
  }
  prevXInRegionChecked = p.x;
  prevYInRegionChecked = p.y;
  if (rb && rb->bodyType() != defaultType) rb->setBodyType(defaultType);
}

void BaseBehaviour::notifyBaseObjPosition(const eng::Transform& transform) {
  if (!baseObj) return;
  eng::Vec2 p = transform.position();
  baseObj->updatePositionAndRotation(p.x, p.y, transform.rotation());
}

// The reverse of notifyBaseObjPosition, for position only; the rotation is left as it is.
void BaseBehaviour::moveTransformToXY(eng::Transform& transform) {
  if (!baseObj) return;
  transform.setPosition({baseObj->x, baseObj->y});
}

void BaseBehaviour::updateTopAngle(const BaseObj* target, eng::Transform& top, const eng::Transform& bottom) {
  updateTopAngle(target, top, bottom, 1.0f, 0.0f, 0);
}

// The index picks a rest flag, so several tops on one hull can return independently.
void BaseBehaviour::updateTopAngle(const BaseObj* target, eng::Transform& top, const eng::Transform& bottom,
                                   float mult, float noTargetAdditionalAngle, int index) {
  float desired;
  if (target) {
    eng::Vec2 from = bottom.position();
    desired = ProjectMath::fromRadians(ProjectMath::calcAngleByDiff(target->x - from.x, target->y - from.y));
  } else {
    // An immovable object leaves its top pointing where it last aimed.
    if (baseObj && !baseObj->isMovable) {
      topWasAtBaseAngle[static_cast<size_t>(index)] = true;
      return;
    }
    desired = ProjectMath::normalize(bottom.rotation() + noTargetAdditionalAngle);
  }
  const float current = top.rotation();
  const float diff = ProjectMath::getClosestRotationToTarget(current, desired);
  // At 0.02 seconds a frame and mult 1 this is 9 degrees: a difference of 30 turns by 9, one of 5
  // lands exactly.
  const float step = kTurretDegreesPerSecond * eng::Time::deltaTime() * mult;
  const float turned = current + ProjectMath::limit(diff, -step, step);
  bool& atRest = topWasAtBaseAngle[static_cast<size_t>(index)];
  if (target) {
    top.setRotation(turned);
    atRest = false;
  } else if (!atRest) {
    top.setRotation(turned);
    // The last step reached the base angle, so from the next call on the top follows the hull
    // directly, without the turning limit. A new target clears the flag, and the return after it
    // is gradual again.
    if (std::fabs(diff) < step) atRest = true;
  } else {
    top.setRotation(desired);
  }
}
