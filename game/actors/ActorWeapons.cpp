/*
 * Turns a table of weapon rows into the live weapons of one module.
 */
#include "game/actors/ActorWeapons.h"

#include "game/weapons/Gun.h"
#include "game/weapons/WeaponModule.h"

void fitActorWeapons(std::span<const ActorWeapon> rows, WeaponModule& module, const std::shared_ptr<BaseObj>& carrier) {
  // Emptied before the carrier check, so a null carrier leaves the module without weapons.
  module.clean();
  if (!carrier) return;
  for (const ActorWeapon& row : rows) {
    std::unique_ptr<AbsWeapon> weapon = row.make(carrier, row.range());
    if (!row.turret) weapon->isTop = false;
    if (auto* gun = dynamic_cast<Gun*>(weapon.get())) {
      if (row.baseOffset != 0.0f) gun->baseOffset = row.baseOffset;
      if (row.gunOffset >= 0.0f) gun->gunOffset = row.gunOffset;
    }
    module.add(std::move(weapon));
  }
}
