/*
 * Turns a target search into a suicide attack: each cycle looks for a target around the carrier,
 * and finding one outside smoke kills the carrier and deals the damage. Being shot down takes a
 * second route that deals the splash alone.
 */
#include "game/weapons/DemoWeapon.h"

#include "game/objects/BaseObj.h"
#include "game/projectiles/BaseProj.h"
#include "game/combat/HitController.h"
#include "game/weapons/WeaponFx.h"
#include "game/core/Instance.h"

namespace {

constexpr int32_t SEARCH_SKIP_CYCLES = 6;

}  // namespace

// The searcher reads baseObj, not carrier, which has already been moved from by then.
DemoWeapon::DemoWeapon(std::shared_ptr<BaseObj> carrier, float attackDist)
    : AbsWeapon(std::move(carrier)), targetSearcher(baseObj->alliance, attackDist) {
  targetSearcher.setSkipCyclesOptimisation(SEARCH_SKIP_CYCLES);
}

DemoWeapon::DemoWeapon(std::shared_ptr<BaseObj> carrier, float attackDist, bool canHitFly, float damage,
                       float explosionScale)
    : DemoWeapon(std::move(carrier), attackDist) {
  targetSearcher.canSearchFlying = canHitFly;
  this->damage = damage;
  this->explosionScale = explosionScale;
}

void DemoWeapon::cycle(float) {
  targetSearcher.cycle(baseObj->x, baseObj->y);
  target = targetSearcher.getTarget();
  if (target && !baseObj->isInSmoke()) explodeEvenInSmoke(*target);
}

// The order matters: the splash and the explosion read the carrier's position, so moveToOrigin
// must come after them.
void DemoWeapon::explodeEvenInSmoke(BaseObj& shotTarget) {
  HitController::makeDeath(*baseObj);
  HitController::hit(damage, shotTarget, DamageOwner::from(baseObj.get()), true);
  // The target has just taken the full hit, so it is left out of the splash.
  splashAndExplosion(&shotTarget);
  HitController::moveToOrigin(*baseObj);
  HitController::removeOnDeathIfNeeded(*baseObj);
  if (HitController::isLvlsGameScene() && baseObj->alliance == Alliance::ENEMY) {
    int& remains = Instance::GET().player.enemiesOnLlvRemains;
    // Stops at zero, so the count can't go negative.
    if (remains > 0) --remains;
  }
}

void DemoWeapon::justSplashDamageWithExplosion() { splashAndExplosion(nullptr); }

void DemoWeapon::splashAndExplosion(const BaseObj* ignored) {
  BaseProj::splashDamage(splashDist, baseObj->alliance, baseObj->x, baseObj->y, damage, ignored,
                         DamageOwner::from(baseObj.get()));
  WeaponFx::show(WeaponFx::Effect::EXPLOSION_04_3, baseObj->x, baseObj->y, 0.0f, explosionScale);
  WeaponFx::play(WeaponFx::Sound::DESTROY_01, baseObj->x, baseObj->y);
}
