// The vehicle's fit: top weapon, two module slots, upgrade levels and hull type.
#pragma once

class PlayerVehicleConfig {
 public:
  int topWeapon = -1;
  int slot1 = -1;
  int slot2 = -1;
  int hpLvl = 1;
  int shieldLvl = 1;
  int tankType = 1;

  bool isSame(const PlayerVehicleConfig& another) const {
    return topWeapon == another.topWeapon && slot1 == another.slot1 && slot2 == another.slot2 &&
           hpLvl == another.hpLvl && shieldLvl == another.shieldLvl && tankType == another.tankType;
  }
  void copyFrom(const PlayerVehicleConfig& another) { *this = another; }
};
