/*
 * Equips the circling aircraft in two steps: the launcher and the movement's record when baseObj
 * is attached, the body's transform on start.
 */
#include "game/actors/air/Airplane01.h"

#include "game/actors/ActorWeapons.h"
#include "game/weapons/Guns.h"
#include "game/weapons/WeaponRange.h"

namespace {

constexpr ActorWeapon kWeapons[] = {{makeWeapon<RocketLauncher2>, WeaponRange::MEDIUM, false}};

}  // namespace

void Airplane01::onBaseAttached() {
  fitActorWeapons(kWeapons, weapons, baseObj);
  movement.initBase(baseObj);
}

void Airplane01::start() {
  takeParts();
  movement.initBody(transform());
  finishStart();
}
