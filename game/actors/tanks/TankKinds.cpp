/*
 * Holds the table of tank kinds and turns its rows into working weapons. A behaviour name selects
 * a row through of; setupWeapons then walks the row's weapon list, builds each entry with make,
 * swaps the reloader where the row asks for it and moves the weapon into the module. Zero in an
 * optional number of an entry means that the weapon keeps its own value.
 */
#include "game/actors/tanks/TankKinds.h"

#include <algorithm>

#include "game/weapons/ArtSupport.h"
#include "game/objects/BaseObj.h"
#include "game/weapons/DemoWeapon.h"
#include "game/weapons/Guns.h"
#include "game/weapons/GunsHighArc.h"
#include "game/weapons/LaserGun.h"
#include "game/weapons/WeaponDrones.h"
#include "game/weapons/WeaponModule.h"
#include "game/weapons/WeaponRange.h"
#include "game/core/BuildConfig.h"
#include "game/core/Instance.h"
#include "game/core/ProjectUtils.h"
#include "game/world/Cell.h"

namespace {

using K = TankWeaponKind;

// Wrapped in a function so that the table can hold it like the WeaponRange functions; make calls
// it when the weapon is built.
float halfCell() { return static_cast<float>(Cell::HALF_CELL); }

constexpr float kDroneReload = 1.3f;
// Used by the laser tank and the laser drone tank, and applied only in builds where IS_LEVELS is
// set.
constexpr float kLevelsLaserDamage = 8.0f;

// The exploding tank's charge: ground targets only.
constexpr float kDemoDamage = 100.0f;
constexpr float kDemoExplosionScale = 16.0f;

// Artillery of tanks placed together must not fire in step: a reload of 2.4 to 2.6 s,
// already up to 2 s along.
constexpr float kArtReload = 2.4f;
constexpr float kArtReloadSpread = 0.2f;
// Kept below kArtReload: even the shortest reload with the longest head start leaves 2.4 - 2.0 =
// 0.4 s, so a new gun does not start out loaded.
constexpr float kArtPreloadSpread = 2.0f;

// clang-format off
constexpr TankKind kKinds[] = {
    {"Tank01", "tank-01-2-top", "tank-t01", 600.0f, {{{K::GUN_40, WeaponRange::MEDIUM}}}},
    {"Tank02", "tank-01-2-top", "", 600.0f, {{{K::GUN_40, WeaponRange::MEDIUM}}}},
    {"Tank02_2", "top", "", 600.0f, {{{K::GUN_50, WeaponRange::MEDIUM, 1.35f}}}},
    {"Tank03", "tank-03-top", "", 600.0f, {{{K::ROCKET_LAUNCHER_2, WeaponRange::MEDIUM}}}},
    {"Tank03_2", "top", "", 750.0f, {{{K::ROCKET_LAUNCHER, WeaponRange::MEDIUM}}}},
    {"Tank04", "tank-04-top", "", 900.0f, {{{K::GUN_50, WeaponRange::MEDIUM},
                                             {K::GUN_20, WeaponRange::MEDIUM}}}},
    {"Tank05", "top", "", 600.0f, {{{K::GUN_150, WeaponRange::LARGE}}}},
    {"Tank06", "top", "", 600.0f, {{{K::LASER_GUN, WeaponRange::MEDIUM, 0.0f, kLevelsLaserDamage}}}},
    {"Tank07", "top", "", 600.0f, {{{K::GUN_50, WeaponRange::MEDIUM},
                                    {K::WEAPON_DRONE_40, WeaponRange::MEDIUM, kDroneReload}}}},
    {"Tank08", "top", "", 600.0f, {{{K::GUN_50, WeaponRange::MEDIUM},
                                    {K::WEAPON_DRONE_40, WeaponRange::MEDIUM, kDroneReload},
                                    {K::WEAPON_DRONE_40, WeaponRange::MEDIUM, kDroneReload}}}},
    {"Tank09", "", "", 1150.0f, {{{K::DEMO_WEAPON, halfCell}}}},
    {"Tank10", "top", "", 600.0f, {{{K::PLASMA_GUN, WeaponRange::MEDIUM}}}},
    {"Tank11", "top", "", 600.0f, {{{K::GUN_20, WeaponRange::MEDIUM},
                                    {K::GUN_SMOKE, WeaponRange::LARGE}}}},
    {"Tank12", "", "", 800.0f, {{{K::WEAPON_DRONE_FROST, WeaponRange::LARGE}}}},
    {"Tank13", "top", "", 800.0f, {{{K::R_GUN, WeaponRange::MEDIUM, 0.0f, 0.0f, 6.5f},
                                    {K::WEAPON_DRONE_40, WeaponRange::MEDIUM_PLUS},
                                    {K::WEAPON_DRONE_40, WeaponRange::MEDIUM_PLUS}}}},
    {"Tank14", "top", "", 900.0f, {{{K::WEAPON_DRONE_LASER, WeaponRange::MEDIUM, 0.0f, kLevelsLaserDamage},
                                    {K::WEAPON_DRONE_LASER, WeaponRange::MEDIUM, 0.0f, kLevelsLaserDamage}}}},
    {"Tank15", "top", "", 600.0f, {{{K::ART_SUPPORT, WeaponRange::EXTRA_LARGE},
                                    {K::GUN_20, WeaponRange::MEDIUM}}}},
    {"Tank16", "top", "", 600.0f, {{{K::ART_SUPPORT, WeaponRange::EXTRA_LARGE},
                                    {K::WEAPON_DRONE_40, WeaponRange::MEDIUM_PLUS}}}},
    {"Tank17", "top", "", 600.0f, {{{K::GUN_20, WeaponRange::MEDIUM},
                                    {K::GUN_TOXIC, WeaponRange::LARGE}}}},
    // The rammers' drill is a behaviour of its own, made with the object.
    {"Tank18", "", "", 1000.0f, {}},
    {"Tank19", "", "", 1000.0f, {{{K::WEAPON_DRONE_40, WeaponRange::MEDIUM}}}},
};
// clang-format on

std::unique_ptr<ReloaderContract> staggeredArtReloader() {
  GameRandom& rnd = Instance::GET().random;
  // Reload length and head start are drawn separately. With both draws at 0.5, the reload is 2.5 s
  // and starts 1 s along, leaving 1.5 s to the first shot.
  auto reloader = std::make_unique<Reloader>(kArtReload + kArtReloadSpread * ProjectUtils::nextFloat(rnd));
  reloader->setReloadProgressTime(kArtPreloadSpread * ProjectUtils::nextFloat(rnd));
  return reloader;
}

// Builds one weapon for a table entry and gives the caller ownership. The reload field is not
// handled here but in setupWeapons, after the weapon exists.
std::unique_ptr<AbsWeapon> make(const TankWeapon& w, const std::shared_ptr<BaseObj>& carrier) {
  const float dist = w.range();
  switch (w.kind) {
    case K::GUN_20: return std::make_unique<Gun20>(carrier, dist);
    case K::GUN_40: return std::make_unique<Gun40>(carrier, dist);
    case K::GUN_50: return std::make_unique<Gun50>(carrier, dist);
    case K::GUN_150: return std::make_unique<Gun150>(carrier, dist);
    case K::GUN_SMOKE: return std::make_unique<GunSmoke>(carrier, dist);
    case K::GUN_TOXIC: return std::make_unique<GunToxic>(carrier, dist);
    case K::ROCKET_LAUNCHER: return std::make_unique<RocketLauncher>(carrier, dist);
    case K::ROCKET_LAUNCHER_2: return std::make_unique<RocketLauncher2>(carrier, dist);
    case K::LASER_GUN: {
      auto laser = std::make_unique<LaserGun>(carrier, dist);
      // Both conditions must hold: in other builds, or with a zero in the table, the laser keeps
      // its own damage.
      if (BuildConfig::IS_LEVELS && w.levelsDamage > 0.0f) laser->damage = w.levelsDamage;
      return laser;
    }
    case K::PLASMA_GUN: return std::make_unique<PlasmaGun>(carrier, dist);
    case K::R_GUN: {
      auto gun = std::make_unique<RGun>(carrier, dist);
      // Tank13 sets 6.5 here; an entry without a speed leaves the gun's own in force.
      if (w.projectileSpeed > 0.0f) gun->overrideSpeed = w.projectileSpeed;
      return gun;
    }
    case K::ART_SUPPORT: {
      auto art = std::make_unique<ArtSupport>(carrier, dist);
      // Replaces the reloader for every artillery entry, so Tank15 and Tank16 are both staggered.
      art->setReloader(staggeredArtReloader());
      return art;
    }
    case K::DEMO_WEAPON: return std::make_unique<DemoWeapon>(carrier, dist, false, kDemoDamage, kDemoExplosionScale);
    case K::WEAPON_DRONE_40: return std::make_unique<WeaponDrone40>(carrier, dist);
    case K::WEAPON_DRONE_FROST: return std::make_unique<WeaponDroneFrost>(carrier, dist);
    case K::WEAPON_DRONE_LASER: {
      auto drone = std::make_unique<WeaponDroneLaser>(carrier, dist);
      if (BuildConfig::IS_LEVELS && w.levelsDamage > 0.0f) drone->damage = w.levelsDamage;
      return drone;
    }
  }
  // Reached only by a value with no case. The switch has no default, so a compiler can warn when a
  // new weapon kind is left out.
  return nullptr;
}

}  // namespace

