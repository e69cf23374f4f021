// The placing weapons: mines every stretch of road, the player's gun turrets that never
// stack, and the attack and demolition drones with their short, blinking lives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "game/areas/SetMarkers.h"
#include "game/combat/HitController.h"
#include "game/core/ProjectMath.h"
#include "game/projectiles/MineProj.h"
#include "game/weapons/DemoWeapon.h"
#include "game/weapons/DronePlaced.h"
#include "game/weapons/PlacingWeapons.h"
#include "game/weapons/WeaponFactory.h"
#include "game/weapons/WeaponId.h"
#include "game/weapons/WeaponRange.h"
#include "game/weapons/drone_fixture.h"

namespace {

using Effect = WeaponFx::Effect;

// Fires the placing weapons from a player carrier and inspects what they leave in the world: scene
// components, records filed in chunks, and markers. Some tests run weapon cycles to include search
// and reload, others call shoot or placeDrone directly to skip both. Weapon cycles do not advance
// the placed objects, so frames are run wherever a drone has to live, fire or blink.
class PlacingTest : public DroneTest {
 protected:
  void SetUp() override {
    DroneTest::SetUp();
    carrier = place(ObjFactory::PLAYER, at(0), at(0));
    carrier->isPlayer = true;
  }
  int mines() { return static_cast<int>(scene().findComponents<MineProj>().size()); }
  // Where the markers of each kind stand.
  template <class Marker>
  std::vector<eng::Vec2> markers() {
    // The exact type is compared because the search through MineSetEffect also returns the markers
    // derived from it; a turret's marker must not count as a mine's.
    std::vector<eng::Vec2> out;
    for (MineSetEffect* m : scene().findComponents<MineSetEffect>())
      if (typeid(*m) == typeid(Marker)) out.push_back(m->transform().position());
    return out;
  }
  // The filed records of a kind near (x, y).
  std::vector<std::shared_ptr<BaseObj>> filed(std::string_view kind, float x, float y) const {
    // Looks only in the one chunk that holds the point, so a record filed in a neighbouring chunk
    // is not found.
    std::vector<std::shared_ptr<BaseObj>> out;
    for (const auto& obj : chunkAt(x, y))
      if (obj->type == kind) out.push_back(obj);
    return out;
  }
  // Cycles until the weapon has had its first scan and reload, 0.05 s a cycle.
  static void run(AbsWeapon& w, int cycles) {
    // Twenty cycles make a second, so the usual 40 give the weapon 2 s.
    for (int i = 0; i < cycles; ++i) w.cycle(0.05f);
  }

