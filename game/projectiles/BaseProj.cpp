/*
 * Moves a projectile each frame and applies direct and splash damage to hostile living records
 * from the nearest cache. movementAndHitting() steers, steps forward, checks range and lifetime,
 * then decides whether hitTest() is due. A hit damages the record, splashes its neighbours and
 * finally calls the subclass's onHit(). The direction lives in cos and sin, which the creator must
 * set to match the angle, as only homing recalculates them.
 */
#include "game/projectiles/BaseProj.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/resources/Template.h"
#include "game/objects/BaseObj.h"
#include "game/combat/HitController.h"
#include "game/core/Instance.h"
#include "game/core/PrefabCache.h"
#include "game/core/ProjectMath.h"

namespace {

const NearestCache::List& nearest() { return Instance::GET().gameData.nearestInteractable.get(); }

bool isHostileAndAlive(int32_t srcAlliance, const BaseObj& obj) {
  return Alliance::needAttack(srcAlliance, obj.alliance) && !obj.isDeath;
}

}  // namespace

eng::GameObject* BaseProj::instantiateFrom(PrefabCache& cache, float x, float y, float angle) {
  eng::Scene* scene = eng::SceneManager::activeScene();
  if (scene == nullptr) return nullptr;
  return eng::instantiate(cache.get(), *scene, eng::Vec2{x, y}, angle);
}

void BaseProj::onMaxDistReached() { eng::destroy(&gameObject()); }

void BaseProj::update() {
  if (isActive && !skipMovement) movementAndHitting();
  // Runs every frame, even when the projectile is inactive or its movement is skipped.
  onUpdate();
}

void BaseProj::movementAndHitting() {
  const float dt = eng::Time::deltaTime();
  lifeTimeSec -= dt;

  eng::Transform& t = transform();
  if (targetToFollow) {
    if (targetToFollow->isDeath) {
      // Letting go of a dead target leaves cos and sin alone, so the projectile flies on straight.
      targetToFollow.reset();
    } else {
      const eng::Vec2 p = t.position();
      const float desired = ProjectMath::calcAngleByDiffDegree(targetToFollow->x - p.x, targetToFollow->y - p.y);
      const float angle = ProjectMath::rotateToTargetWithSpeedLimit(t.rotation(), desired, followRotationSpeed * dt);
      t.setRotation(angle);
      const float r = ProjectMath::toRadians(angle);
      cos = std::cos(r);
      sin = std::sin(r);
    }
  }

  const float step = dt * speed;
  t.translate(eng::Vec2{cos, sin} * step);
  traveledDist += step;

  // Checked before the hit test, so the frame that exceeds the range or lifetime deals no direct
  // hit.
  if (traveledDist > maxDist || lifeTimeSec < 0.0f) {
    onMaxDistReached();
    return;
  }

  if (hasGroundTarget) {
    const eng::Vec2 p = t.position();
    distToGroundTarget = ProjectMath::getDistance(p.x, p.y, groundTarget.x, groundTarget.y);
    if (isHighFly) updateHighFlyScale();
    // A shot at the ground passes over everything until it is within distToHit of its point, then
    // tests every frame. Other projectiles test on every third frame only.
    if (!(distToGroundTarget < distToHit)) return;
  } else if (eng::Time::frameCount() % 3 != 0) {
    return;
  }
  hitTest();
}

void BaseProj::updateHighFlyScale() {
  if (distToGroundTargetAtStart <= 0.0f) return;
  const float progress = 1.0f - distToGroundTarget / distToGroundTargetAtStart;
  const float bump = 0.5f - std::fabs(progress - 0.5f);
  // Peaks halfway, where bump is 0.5. A shot over one cell gets height 0.5 and grows to 1.25 times
  // its starting scale; from 1.4 cells on, the cap of 0.7 limits the peak to 1.35 times.
  const float height = std::min(distToGroundTargetAtStart / C * 0.5f, 0.7f);
  const float scale = scaleAtStart + height * bump * scaleAtStart;
  transform().setLocalScale(eng::Vec2{scale, scale});
}

void BaseProj::hitTest() {
  const eng::Vec2 p = transform().position();
  for (const auto& record : nearest()) {
    BaseObj& obj = *record;
    if (!isHostileAndAlive(srcAlliance, obj)) continue;
    const float r = distToHit + obj.extraHitDist;
    // The comparison on x alone rejects most far records before the full distance is worked out.
    if (!(std::fabs(obj.x - p.x) < r) || !(ProjectMath::getDistance(p.x, p.y, obj.x, obj.y) < r)) continue;
    if (!needDamage(obj)) continue;
    HitController::hit(damage, obj, damageOwner);
    // The record just hit is left out, so it does not take splash on top of the direct damage.
    splashIfNeeded(&obj);
    onHit(p, obj);
    // When stopAfterHit is false, one test can hit several records, each with its own splash.
    if (stopAfterHit) break;
  }
}

void BaseProj::splashIfNeeded(const BaseObj* ignored) {
  const eng::Vec2 p = transform().position();
  splashDamage(splashDist, srcAlliance, p.x, p.y, damage, ignored, damageOwner);
}

void BaseProj::splashDamage(float splashDist, int32_t srcAlliance, float x, float y, float damage,
                            const BaseObj* ignored, int32_t damageOwner) {
  // Also guards the division below.
  if (splashDist <= 0.0f) return;
  for (const auto& record : nearest()) {
    BaseObj& obj = *record;
    if (&obj == ignored || !isHostileAndAlive(srcAlliance, obj)) continue;
    if (!(std::fabs(obj.x - x) < splashDist)) continue;
    const float d = ProjectMath::getDistance(x, y, obj.x, obj.y);
    if (!(d < splashDist)) continue;
    // Damage falls off linearly: with splashDist 100 and damage 40, a record at distance 25 takes
    // 30.
    HitController::hit((1.0f - d / splashDist) * damage, obj, damageOwner);
  }
}
