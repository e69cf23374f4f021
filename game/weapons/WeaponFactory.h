// The player's weapons and modules by WeaponId.
#pragma once

#include <cstdint>
#include <memory>

#include "game/weapons/AbsWeapon.h"

class WeaponFactory {
 public:
  // None for a number outside 1..19 or without a carrier; a weapon that does nothing for
  // the modules the vehicle applies itself (17, 18).
  static std::unique_ptr<AbsWeapon> createForId(const std::shared_ptr<BaseObj>& baseObj, int32_t id);
};
