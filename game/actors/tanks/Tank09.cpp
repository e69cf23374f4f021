/*
 * Turns contact into an explosion across two steps: collision callbacks only remember the first
 * hostile record, and the next update passes it to the charge before the usual tank frame. Death
 * by external damage sets the charge off directly.
 */
#include "game/actors/tanks/Tank09.h"

#include <utility>

#include "game/objects/BaseObj.h"
#include "game/weapons/DemoWeapon.h"

Tank09::Tank09() : Tank05(TankKinds::of("Tank09")) {}

void Tank09::onBaseAttached() {
  Tank05::onBaseAttached();
  driveIntoTarget();
}

void Tank09::setupWeapon() {
  Tank05::setupWeapon();
  // A borrowed pointer to the module's first weapon. It is fetched again on each setup, because
  // the setup replaces the weapons.
  demo = weapons.weapons.empty() ? nullptr : dynamic_cast<DemoWeapon*>(weapons.weapons.front().get());
}

void Tank09::onBeforeDeathByExternalDamage() {
  if (demo) demo->justSplashDamageWithExplosion();
}

void Tank09::noteContact(const eng::Collision2D& collision) {
  if (!baseObj || baseObj->isDeath || touchedHostile) return;
  BaseBehaviour* other = tryGetBaseFromCollision(collision);
  if (!other || !other->baseObj || other->baseObj == baseObj) return;
  if (Alliance::needAttack(baseObj->alliance, other->baseObj->alliance)) touchedHostile = other->baseObj;
}

void Tank09::onCollisionEnter2D(const eng::Collision2D& collision) { noteContact(collision); }
void Tank09::onCollisionStay2D(const eng::Collision2D& collision) { noteContact(collision); }

void Tank09::update() {
  // Emptying the field first means one remembered contact triggers the charge at most once, even
  // if the tank has died meanwhile.
  if (std::shared_ptr<BaseObj> hostile = std::exchange(touchedHostile, nullptr)) {
    if (demo && baseObj && !baseObj->isDeath) demo->explodeEvenInSmoke(*hostile);
  }
  Tank05::update();
}
