/*
 * Runs mines that open into a gun, fire and fade out. start() prepares the closed look and a
 * hidden gun; update() ages the record, then either plays the fade after a shot or searches for a
 * target. Firing goes through shootAt(), which swaps the look for the gun and gets its projectile
 * from the virtual createBaseProj(), and a positive gunTimeToGone marks the fade that ends in the
 * record's death. Variants change the target rule, the projectile and, for rockets, the search
 * itself.
 */
#include "game/areas/MapMineGun.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "game/actors/ObjVisibility.h"
#include "game/projectiles/BaseProj.h"
#include "game/projectiles/Bullets.h"
#include "game/combat/HitController.h"
#include "game/projectiles/Rockets.h"
#include "game/weapons/WeaponFx.h"
#include "game/weapons/WeaponRange.h"
#include "game/core/BuildConfig.h"
#include "game/core/Instance.h"
#include "game/core/ProjectMath.h"
#include "game/core/ProjectUtils.h"
#include "game/presentation/Effects.h"

namespace {

constexpr float C = MapMineGun::C;
constexpr float kDecorSpot = 0.55f * C;
// Cells per second.
constexpr float kBulletSpeed = 3.4f;

// Strict in both tests: a record exactly dist away is out of range.
bool inRange(const BaseObj& mine, const BaseObj& another, float dist) {
  if (std::fabs(another.x - mine.x) >= dist) return false;
  return ProjectMath::getDistance(another.x, another.y, mine.x, mine.y) < dist;
}

// In levels the mines shoot only at the player.
bool levelsAllow(const BaseObj& another) { return another.isPlayer || !BuildConfig::IS_LEVELS; }

}  // namespace

// Kills living movable scenery on the mine's spot and moves it to its origin. The blocks are
// collected first, because moving them can change the cache being walked.
void MapMineGun::removeMovableDecor(const BaseObj& baseObj) {
  std::vector<std::shared_ptr<BaseObj>> decor;
  for (const auto& another : Instance::GET().gameData.nearestInteractable.get())
    if (BaseObj::isActiveDecorType(another->type) && !another->isDeath &&
        ProjectMath::isNearRough(another->x, another->y, baseObj.x, baseObj.y, kDecorSpot))
      decor.push_back(another);
  for (const auto& d : decor) {
    HitController::makeDeath(*d);
    HitController::moveToOrigin(*d);
  }
}

bool MapMineGun::needAttack(const BaseObj& another) const {
  return another.alliance != Alliance::DEFAULT && levelsAllow(another);
}

BaseProj* MapMineGun::createBaseProj(float bulletStartX, float bulletStartY, float angle) {
  return Bullet50::create(bulletStartX, bulletStartY, angle, kBulletSpeed);
}

void MapMineGun::start() {
  // A bare template (no record to serve) keeps its looks.
  if (!baseObj) return;
  look.bind(gameObject(), openedName());
  if (eng::GameObject* gun = gameObject().findChild(openedName())) {
    gunTransform = gun;
    if (eng::Renderer* r = gun->getComponent<eng::Renderer>()) {
      spriteRendererGun = r;
      // Remembered so that the fade scales the gun's own alpha and a shot can restore it.
      colorGun = r->color();
      r->setEnabled(false);
    }
  }
  timeSinceCheckShoot = checkInterval * 0.8f * ProjectUtils::nextFloat(Instance::GET().random);
  // Lets a variant replace the ranges, the wait and the projectile's side before the first search.
  onStart();
  checkDeathState();
}

void MapMineGun::update() {
  const float dt = eng::Time::deltaTime();
  if (waitTimer > 0.0f) waitTimer -= dt;
  if (!baseObj) return;
  // A record with a limited lifetime dies when it runs out, whether or not the mine has fired.
  if (!baseObj->isDeath && baseObj->lifeTimeRemains != BaseObj::LIFETIME_UNLIMITED) {
    baseObj->lifeTimeRemains -= dt;
    if (baseObj->lifeTimeRemains <= 0.0f) {
      HitController::makeDeath(*baseObj);
      HitController::removeOnDeathIfNeeded(*baseObj);
    }
  }
  // Follows the lifetime step, so a record that has just expired is treated as dead in this same
  // frame.
  checkDeathState();
  if (baseObj->isDeath) return;
  // The search timer stands still during the wait, so the player's mine cannot fire in its first
  // half second.
  if (waitTimer <= 0.0f) timeSinceCheckShoot += dt;
  // From the shot until death only the fade runs. The gun stays at full alpha until gunTimeToFade
  // is left, then falls linearly: half of that time left gives half the alpha.
  if (gunTimeToGone > 0.0f) {
    gunTimeToGone -= dt;
    if (gunTimeToGone > 0.0f) {
      if (eng::Renderer* r = spriteRendererGun.get())
        r->setAlpha(colorGun.a * std::clamp(gunTimeToGone / gunTimeToFade, 0.0f, 1.0f));
    } else {
      gunTimeToGone = 0.0f;
      HitController::makeDeath(*baseObj);
      HitController::removeOnDeathIfNeeded(*baseObj);
    }
    // Skips the look and the search, so an opened mine does not fire again before it dies.
    return;
  }
  look.cycle(*baseObj, distToSee);
  if (timeSinceCheckShoot <= checkInterval) return;
  timeSinceCheckShoot = 0.0f;
  checkNearestToShoot();
}