  std::shared_ptr<BaseObj> carrier;
};

TEST_F(PlacingTest, MineLayerLaysOnlyAfterTravellingWithATargetInRange) {
  MinesWeapon w(carrier, WeaponRange::MINES());
  run(w, 40);
  EXPECT_EQ(mines(), 0);  // no target

  enemy(at(3), at(0));
  run(w, 40);
  EXPECT_EQ(mines(), 0);  // standing still

  // Just past the 1.5 cells the mine layer needs between mines.
  carrier->x += 1.6f * kCell;
  run(w, 40);
  ASSERT_EQ(mines(), 1);
  const eng::Vec2 mine = scene().findComponent<MineProj>()->transform().position();
  EXPECT_NEAR(mine.x, carrier->x + 1.0f, 0.01f);  // one point towards the target
  EXPECT_NEAR(mine.y, carrier->y, 0.01f);
  const MineProj& proj = *scene().findComponent<MineProj>();
  EXPECT_EQ(proj.srcAlliance, Alliance::PLAYER);
  EXPECT_EQ(proj.damageOwner, DamageOwner::PLAYER);
  const auto laid = markers<MineSetEffect>();
  ASSERT_EQ(laid.size(), 1u) << "the mine-set marker where the mine lies";
  EXPECT_NEAR(laid[0].x, mine.x, 0.01f);
  EXPECT_NEAR(laid[0].y, mine.y, 0.01f);
  EXPECT_TRUE(markers<MineSetEffect2>().empty());

  run(w, 40);
  EXPECT_EQ(mines(), 1);  // the road counts again from the last mine

  carrier->x += 1.6f * kCell;
  // The road is long enough again and the target is still in range, so only the smoke holds the
  // mine back.
  carrier->smokeCounter = 1;
  run(w, 40);
  EXPECT_EQ(mines(), 1);
}

TEST_F(PlacingTest, FactoryGivesThePlacingWeaponsTheirReach) {
  auto probe = enemy(at(0), at(0));
  for (bool levels : {true, false}) {
    // Both game modes must give the same reach.
    BuildConfig::IS_LEVELS = levels;
    auto reach = [&](int32_t id) -> float {
      auto w = WeaponFactory::createForId(carrier, id);
      // The mine weapon is tried first through a pointer cast, which gives null for any other
      // type. The reference cast below throws if the weapon is not a drone layer either, so a
      // wrong id cannot pass.
      if (auto* m = dynamic_cast<MinesWeapon*>(w.get())) return m->targetSearcher.attackDist->get(*probe);
      return dynamic_cast<PlacedDroneWeapon&>(*w).targetSearcher.attackDist->get(*probe);
    };
    EXPECT_FLOAT_EQ(reach(WeaponId::MINES), WeaponRange::MINES());
    EXPECT_FLOAT_EQ(reach(WeaponId::MINES_SHOOTING), WeaponRange::MINES());
    EXPECT_FLOAT_EQ(reach(WeaponId::PLACED_DRONE), WeaponRange::MEDIUM());
    EXPECT_FLOAT_EQ(reach(WeaponId::PLACED_DRONE_D), WeaponRange::MEDIUM());
  }
}

TEST_F(PlacingTest, MineLayerIgnoresFlyingTargetsTurretLayerDoesNot) {
  MinesWeapon mines(carrier, WeaponRange::MINES());
  MinesWeapon2 turrets(carrier, WeaponRange::MINES());
  EXPECT_FALSE(mines.targetSearcher.canSearchFlying);
  EXPECT_TRUE(turrets.targetSearcher.canSearchFlying);
  // The reach is asked for a particular target, so a record is needed to read it.
  auto moving = enemy(at(0), at(0));
  EXPECT_FLOAT_EQ(mines.targetSearcher.attackDist->get(*moving), WeaponRange::MINES());
  EXPECT_FLOAT_EQ(turrets.targetSearcher.attackDist->get(*moving), WeaponRange::MINES());
  // The 1.6 cells travelled in the mine test would satisfy this weapon but not the turret layer,
  // which needs 2.
  EXPECT_FLOAT_EQ(mines.reloader.distToReload, 1.5f * kCell);
  EXPECT_FLOAT_EQ(turrets.reloader.distToReload, 2.0f * kCell);
}

TEST_F(PlacingTest, TurretReplacesAnyWithinHalfACellAndKeepsFartherOnes) {
  auto target = enemy(at(3), at(0));
  MinesWeapon2 w(carrier, WeaponRange::MINES());
  // Called directly, so neither the search nor the distance travelled matters here.
  w.shoot(*target);
  auto turrets = filed(ObjFactory::MAP_MINE_GUN_PLAYER, carrier->x, carrier->y);
  ASSERT_EQ(turrets.size(), 1u);
  auto first = turrets[0];
  EXPECT_TRUE(first->removeOnDeath);
  EXPECT_FLOAT_EQ(first->lifeTimeRemains, 20.0f);
  EXPECT_NE(first->gameObj.get(), nullptr);
  const auto laid = markers<MineSetEffect2>();
  ASSERT_EQ(laid.size(), 1u) << "the turret's marker where it stands";
  EXPECT_NEAR(laid[0].x, carrier->x, 0.01f);
  EXPECT_NEAR(laid[0].y, carrier->y, 0.01f);
  EXPECT_TRUE(markers<MineSetEffect>().empty());

  struct Case {
    float dx, dy;
    bool replaces;
  };
  // In cells, 0.6 is too far and both turrets stay. The offset 0.3, 0.3 is about 0.42 in a
  // straight line and replaces, and exactly 0.5 replaces too, so the limit belongs to the near
  // side.
  for (const Case& c : {Case{0.6f, 0.0f, false}, Case{0.3f, 0.3f, true}, Case{0.0f, 0.5f, true}}) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    // The old turret is in the records only for this row's refill and shot, and it is taken out
    // again below.
    records.push_back(first);
    refill();
    carrier->x = first->x + c.dx * kCell;
    carrier->y = first->y + c.dy * kCell;
    w.shoot(*target);
    EXPECT_EQ(first->isDeath, c.replaces);
    EXPECT_EQ(first->gameObj.get() == nullptr, c.replaces);
    const auto& list = chunkAt(first->x, first->y);
    // A replaced turret must leave its chunk's list as well as lose its object.
    EXPECT_EQ(std::find(list.begin(), list.end(), first) == list.end(), c.replaces);
    records.pop_back();
    // Where the old turret was kept it is killed and removed by hand, so that each row starts with
    // a single turret: the one just placed, picked up below.
    HitController::makeDeath(*first);
    HitController::removeOnDeathIfNeeded(*first);
    first = filed(ObjFactory::MAP_MINE_GUN_PLAYER, carrier->x, carrier->y).back();
  }
}

