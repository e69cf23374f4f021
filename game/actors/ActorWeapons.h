// Weapons of bosses and flyers, one row per weapon: what to build, its range, whether
// it aims with a turret and where its shots leave the carrier.
#pragma once

#include <memory>
#include <span>

class AbsWeapon;
class BaseObj;
class WeaponModule;

using WeaponMaker = std::unique_ptr<AbsWeapon> (*)(const std::shared_ptr<BaseObj>& carrier, float attackDist);

template <class W>
std::unique_ptr<AbsWeapon> makeWeapon(const std::shared_ptr<BaseObj>& carrier, float attackDist) {
  return std::make_unique<W>(carrier, attackDist);
}

struct ActorWeapon {
  WeaponMaker make = nullptr;
  float (*range)() = nullptr;
  // False: fires from the hull without turning anything.
  bool turret = true;
  // Points along the carrier's heading; 0 keeps the weapon's own.
  float baseOffset = 0.0f;
  // Points along the shot; negative keeps the weapon's own.
  float gunOffset = -1.0f;
};

// Empties the module, then fits the rows in order, built for the record.
void fitActorWeapons(std::span<const ActorWeapon> rows, WeaponModule& module, const std::shared_ptr<BaseObj>& carrier);
