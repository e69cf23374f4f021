/*
 * Flies a small drone around its carrier and fires from it. The offset from the carrier is the
 * shared state: movement changes it, the projectile start methods add it to the carrier's
 * position, and the drawing is placed by it. The concrete weapons set their own reload, spread or
 * gun offset and decide in createProjectile whether a bullet or a beam comes out.
 */
#include "game/weapons/WeaponDrones.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Template.h"
#include "game/objects/BaseObj.h"
#include "game/projectiles/Bullets.h"
#include "game/weapons/LaserGun.h"
#include "game/objects/LifeController.h"
#include "game/weapons/WeaponFx.h"
#include "game/core/Instance.h"
#include "game/core/PrefabCache.h"
#include "game/core/ProjectMath.h"

namespace {

using Sound = WeaponFx::Sound;

constexpr float DRONE_SPREAD = 20.0f;
constexpr float LASER_GUN_OFFSET = 0.1f * Gun::C;
constexpr float FROST_RELOAD = 0.5f;

}  // namespace

PrefabCache WeaponDrone40::prefab("prefabs/weapon-drone-01");
PrefabCache WeaponDroneLaser::prefab("prefabs/weapon-drone-02");
PrefabCache WeaponDroneFrost::prefab("prefabs/weapon-drone-03");

WeaponDroneBase::WeaponDroneBase(std::shared_ptr<BaseObj> carrier, float attackDist, PrefabCache& drawable)
    : Gun(std::move(carrier), attackDist), random(Instance::GET().random), drawable(drawable) {}

void WeaponDroneBase::cycle(float deltaTime) {
  // The gun runs before the movement, so a shot leaves from the offset at which the drone was last
  // drawn. The drawing is updated last, so one created in this cycle is also confirmed in it.
  Gun::cycle(deltaTime);
  movement(deltaTime);
  destroyDrawableIfDeath();
  createDrawableIfAlive();
  updateDrawableIfHas();
}

float WeaponDroneBase::getProjStartX(const BaseObj&) const { return baseObj->x + xFromOwner; }
float WeaponDroneBase::getProjStartY(const BaseObj&) const { return baseObj->y + yFromOwner; }

void WeaponDroneBase::movement(float deltaTime) {
  const int span = static_cast<int>(2.0f * MAX_FROM_OWNER);
  // The initial target (0, 0) counts as over the carrier, so the first cycle draws a new one. In
  // units of C, (0.3, 0.4) is drawn again, while (0.3, 0.9) is accepted because one axis is far
  // enough out.
  while (needNewTarget()) {
    xTarget = static_cast<float>(random.range(0, span)) - MAX_FROM_OWNER;
    yTarget = static_cast<float>(random.range(0, span)) - MAX_FROM_OWNER;
  }
  directionToTarget.setAngle(ProjectMath::calcAngleByDiffDegree(xTarget - xFromOwner, yTarget - yFromOwner));
  // The turn per cycle is limited, 3.6 degrees at 0.02 s, so the drone flies arcs at constant
  // speed. Its turning radius is about 1.2 C / 3.14 = 0.38 C, less than NEAR_DIST; with a larger
  // one it could circle a point without reaching it.
  currentDirection.setAngle(ProjectMath::rotateToTargetWithSpeedLimit(
      currentDirection.getAngle(), directionToTarget.getAngle(), ROTATION_SPEED * deltaTime));
  xFromOwner += SPEED * deltaTime * currentDirection.getCos();
  yFromOwner += SPEED * deltaTime * currentDirection.getSin();
  // Gives the target search the same offset as the shots, so both work from the drone and not from
  // the carrier.
  xCorrectionForTargetSearch = xFromOwner;
  yCorrectionForTargetSearch = yFromOwner;
}

bool WeaponDroneBase::needNewTarget() const {
  const bool overCarrier = std::fabs(xTarget) < NEAR_DIST && std::fabs(yTarget) < NEAR_DIST;
  return overCarrier || ProjectMath::getDistance(xFromOwner, yFromOwner, xTarget, yTarget) < NEAR_DIST;
}

void WeaponDroneBase::destroyDrawableIfDeath() {
  if (!baseObj->isDeath) return;
  if (DestroyIfDetachedChecker* d = drawableObjectScript.get()) eng::destroy(&d->gameObject());
  drawableObjectScript = {};
}

void WeaponDroneBase::createDrawableIfAlive() {
  if (baseObj->isDeath) return;
  const DestroyIfDetachedChecker* d = drawableObjectScript.get();
  // A drawing that reports itself destroyed counts as missing even if the handle still resolves,
  // and a new one replaces it.
  if (d != nullptr && !d->isDestroyed()) return;
  eng::Scene* scene = eng::SceneManager::activeScene();
  if (scene == nullptr) return;
  eng::GameObject* obj =
      eng::instantiate(drawable.get(), *scene, eng::Vec2{baseObj->x + xFromOwner, baseObj->y + yFromOwner}, 0.0f);
  drawableObjectScript = obj != nullptr ? obj->getComponent<DestroyIfDetachedChecker>() : nullptr;
}

void WeaponDroneBase::updateDrawableIfHas() {
  DestroyIfDetachedChecker* d = drawableObjectScript.get();
  if (d == nullptr || d->isDestroyed()) return;
  d->confirmAttachedOnCycle();
  d->transform().setPosition(eng::Vec2{baseObj->x + xFromOwner, baseObj->y + yFromOwner});
}

WeaponDrone40::WeaponDrone40(std::shared_ptr<BaseObj> carrier, float attackDist,
                             std::unique_ptr<ReloaderContract> newReloader)
    : WeaponDroneBase(std::move(carrier), attackDist, prefab) {
  // Without a reloader of its own, the weapon keeps the one it has from Gun.
  if (newReloader) reloader = std::move(newReloader);
  maxDeviationAngle = DRONE_SPREAD;
}

BaseProj* WeaponDrone40::createProjectile(float x, float y, float angle, const std::shared_ptr<BaseObj>&) {
  WeaponFx::play(Sound::SHOOT_01, x, y);
  return Bullet40::create(x, y, angle);
}

WeaponDroneLaser::WeaponDroneLaser(std::shared_ptr<BaseObj> carrier, float attackDist)
    : WeaponDroneBase(std::move(carrier), attackDist, prefab) {
  gunOffset = LASER_GUN_OFFSET;
  needShootSmoke = false;
}

BaseProj* WeaponDroneLaser::createProjectile(float x, float y, float angle, const std::shared_ptr<BaseObj>& target) {
  // Shares the beam code of LaserGun but passes this class's own damage, 12 instead of 15.
  LaserGun::createLaserBeam(damage, x, y, angle, *target, DamageOwner::from(baseObj.get()));
  return nullptr;
}

WeaponDroneFrost::WeaponDroneFrost(std::shared_ptr<BaseObj> carrier, float attackDist)
    : WeaponDroneBase(std::move(carrier), attackDist, prefab) {
  reloader = std::make_unique<Reloader>(FROST_RELOAD);
  maxDeviationAngle = DRONE_SPREAD;
  needShootSmoke = false;
}

BaseProj* WeaponDroneFrost::createProjectile(float x, float y, float angle, const std::shared_ptr<BaseObj>&) {
  WeaponFx::play(Sound::SHOOT_08, x, y);
  return Bullet40Frost::create(x, y, angle);
}
