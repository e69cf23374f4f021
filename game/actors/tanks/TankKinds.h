// What the tank kinds differ in: turret and hull children, navigator speed and the
// weapons, in the order they are fitted (the first one is the turret's).
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <string_view>

class BaseObj;
class WeaponModule;

enum class TankWeaponKind {
  GUN_20,
  GUN_40,
  GUN_50,
  GUN_150,
  GUN_SMOKE,
  GUN_TOXIC,
  ROCKET_LAUNCHER,
  ROCKET_LAUNCHER_2,
  LASER_GUN,
  PLASMA_GUN,
  R_GUN,
  ART_SUPPORT,
  DEMO_WEAPON,
  WEAPON_DRONE_40,
  WEAPON_DRONE_FROST,
  WEAPON_DRONE_LASER,
};

// A slot without a range is empty.
struct TankWeapon {
  TankWeaponKind kind{};
  float (*range)() = nullptr;
  // Seconds; 0 keeps the weapon's own reload.
  float reload = 0.0f;
  // Damage in the levels edition; 0 keeps the weapon's own.
  float levelsDamage = 0.0f;
  // Cells per second of the projectile; 0 keeps the weapon's own.
  float projectileSpeed = 0.0f;
};

struct TankKind {
  std::string_view behaviour;
  // Child names; an empty turret means none, an empty hull means the root object.
  std::string_view turret;
  std::string_view hull;
  float speed;
  std::array<TankWeapon, 3> weaponSlots;

  // The filled slots.
  constexpr std::span<const TankWeapon> weapons() const {
    size_t n = 0;
    while (n < weaponSlots.size() && weaponSlots[n].range) ++n;
    return {weaponSlots.data(), n};
  }
};

class TankKinds {
 public:
  // The row of a behaviour name; the Tank05 row for a name not in the table.
  static const TankKind& of(std::string_view behaviour);
  static std::span<const TankKind> all();
  // Empties the module, then fits the kind's weapons, built for the record.
  static void setupWeapons(const TankKind& kind, WeaponModule& module, const std::shared_ptr<BaseObj>& baseObj);
};
