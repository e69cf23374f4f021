/*
 * Builds the drones and the airship from one table: a behaviour name picks a FlyerKind row, which
 * supplies weapons, speed, rotation speed and the way of approaching a target. Weapons are fitted
 * when the record is attached, and the movement is tuned on start.
 */
#include "game/actors/air/Drone01.h"

#include <algorithm>

#include "engine/physics/Rigidbody2D.h"
#include "game/weapons/Guns.h"
#include "game/weapons/WeaponDrones.h"
#include "game/weapons/WeaponRange.h"

namespace {

constexpr ActorWeapon kDrone01Weapons[] = {{makeWeapon<Gun40>, WeaponRange::MEDIUM, false}};
constexpr ActorWeapon kDrone02Weapons[] = {{makeWeapon<Gun50>, WeaponRange::MEDIUM, false}};
constexpr ActorWeapon kAirshipWeapons[] = {
    {makeWeapon<WeaponDrone40>, WeaponRange::LARGE},
    {makeWeapon<WeaponDrone40>, WeaponRange::LARGE},
    {makeWeapon<WeaponDrone40>, WeaponRange::LARGE},
};

// Each first field must equal the name its class passes to kindOf, or that class silently flies as
// Drone01.
constexpr FlyerKind kKinds[] = {
    {"Drone01", kDrone01Weapons, 1100.0f, 20.0f, true},
    {"Drone02", kDrone02Weapons, 1100.0f, 20.0f, true},
    {"Airship01", kAirshipWeapons, 100.0f, 2.0f, false},
};

}  // namespace

const FlyerKind& Drone01::kindOf(std::string_view behaviour) {
  auto it =
      std::find_if(std::begin(kKinds), std::end(kKinds), [&](const FlyerKind& k) { return k.behaviour == behaviour; });
  return it != std::end(kKinds) ? *it : kKinds[0];
}

Drone01::Drone01() : Drone01(kindOf("Drone01")) {}

// Only a reference is kept, so the row must outlive the flyer; the rows of kKinds are static.
Drone01::Drone01(const FlyerKind& kind) : kind(kind) {}

void Drone01::onBaseAttached() {
  fitActorWeapons(kind.weapons, weapons, baseObj);
  movement.initBase(baseObj);
}

void Drone01::start() {
  // Must come first, because rb is filled here and handed to the movement on the next line.
  takeParts();
  movement.initBody(rb.get(), transform());
  movement.setSpeed(kind.speed);
  movement.setRotationSpeed(kind.rotationSpeed);
  movement.moveRandomNearTarget = kind.moveRandomNearTarget;
  finishStart();
}
