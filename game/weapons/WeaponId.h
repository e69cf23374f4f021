// Weapon and module numbers of the vehicle fit, the store and the save.
#pragma once

#include <cstdint>

// Plain int32_t constants, so a number converts to and from stored integers without a cast. They
// run from 1 to 19 with no gap or repeat and leave 0 unused. Since saves hold these numbers, a new
// entry takes a fresh one and existing ones keep theirs.
struct WeaponId {
  static constexpr int32_t TOP_GUN_50 = 1;
  static constexpr int32_t TOP_ROCKETS_1 = 2;
  static constexpr int32_t TOP_ROCKETS_2 = 3;
  static constexpr int32_t TOP_GUN_150 = 4;
  static constexpr int32_t TOP_LASER = 5;
  static constexpr int32_t TOP_WAVE = 6;
  static constexpr int32_t TOP_R_GUN = 7;
  static constexpr int32_t TOP_PLASMA = 8;
  static constexpr int32_t GUN_20 = 9;
  static constexpr int32_t DRONE_40 = 10;
  static constexpr int32_t MINES = 11;
  static constexpr int32_t ART_SUPPORT = 12;
  static constexpr int32_t DRONE_LASER = 13;
  static constexpr int32_t DRONE_FROST = 14;
  static constexpr int32_t PLACED_DRONE = 15;
  static constexpr int32_t PLACED_DRONE_D = 16;
  static constexpr int32_t ADD_SHIELD = 17;
  static constexpr int32_t HP_REGEN = 18;
  static constexpr int32_t MINES_SHOOTING = 19;
};
