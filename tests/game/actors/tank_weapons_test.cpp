/*
 * Checks which weapons each tank kind carries, in what order, with what reach, and the reload,
 * damage and spread values that a kind sets for itself. The weapons are read from a real tank:
 * weaponsOf() makes a record and its engine object and hands out the module of the resulting
 * behaviour. The fitting table is run once per edition, and the edition flag has to be set before
 * a tank is made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <typeindex>
#include <vector>

#include "game/actors/tank_fixture.h"
#include "game/actors/tanks/Tank05.h"
#include "game/weapons/ArtSupport.h"
#include "game/weapons/DemoWeapon.h"
#include "game/weapons/Guns.h"
#include "game/weapons/GunsHighArc.h"
#include "game/weapons/LaserGun.h"
#include "game/weapons/WeaponDrones.h"
#include "game/weapons/WeaponRange.h"

namespace {

// A function and not a constant, so that it fits the range pointer in Fitted.
float halfCell() { return kTankCell / 2; }

// The range is kept as a function and called during the check, so it is worked out with the
// edition then in force and not when the table is built. A null range skips the reach check.
struct Fitted {
  std::type_index type;
  float (*range)();
};

struct WeaponsCase {
  std::string_view kind;
  std::vector<Fitted> weapons;
};

const Fitted kDrone = {typeid(WeaponDrone40), WeaponRange::MEDIUM};
const Fitted kDronePlus = {typeid(WeaponDrone40), WeaponRange::MEDIUM_PLUS};
const Fitted kFrostDrone = {typeid(WeaponDroneFrost), WeaponRange::LARGE};
const Fitted kLaserDrone = {typeid(WeaponDroneLaser), WeaponRange::MEDIUM};

// Order within a row matters, as entry i is compared with the module's weapon i. The empty row for
// TANK_18 demands that no weapon is fitted at all.
const std::vector<WeaponsCase> kWeapons = {
    {ObjFactory::TANK_01, {{typeid(Gun40), WeaponRange::MEDIUM}}},
    {ObjFactory::TANK_02, {{typeid(Gun40), WeaponRange::MEDIUM}}},
    {ObjFactory::TANK_02_2, {{typeid(Gun50), WeaponRange::MEDIUM}}},
    {ObjFactory::TANK_02_3, {{typeid(Gun40), WeaponRange::MEDIUM}}},
    {ObjFactory::TANK_03, {{typeid(RocketLauncher2), WeaponRange::MEDIUM}}},
    {ObjFactory::TANK_03_2, {{typeid(RocketLauncher), WeaponRange::MEDIUM}}},
    {ObjFactory::TANK_04, {{typeid(Gun50), WeaponRange::MEDIUM}, {typeid(Gun20), WeaponRange::MEDIUM}}},
    {ObjFactory::TANK_05, {{typeid(Gun150), WeaponRange::LARGE}}},
    {ObjFactory::TANK_06, {{typeid(LaserGun), WeaponRange::MEDIUM}}},
    {ObjFactory::TANK_07, {{typeid(Gun50), WeaponRange::MEDIUM}, kDrone}},
    {ObjFactory::TANK_08, {{typeid(Gun50), WeaponRange::MEDIUM}, kDrone, kDrone}},
    {ObjFactory::TANK_09, {{typeid(DemoWeapon), halfCell}}},
    {ObjFactory::TANK_10, {{typeid(PlasmaGun), WeaponRange::MEDIUM}}},
    {ObjFactory::TANK_11, {{typeid(Gun20), WeaponRange::MEDIUM}, {typeid(GunSmoke), WeaponRange::LARGE}}},
    {ObjFactory::TANK_12, {kFrostDrone}},
    {ObjFactory::TANK_13, {{typeid(RGun), WeaponRange::MEDIUM}, kDronePlus, kDronePlus}},
    {ObjFactory::TANK_14, {kLaserDrone, kLaserDrone}},
    {ObjFactory::TANK_15, {{typeid(ArtSupport), WeaponRange::EXTRA_LARGE}, {typeid(Gun20), WeaponRange::MEDIUM}}},
    {ObjFactory::TANK_16, {{typeid(ArtSupport), WeaponRange::EXTRA_LARGE}, kDronePlus}},
    {ObjFactory::TANK_17, {{typeid(Gun20), WeaponRange::MEDIUM}, {typeid(GunToxic), WeaponRange::LARGE}}},
    {ObjFactory::TANK_18, {}},
    {ObjFactory::TANK_19, {kDrone}},
};

class TankWeaponsTest : public TankFixture {
 protected:
  // Each call makes a new tank, so two calls give two different modules. The reference points into
  // the live behaviour and is good only as long as that tank exists. The cast to a reference
  // throws if the behaviour is not a Tank05.
  WeaponModule& weaponsOf(std::string_view kind) {
    auto obj = record(kind, at(0), at(0));
    eng::GameObject* go = obj->getOrCreate();
    return dynamic_cast<Tank05&>(*go->getComponent<BaseBehaviour>()).weapons;
  }
  // Guns and the demolition charge each hold their own target searcher, so both types are tried. A
  // weapon that is neither makes the second cast throw, which fails the test.
  static float reach(const AbsWeapon& w, const BaseObj& probe) {
    if (auto* gun = dynamic_cast<const Gun*>(&w)) return gun->targetSearcher.attackDist->get(probe);
    return dynamic_cast<const DemoWeapon&>(w).targetSearcher.attackDist->get(probe);
  }
  template <class T>
  T& weapon(std::string_view kind, size_t index) {
    // An index past the end throws from at(), and a wrong type throws from the cast, so a misfit
    // ends the test instead of reading a wrong object.
    return dynamic_cast<T&>(*weaponsOf(kind).weapons.at(index));
  }
};

TEST_F(TankWeaponsTest, EachKindIsFittedItsWeaponsInOrderInBothEditions) {
  for (bool levels : {true, false}) {
    BuildConfig::IS_LEVELS = levels;
    SCOPED_TRACE(levels ? "levels" : "open world");
    for (const WeaponsCase& c : kWeapons) {
      SCOPED_TRACE(c.kind);
      WeaponModule& module = weaponsOf(c.kind);
      ASSERT_EQ(module.weapons.size(), c.weapons.size());
      for (size_t i = 0; i < c.weapons.size(); ++i) {
        const AbsWeapon& w = *module.weapons[i];
        // typeid on the reference gives the exact dynamic type, so a subclass in place of the
        // expected weapon fails here, where a dynamic_cast would let it pass.
        EXPECT_EQ(std::type_index(typeid(w)), c.weapons[i].type) << i;
        if (c.weapons[i].range) {
          // The last record is the one weaponsOf() has just made, that is, the tank carrying this
          // weapon.
          EXPECT_FLOAT_EQ(reach(w, *records.back()), c.weapons[i].range()) << i;
        }
      }
    }
    EXPECT_FLOAT_EQ(weapon<LaserGun>(ObjFactory::TANK_06, 0).damage, levels ? 8.0f : 15.0f);
  }
  // The loop ends with the levels flag off, so the default is restored for whatever runs next.
  BuildConfig::reset();
}

TEST_F(TankWeaponsTest, KindsSetTheirOwnReloadSpeedAndCharge) {
  auto& gun = weapon<Gun50>(ObjFactory::TANK_02_2, 0);
  EXPECT_FLOAT_EQ(dynamic_cast<Reloader&>(*gun.reloader).reloadTime, 1.35f);
  EXPECT_FLOAT_EQ(weapon<RGun>(ObjFactory::TANK_13, 0).overrideSpeed, 6.5f);

  // Drones keep their kind's reload unless the tank gives one: 1.3 s for the gun drones
  // of tanks 07 and 08, their own 1 s for 13's and 19's, 1 s for the laser drones, 0.5 s frost.
  struct DroneCase {
    const char* kind;
    size_t index;
    float reload;
  };
  // Indices count from 0 over all the weapons of the tank: on FF0008FF the gun is 0, so 2 is its
  // second drone, while FF0010FF has drones alone and starts at 0.
  for (DroneCase c : {DroneCase{"FF0007FF", 1, 1.3f}, DroneCase{"FF0008FF", 2, 1.3f}, DroneCase{"FF000FFF", 1, 1.0f},
                      DroneCase{"FF0010FF", 0, 1.0f}, DroneCase{"FF0010FF", 1, 1.0f}, DroneCase{"FF000DFF", 0, 0.5f},
                      DroneCase{"FF0015FF", 0, 1.0f}, DroneCase{"FF0012FF", 1, 1.0f}}) {
    // The drone types share Gun as a base, which holds the reloader, so one cast serves every row.
    auto& drone = dynamic_cast<Gun&>(*weaponsOf(c.kind).weapons.at(c.index));
    EXPECT_FLOAT_EQ(dynamic_cast<Reloader&>(*drone.reloader).reloadTime, c.reload) << c.kind << " " << c.index;
  }
  auto& laserDrone = weapon<WeaponDroneLaser>(ObjFactory::TANK_14, 1);
  EXPECT_FLOAT_EQ(laserDrone.damage, 8.0f);  // levels edition
  EXPECT_FLOAT_EQ(laserDrone.gunOffset, 0.1f * kTankCell);
  EXPECT_EQ(laserDrone.maxDeviationAngle, 0.0f);
  EXPECT_FALSE(laserDrone.needShootSmoke);
  auto& gunDrone = weapon<WeaponDrone40>(ObjFactory::TANK_07, 1);
  EXPECT_EQ(gunDrone.maxDeviationAngle, 20.0f);
  EXPECT_TRUE(gunDrone.needShootSmoke);
  auto& frost = weapon<WeaponDroneFrost>(ObjFactory::TANK_12, 0);
  EXPECT_EQ(frost.maxDeviationAngle, 20.0f);
  EXPECT_FALSE(frost.needShootSmoke);

  auto& demo = weapon<DemoWeapon>(ObjFactory::TANK_09, 0);
  // These are the figures that a touched record and the explosion effect show when the kamikaze
  // goes off: 100 points lost and a scale of 16.
  EXPECT_FLOAT_EQ(demo.damage, 100.0f);
  EXPECT_FLOAT_EQ(demo.explosionScale, 16.0f);
  EXPECT_FALSE(demo.targetSearcher.canSearchFlying);
}

// Artillery tanks placed together must not fire in step.
TEST_F(TankWeaponsTest, ArtilleryReloadsAreStaggered) {
  std::vector<float> times, progress;
  // Twenty rounds over two kinds give 40 samples. The smallest and largest must lie more than 0.5
  // apart for progress and 0.05 for reload time, a quarter of each allowed width, so equal or
  // nearly equal values fail while varied ones have ample room.
  for (int i = 0; i < 20; ++i) {
    for (std::string_view kind : {ObjFactory::TANK_15, ObjFactory::TANK_16}) {
      auto& r = dynamic_cast<Reloader&>(*weapon<ArtSupport>(kind, 0).reloader);
      EXPECT_GE(r.reloadTime, 2.4f);
      EXPECT_LT(r.reloadTime, 2.6f);
      EXPECT_GE(r.getProgress(), 0.0f);
      EXPECT_LT(r.getProgress(), 2.0f);
      times.push_back(r.reloadTime);
      progress.push_back(r.getProgress());
    }
  }
  std::sort(progress.begin(), progress.end());
  EXPECT_GT(progress.back() - progress.front(), 0.5f);
  std::sort(times.begin(), times.end());
  EXPECT_GT(times.back() - times.front(), 0.05f);
}

}  // namespace