std::span<const TankKind> TankKinds::all() { return kKinds; }

// Returns a reference into the static table, which is why a tank can keep it as a member for its
// whole life.
const TankKind& TankKinds::of(std::string_view behaviour) {
  auto it =
      std::find_if(std::begin(kKinds), std::end(kKinds), [&](const TankKind& k) { return k.behaviour == behaviour; });
  if (it != std::end(kKinds)) return *it;
  // An unknown name gets the Tank05 row. That row must stay in the table under this exact name,
  // because the call would otherwise repeat itself without end.
  return of("Tank05");
}

void TankKinds::setupWeapons(const TankKind& kind, WeaponModule& module, const std::shared_ptr<BaseObj>& baseObj) {
  // Comes before the null check, so a tank without a record ends up unarmed, and a second setup
  // replaces the weapons instead of doubling them.
  module.clean();
  if (!baseObj) return;
  // Table order becomes the order of adding to the module. Tank09 relies on it when it takes the
  // first weapon as its charge.
  for (const TankWeapon& w : kind.weapons()) {
    std::unique_ptr<AbsWeapon> weapon = make(w, baseObj);
    // The cast gives null for a weapon that is not a Gun, which then keeps its reloader.
    // Tank02_2's gun gets 1.35 s here, while Tank02's entry has no reload and leaves its gun
    // unchanged.
    if (auto* gun = dynamic_cast<Gun*>(weapon.get()); gun && w.reload > 0.0f)
      gun->reloader = std::make_unique<Reloader>(w.reload);
    // Must stay last in the loop, since the move leaves weapon empty.
    module.add(std::move(weapon));
  }
}