TEST_F(PlacingTest, AttackDroneStartsAheadOfTheCarrierFacingTheTargetAndLivesSevenSeconds) {
  auto target = enemy(at(2), at(2));
  PlacedDroneWeapon w(carrier, WeaponRange::MEDIUM());
  // 59 cycles make 2.95 s, just short of the reload; two more pass it at 3.05 s.
  run(w, 59);
  EXPECT_TRUE(filed(ObjFactory::PLACED_DRONE_PLAYER, carrier->x, carrier->y).empty());  // 3 s reload
  run(w, 2);
  auto drones = filed(ObjFactory::PLACED_DRONE_PLAYER, carrier->x, carrier->y);
  ASSERT_EQ(drones.size(), 1u);
  auto drone = drones[0];
  // The target is 2 cells away on both axes, hence 45 degrees. The start is 0.75 of a cell along
  // that line, about 0.53 on each axis.
  const float a = ProjectMath::toRadians(45.0f);
  EXPECT_NEAR(drone->x, carrier->x + 0.75f * kCell * std::cos(a), 0.01f);
  EXPECT_NEAR(drone->y, carrier->y + 0.75f * kCell * std::sin(a), 0.01f);
  // The origin holds the target's position, not the place where the drone started.
  EXPECT_FLOAT_EQ(drone->originX, target->x);
  EXPECT_FLOAT_EQ(drone->originY, target->y);
  EXPECT_NEAR(drone->rotation, 45.0f, 0.01f);
  EXPECT_FLOAT_EQ(drone->originRotation, drone->rotation);
  EXPECT_EQ(drone->alliance, Alliance::PLAYER);
  ASSERT_NE(drone->gameObj.get(), nullptr);
  auto* behaviour = drone->gameObj.get()->getComponent<DronePlaced01>();
  ASSERT_NE(behaviour, nullptr);
  frame();
  EXPECT_FALSE(behaviour->movement.isRegionBounded) << "it follows the fight across region borders";
  EXPECT_TRUE(behaviour->movement.moveRandomNearTarget) << "it wanders round the target, as the drones do";

  // Its own gun fires at the target while it lives.
  fx.sounds.clear();
  frames(3 * 60);
  EXPECT_GT(fx.count(WeaponFx::Sound::SHOOT_01), 0);
  // With the single frame and the 3 s above this makes 422 frames, or about 7.03 s, just past the
  // drone's life.
  frames(4 * 60 + 1);
  EXPECT_TRUE(drone->isDeath);
  EXPECT_EQ(drone->gameObj.get(), nullptr);
  // The drone has flown since it was filed, so the chunks at the carrier, at its last position and
  // at the target are all searched for a leftover record.
  for (float x : {carrier->x, drone->x, target->x})
    EXPECT_EQ(std::count(chunkAt(x, drone->y).begin(), chunkAt(x, drone->y).end(), drone), 0);
}

