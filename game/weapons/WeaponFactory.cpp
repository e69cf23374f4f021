/*
 * Turns a weapon number into a new weapon through a constant table of function pointers.
 * createForId checks the carrier and the number, then calls the entry, which supplies the range
 * and builds the object. The position in the table is the only link between number and weapon, so
 * entries must keep their order.
 */
#include "game/weapons/WeaponFactory.h"

#include <array>

#include "game/weapons/ArtSupport.h"
#include "game/weapons/Guns.h"
#include "game/weapons/GunsHighArc.h"
#include "game/weapons/LaserGun.h"
#include "game/weapons/PlacingWeapons.h"
#include "game/weapons/WeaponDrones.h"
#include "game/weapons/WeaponId.h"
#include "game/weapons/WeaponRange.h"

namespace {

using Carrier = const std::shared_ptr<BaseObj>&;
using Make = std::unique_ptr<AbsWeapon> (*)(Carrier);

// The range function is a template argument, so each pairing becomes a plain function that fits
// the table. W needs a constructor taking a carrier and a float.
template <class W, float (*range)()>
std::unique_ptr<AbsWeapon> make(Carrier carrier) {
  return std::make_unique<W>(carrier, range());
}

std::unique_ptr<AbsWeapon> stub(Carrier carrier) { return std::make_unique<WeaponStub>(carrier); }

// Indexed by WeaponId; slot 0 is no weapon.
constexpr std::array<Make, 20> WEAPONS{
    nullptr,
    make<Gun50, WeaponRange::MEDIUM>,                  // TOP_GUN_50
    make<RocketLauncher, WeaponRange::MEDIUM>,         // TOP_ROCKETS_1
    make<RocketLauncher2, WeaponRange::MEDIUM>,        // TOP_ROCKETS_2
    make<Gun150, WeaponRange::LARGE>,                  // TOP_GUN_150
    make<LaserGun, WeaponRange::MEDIUM>,               // TOP_LASER
    make<WaveGun, WeaponRange::MEDIUM>,                // TOP_WAVE
    make<RGun, WeaponRange::MEDIUM>,                   // TOP_R_GUN
    make<PlasmaGun, WeaponRange::MEDIUM>,              // TOP_PLASMA
    make<Gun20, WeaponRange::MEDIUM>,                  // GUN_20
    make<WeaponDrone40, WeaponRange::MEDIUM>,          // DRONE_40
    make<MinesWeapon, WeaponRange::MINES>,             // MINES
    make<ArtSupport, WeaponRange::MEDIUM>,             // ART_SUPPORT
    make<WeaponDroneLaser, WeaponRange::MEDIUM>,       // DRONE_LASER
    make<WeaponDroneFrost, WeaponRange::LARGE>,        // DRONE_FROST
    make<PlacedDroneWeapon, WeaponRange::MEDIUM>,      // PLACED_DRONE
    make<PlacedDroneDemoWeapon, WeaponRange::MEDIUM>,  // PLACED_DRONE_D
    stub,                                              // ADD_SHIELD: applied by the vehicle
    stub,                                              // HP_REGEN: applied by the vehicle
    make<MinesWeapon2, WeaponRange::MINES>,            // MINES_SHOOTING
};

}  // namespace

std::unique_ptr<AbsWeapon> WeaponFactory::createForId(const std::shared_ptr<BaseObj>& baseObj, int32_t id) {
  // Slot 0 holds a null pointer and must be refused before the call. With 20 entries, 1 to 19
  // pass, and negative numbers are out before the cast to an unsigned type.
  if (!baseObj || id <= 0 || id >= static_cast<int32_t>(WEAPONS.size())) return nullptr;
  return WEAPONS[static_cast<size_t>(id)](baseObj);
}