void MapMineGun::checkNearestToShoot() {
  std::shared_ptr<BaseObj> target;
  for (const auto& another : Instance::GET().gameData.nearestInteractable.get())
    if (needAttack(*another) && !another->isDeath && inRange(*baseObj, *another, distToShoot)) {
      target = another;
      break;
    }
  if (!target) return;
  // The shot counts even without a projectile: the mine has opened, so it still plays its effects
  // and fades.
  if (BaseProj* proj = shootAt(target->x, target->y)) proj->srcAlliance = projSrcAlliance;
  WeaponFx::play(WeaponFx::Sound::SHOOT_01, baseObj->x, baseObj->y);
  ExplosionBoxTrash::create(baseObj->x, baseObj->y);
  gunTimeToGone = gunTimeToGoneMax;
}

// Aims at the point as it is now, with no lead. The projectile starts gunOffset ahead of the
// centre along the aim, and its cos and sin come from the same angle that turns the gun, so
// picture and flight agree.
BaseProj* MapMineGun::shootAt(float x, float y) {
  const float angle = ProjectMath::calcAngleByDiffDegree(x - baseObj->x, y - baseObj->y);
  const float rad = ProjectMath::toRadians(angle);
  const float cos = std::cos(rad);
  const float sin = std::sin(rad);
  look.setVisible(false);
  if (eng::Renderer* r = spriteRendererGun.get()) {
    r->setEnabled(true);
    r->setAlpha(colorGun.a);
  }
  if (eng::GameObject* gun = gunTransform.get()) ProjectUtils::setAngle(gun->transform(), angle);
  BaseProj* proj = createBaseProj(baseObj->x + gunOffset * cos, baseObj->y + gunOffset * sin, angle);
  if (proj != nullptr) {
    proj->cos = cos;
    proj->sin = sin;
  }
  return proj;
}

void MapMineGun::onDeath() { setRenderersVisible(gameObject(), false); }

void MapMineGun::onResurrect() {
  look.setVisible(true);
  look.resetToZero();
  // Scenery may have been pushed onto the spot while the mine was gone, so it is cleared on
  // return.
  removeMovableDecor(*baseObj);
}

void MapMineGunPlayer::onStart() {
  waitTimer = 0.5f;
  distToSee = 100.0f * C;
  distToShoot = WeaponRange::PLAYER_SHOOTING_MINE();
  projSrcAlliance = Alliance::PLAYER;
}

// The relation between the sides decides here, without the levels rule of the base class, which
// would leave the player as the only target.
bool MapMineGunPlayer::needAttack(const BaseObj& another) const {
  return Alliance::needAttack(Alliance::PLAYER, another.alliance);
}

BaseProj* MapMineGunPlayer::createBaseProj(float bulletStartX, float bulletStartY, float angle) {
  Bullet40* bullet = Bullet40::create(bulletStartX, bulletStartY, angle, kBulletSpeed);
  if (bullet != nullptr) {
    // Credits the damage to the player and names the mine's record as its source.
    bullet->damageOwner = DamageOwner::PLAYER;
    bullet->damageOwnerObj = baseObj;
  }
  return bullet;
}

MapMineRocket::MapMineRocket() { gunOffset = 0.2f * C; }

bool MapMineRocket::needAttack(const BaseObj& another) const {
  return another.alliance != Alliance::DEFAULT && levelsAllow(another);
}

BaseProj* MapMineRocket::createBaseProj(float bulletStartX, float bulletStartY, float angle) {
  // Takes no speed argument, so kBulletSpeed applies to the bullet mines alone.
  return Rocket01::create(bulletStartX, bulletStartY, angle);
}

// Fires one rocket at every target in range, so three targets get three rockets. shootAt() turns
// the gun each time, which leaves it facing the last target, while the sound and the fade are
// started once for the whole salvo.
void MapMineRocket::checkNearestToShoot() {
  std::vector<std::shared_ptr<BaseObj>> targets;
  for (const auto& another : Instance::GET().gameData.nearestInteractable.get())
    if (needAttack(*another) && !another->isDeath && inRange(*baseObj, *another, distToShoot))
      targets.push_back(another);
  if (targets.empty()) return;
  // The side is set directly here; projSrcAlliance plays no part for rockets.
  for (const auto& target : targets)
    if (BaseProj* proj = shootAt(target->x, target->y)) proj->srcAlliance = Alliance::ATTACK_ALL;
  WeaponFx::play(WeaponFx::Sound::ROCKET_LAUNCH, baseObj->x, baseObj->y);
  gunTimeToGone = gunTimeToGoneMax;
}
