// What the weapons and modules cost in resources, by WeaponId. Hull prices are
// PriceInfos of PlayerTankType.
#pragma once

#include <array>
#include <cstdint>

class Price {
 public:
  // Index 0 is weapon 1.
  static constexpr std::array<int, 19> prices = {0,  20, 30, 50, 150, 150, 250, 950, 5,  50,
                                                 50, 70, 70, 60, 250, 450, 150, 100, 150};

  // Throws std::out_of_range for a number outside 1..19.
  static int get(int32_t weaponId);
};
