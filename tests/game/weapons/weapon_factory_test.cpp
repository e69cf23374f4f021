// The player's weapons by number, the shared ranges in both editions, and the module
// that cycles a carrier's weapons.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "game/weapons/ArtSupport.h"
#include "game/weapons/DemoWeapon.h"
#include "game/weapons/Guns.h"
#include "game/weapons/GunsHighArc.h"
#include "game/weapons/LaserGun.h"
#include "game/weapons/PlacingWeapons.h"
#include "game/weapons/Reloader.h"
#include "game/weapons/WeaponDrones.h"
#include "game/weapons/WeaponFactory.h"
#include "game/weapons/WeaponId.h"
#include "game/weapons/WeaponModule.h"
#include "game/weapons/WeaponRange.h"
#include "game/weapons/weapon_fixture.h"

namespace {

using Range = float (*)();

// Reach in cells, open world and levels edition; 0: not a Gun (the placing weapons'
// reach is tested with them).
struct FactoryCase {
  int32_t id;
  const std::type_info& type;
  bool isTop;
  float openCells, levelsCells;
};

const FactoryCase FACTORY_CASES[] = {
    {1, typeid(Gun50), true, 3.7f, 4.7f},
    {2, typeid(RocketLauncher), true, 3.7f, 4.7f},
    {3, typeid(RocketLauncher2), true, 3.7f, 4.7f},
    {4, typeid(Gun150), true, 4.1f, 5.1f},
    {5, typeid(LaserGun), true, 3.7f, 4.7f},
    {6, typeid(WaveGun), true, 3.7f, 4.7f},
    {7, typeid(RGun), true, 3.7f, 4.7f},
    {8, typeid(PlasmaGun), true, 3.7f, 4.7f},
    {9, typeid(Gun20), false, 3.7f, 4.7f},
    {10, typeid(WeaponDrone40), false, 3.7f, 4.7f},
    {11, typeid(MinesWeapon), false, 0, 0},
    {12, typeid(ArtSupport), false, 3.7f, 4.7f},
    {13, typeid(WeaponDroneLaser), false, 3.7f, 4.7f},
    {14, typeid(WeaponDroneFrost), false, 4.1f, 5.1f},
    {15, typeid(PlacedDroneWeapon), false, 0, 0},
    {16, typeid(PlacedDroneDemoWeapon), false, 0, 0},
    {17, typeid(WeaponStub), false, 0, 0},
    {18, typeid(WeaponStub), false, 0, 0},
    {19, typeid(MinesWeapon2), false, 0, 0},
};

TEST_F(WeaponTest, FactoryBuildsEachNumbersWeaponWithItsRange) {
  for (bool levels : {true, false}) {
    // The edition has to be set before the weapons are built and their reach is read; the
    // fixture's tear-down puts it back.
    BuildConfig::IS_LEVELS = levels;
    auto carrier = place(ObjFactory::PLAYER, 0, 0);
    for (const FactoryCase& c : FACTORY_CASES) {
      SCOPED_TRACE(testing::Message() << "id " << c.id << (levels ? " levels" : " open world"));
      std::unique_ptr<AbsWeapon> w = WeaponFactory::createForId(carrier, c.id);
      ASSERT_TRUE(w);
      // typeid of the object gives its exact class, so a class derived from the listed one does
      // not pass here, as it would with dynamic_cast.
      EXPECT_EQ(typeid(*w), c.type);
      EXPECT_EQ(w->isTop, c.isTop);
      EXPECT_EQ(w->baseObj, carrier);
      if (auto* gun = dynamic_cast<Gun*>(w.get())) {
        // The table and the cast must agree in both branches: a Gun needs a non-zero reach and
        // anything else a zero. Only openCells is looked at for this.
        ASSERT_NE(c.openCells, 0.0f);
        // For number 4 this is 4.1 * 62 = 254.2 points in the open world and 5.1 * 62 = 316.2 in
        // levels.
        EXPECT_NEAR(gun->targetSearcher.attackDist->get(*carrier), (levels ? c.levelsCells : c.openCells) * 62.0f,
                    1e-3f);
        EXPECT_EQ(gun->targetSearcher.alliance, Alliance::PLAYER);
        EXPECT_TRUE(gun->targetSearcher.isSmart);
      } else {
        EXPECT_EQ(c.openCells, 0.0f);
      }
    }
  }
}

TEST_F(WeaponTest, EachNumbersReloadRule) {
  struct Case {
    int32_t id;
    float reload;     // plain reloader; 0 for a magazine
    float one, full;  // magazine: seconds per shot, seconds to refill
    int32_t capacity;
  };
  const Case cases[] = {
      {1, 1.0f, 0, 0, 0},  {2, 1.4f, 0, 0, 0},  {3, 1.6f, 0, 0, 0},  {4, 2.0f, 0, 0, 0},     {5, 0, 0.3f, 1.5f, 3},
      {6, 0.6f, 0, 0, 0},  {7, 1.8f, 0, 0, 0},  {8, 1.5f, 0, 0, 0},  {9, 0, 0.25f, 1.5f, 3}, {12, 0, 0.5f, 2.5f, 2},
      {10, 1.0f, 0, 0, 0}, {13, 1.0f, 0, 0, 0}, {14, 0.5f, 0, 0, 0},
  };
  auto carrier = place(ObjFactory::PLAYER, 0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    auto w = WeaponFactory::createForId(carrier, c.id);
    // A cast to a reference throws std::bad_cast if the weapon is not a Gun. The pointer casts
    // below give null instead, which is why each is followed by an assert.
    auto& gun = dynamic_cast<Gun&>(*w);
    if (c.reload > 0) {
      auto* r = dynamic_cast<Reloader*>(gun.reloader.get());
      ASSERT_NE(r, nullptr);
      EXPECT_FLOAT_EQ(r->reloadTime, c.reload);
    } else {
      auto* m = dynamic_cast<MagazineReloader*>(gun.reloader.get());
      ASSERT_NE(m, nullptr);
      EXPECT_FLOAT_EQ(m->reloadTimeOne, c.one);
      EXPECT_FLOAT_EQ(m->reloadTimeFull, c.full);
      EXPECT_EQ(m->capacityFull, c.capacity);
      EXPECT_EQ(m->capacityCurrent, 0) << "starts empty";
    }
  }
  // The tower's twin rapid gun: two shots 0.35 s apart, refilled after 2 s.
  RGun2 twin(carrier, 100.0f);
  auto* m = dynamic_cast<MagazineReloader*>(twin.reloader.get());
  ASSERT_NE(m, nullptr);
  EXPECT_FLOAT_EQ(m->reloadTimeOne, 0.35f);
  EXPECT_FLOAT_EQ(m->reloadTimeFull, 2.0f);
  EXPECT_EQ(m->capacityFull, 2);
  GunSmoke smoke(carrier, 100.0f);
  EXPECT_FLOAT_EQ(dynamic_cast<Reloader&>(*smoke.reloader).reloadTime, 2.5f);
}

TEST_F(WeaponTest, FlyingTargetsByWeapon) {
  auto carrier = place(ObjFactory::PLAYER, 0, 0);
  // Builds a new weapon on each call, so the answer reflects the edition in force at that moment;
  // TOP_GUN_150 can therefore be asked once per edition.
  auto canSearchFlying = [&](int32_t id) {
    auto w = WeaponFactory::createForId(carrier, id);
    return dynamic_cast<Gun&>(*w).targetSearcher.canSearchFlying;
  };
  EXPECT_TRUE(canSearchFlying(WeaponId::TOP_GUN_50));
  EXPECT_FALSE(canSearchFlying(WeaponId::ART_SUPPORT));
  EXPECT_TRUE(canSearchFlying(WeaponId::TOP_GUN_150));  // levels edition
  BuildConfig::IS_LEVELS = false;
  EXPECT_FALSE(canSearchFlying(WeaponId::TOP_GUN_150));
}

TEST_F(WeaponTest, NumbersOutsideTheTableGiveNoWeapon) {
  auto carrier = place(ObjFactory::PLAYER, 0, 0);
  // 19 is the last number in use, so 20 is the first past the end, while 0 and -1 lie below the
  // start. The two extremes would expose an overflow in turning the number into an index.
  for (int32_t id : {0, -1, 20, 21, INT_MIN, INT_MAX}) EXPECT_FALSE(WeaponFactory::createForId(carrier, id)) << id;
  EXPECT_FALSE(WeaponFactory::createForId(nullptr, WeaponId::TOP_GUN_50));
}

TEST_F(WeaponTest, ModulesTheVehicleAppliesItselfDoNothing) {
  auto carrier = place(ObjFactory::PLAYER, 0, 0);
  enemy(kCell, 0);
  for (int32_t id : {WeaponId::ADD_SHIELD, WeaponId::HP_REGEN}) {
    auto w = WeaponFactory::createForId(carrier, id);
    // Ten seconds with an enemy one cell away give time and target enough for a real gun to fire;
    // the longest reload checked in the test above is 2.5 s.
    for (int i = 0; i < 100; ++i) w->cycle(0.1f);
    EXPECT_FALSE(w->getTarget());
  }
  EXPECT_TRUE(fx.sounds.empty());
  EXPECT_TRUE(fx.effects.empty());
}

struct RangeCase {
  const char* name;
  // Kept as a function rather than a number because the result depends on the edition at the time
  // of the call.
  Range range;
  float openCells;
  float levelsCells;
};

TEST(WeaponRangeTest, LevelsEditionReachesOneCellFurther) {
  const RangeCase cases[] = {
      {"PLAYER_SHOOTING_MINE", WeaponRange::PLAYER_SHOOTING_MINE, 2.8f, 3.8f},
      {"MEDIUM", WeaponRange::MEDIUM, 3.7f, 4.7f},
      {"MEDIUM_PLUS", WeaponRange::MEDIUM_PLUS, 3.8f, 4.8f},
      {"MINES", WeaponRange::MINES, 5.0f, 6.0f},
      {"LARGE", WeaponRange::LARGE, 4.1f, 5.1f},
      {"EXTRA_LARGE", WeaponRange::EXTRA_LARGE, 4.5f, 5.5f},
  };
  for (const RangeCase& c : cases) {
    BuildConfig::IS_LEVELS = true;
    EXPECT_NEAR(c.range(), c.levelsCells * kCell, 1e-3f) << c.name;
    BuildConfig::IS_LEVELS = false;
    EXPECT_NEAR(c.range(), c.openCells * kCell, 1e-3f) << c.name;
  }
  // This test has no fixture to tidy up after it, so the shared edition flag would stay on open
  // world for later tests in the same run. The check that follows shows that the reset state is
  // the levels edition.
  BuildConfig::reset();
  EXPECT_NEAR(WeaponRange::MEDIUM(), 4.7f * kCell, 1e-3f);
}

TEST_F(WeaponTest, ModuleListsTurretWeaponsApartAndAnswersPastTheEnd) {
  auto carrier = place(ObjFactory::PLAYER, 0, 0);
  WeaponModule module;
  module.add(WeaponFactory::createForId(carrier, WeaponId::GUN_20));
  module.add(WeaponFactory::createForId(carrier, WeaponId::TOP_GUN_50));
  // 99 names no weapon, so the factory returns null and add() has to skip it: the size stays at
  // two.
  module.add(WeaponFactory::createForId(carrier, 99));
  ASSERT_EQ(module.weapons.size(), 2u);
  ASSERT_EQ(module.top.size(), 1u);
  // getTop() counts among the turret weapons only: its index 0 is weapons[1] here, because the
  // small gun was added first. Past the end it answers null.
  EXPECT_EQ(module.getTop(), module.weapons[1].get());
  EXPECT_EQ(module.getTop(1), nullptr);
  EXPECT_FALSE(module.getTargetOfTopWeapon(1));

  eng::GameObject* turret = scene().createObject("turret");
  module.attachTopTransform(1, turret->transform());
  EXPECT_FALSE(module.getTop()->topTransform);
  module.attachTopTransform(turret->transform());
  EXPECT_EQ(module.getTop()->topTransform.get(), turret);

  module.clean();
  EXPECT_TRUE(module.weapons.empty());
  // clean() has to empty the turret list along with weapons, because the weapon getTop() returned
  // before was held by the latter.
  EXPECT_EQ(module.getTop(), nullptr);
}

TEST_F(WeaponTest, ModuleCyclesWithFrameTimeTimesItsFactor) {
  auto carrier = place(ObjFactory::PLAYER, 0, 0);
  WeaponModule module;
  module.add(WeaponFactory::createForId(carrier, WeaponId::TOP_GUN_50));
  auto& reloader = dynamic_cast<Reloader&>(*dynamic_cast<Gun&>(*module.getTop()).reloader);
  frame(0.1f);  // the engine's frame time now reads 0.1
  // 0.1 s of frame time times 3 gives 0.3. No frame runs between the two cycles, so the second
  // adds 0.1 at the default factor and reaches 0.4. This gun's reload is 1 s, so seconds and
  // fraction read the same.
  module.cycle(3.0f);
  EXPECT_NEAR(reloader.getProgress(), 0.3f, 1e-6f);
  module.cycle();
  EXPECT_NEAR(reloader.getProgress(), 0.4f, 1e-6f);
}

}  // namespace