TEST_F(PlacingTest, DemolitionDroneStartsOnTheCarrier) {
  auto target = enemy(at(3), at(0));
  PlacedDroneDemoWeapon w(carrier, WeaponRange::MEDIUM());
  // Returns the new record at once, with no search or reload to wait for.
  auto drone = w.placeDrone(*target);
  ASSERT_TRUE(drone);
  EXPECT_EQ(drone->type, ObjFactory::PLACED_DRONE_PLAYER_D);
  EXPECT_FLOAT_EQ(drone->x, carrier->x);
  EXPECT_FLOAT_EQ(drone->y, carrier->y);
  EXPECT_FLOAT_EQ(drone->lifeTimeRemains, 7.0f);
  ASSERT_NE(drone->gameObj.get(), nullptr);
  auto* behaviour = drone->gameObj.get()->getComponent<DronePlacedDemo>();
  ASSERT_NE(behaviour, nullptr);
  // The drone's own weapon is read only after a frame has run.
  frame();
  ASSERT_NE(behaviour->demoWeapon, nullptr);
  // It goes off at 0.6 of a cell, well inside its splash of 1.25, so the target is caught in the
  // blast.
  EXPECT_FLOAT_EQ(behaviour->demoWeapon->targetSearcher.attackDist->get(*target), 0.6f * kCell);
  EXPECT_FLOAT_EQ(behaviour->demoWeapon->splashDist, 1.25f * kCell);
  // With no stopping distance it keeps closing in; halting farther out than 0.6 of a cell would
  // leave the target beyond its reach.
  EXPECT_FLOAT_EQ(behaviour->movement.enemyStopDistance, 0.0f);
  EXPECT_FALSE(behaviour->movement.isRegionBounded);
}

TEST_F(PlacingTest, PlacedDroneBlinksThroughItsLastSeconds) {
  struct Case {
    float left;
    float alpha;
  };
  // The values go dim at 2.0 s, full again at 1.3 and dim at 1.1, so the drone flashes and does
  // not simply fade. At 2.4 s it is still fully drawn.
  for (const Case& c : {Case{1.1f, 0.35f}, Case{1.3f, 1.0f}, Case{2.4f, 1.0f}, Case{2.0f, 0.35f}, Case{0.2f, 0.35f}}) {
    EXPECT_FLOAT_EQ(DronePlaced01::blinkAlpha(c.left), c.alpha) << c.left;
  }
  // The weapon is a temporary that is gone after this line; the returned record keeps the drone
  // for the rest of the test.
  auto drone = PlacedDroneWeapon(carrier, WeaponRange::MEDIUM()).placeDrone(*enemy(at(3), at(0)));
  ASSERT_TRUE(drone);
  auto* sprite = drone->gameObj.get()->getComponent<eng::Renderer>();
  frame();
  EXPECT_FLOAT_EQ(sprite->alpha(), 1.0f);  // 7 s left: no blinking yet
  // The frame below takes its sixtieth of a second off first, so the alpha is worked out for 1.1
  // s.
  drone->lifeTimeRemains = 1.1f + 1.0f / 60.0f;
  frame();
  EXPECT_FLOAT_EQ(sprite->alpha(), 0.35f);
}

TEST_F(PlacingTest, DemolitionDroneShotDownStillExplodes) {
  // The target is 5 cells away, far beyond the drone's 0.6 reach, so only the hit can cause the
  // explosion.
  auto drone = PlacedDroneDemoWeapon(carrier, WeaponRange::MEDIUM()).placeDrone(*enemy(at(5), at(0)));
  ASSERT_TRUE(drone);
  frame();
  HitController::hit(10000.0f, *drone, DamageOwner::EMPTY);
  EXPECT_TRUE(drone->isDeath);
  // Exactly one explosion for the one death.
  EXPECT_EQ(fx.count(Effect::EXPLOSION_04_3), 1);
}

}  // namespace
