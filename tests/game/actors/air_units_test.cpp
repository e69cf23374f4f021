/*
 * Flies drones, the airship and the planes from their real templates and checks how they move,
 * whom they attack and what death does to them. A test reads position, HP and the dead flag from
 * the record, and weapons and movement from the behaviour on the record's engine object. Where
 * targets matter the order is fixed: make the records, list them with nearest(), call
 * getOrCreate(), then run frames. Objects are removed at the end of a loop pass, so the next kind
 * starts without them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "game/actors/air/Airplane01.h"
#include "game/actors/air/Drone01.h"
#include "game/actors/tanks/Tank05.h"
#include "game/actors/tank_fixture.h"
#include "game/core/ProjectMath.h"

namespace {

// The behaviour name labels the trace and exempts the airship from the hull weapon check; it is
// not compared with the component's type.
struct FlyerCase {
  std::string_view kind;
  std::string_view behaviour;
  size_t weapons;
};

const std::vector<FlyerCase> kFlyers = {
    {ObjFactory::DRON_01, "Drone01", 1},        {ObjFactory::DRON_02, "Drone02", 1},
    {ObjFactory::AIRSHIP_01, "Airship01", 3},   {ObjFactory::AIRPLANE_01, "Airplane01", 1},
    {ObjFactory::AIRPLANE_02, "Airplane02", 1},
};

class AirUnitsTest : public TankFixture {
 protected:
  // Null once the record has no live object, so the casts below give null for a missing object as
  // well as for the other family.
  static BaseBehaviour* behaviourOf(const BaseObj& obj) {
    eng::GameObject* go = obj.gameObj.get();
    return go ? go->getComponent<BaseBehaviour>() : nullptr;
  }
  static Drone01* droneOf(const BaseObj& obj) { return dynamic_cast<Drone01*>(behaviourOf(obj)); }
  static Airplane01* planeOf(const BaseObj& obj) { return dynamic_cast<Airplane01*>(behaviourOf(obj)); }
  // The plane branch dereferences unchecked, so assert first that one of the two casts succeeds.
  static const WeaponModule& weaponsOf(const BaseObj& obj) {
    if (Drone01* d = droneOf(obj)) return d->weapons;
    return planeOf(obj)->weapons;
  }
  // Targets built by standing() are destroyed through the engine and the record's reference is
  // cleared by hand; the record itself stays in the fixture's list.
  void removeStanding(const std::shared_ptr<BaseObj>& obj) {
    if (eng::GameObject* go = obj->gameObj.get()) eng::destroy(go);
    obj->gameObj.reset();
  }
};

// Each kind's template carries its behaviour; the record flies, its weapons fire from
// the hull (nothing to turn), and the object follows the record while it moves.
TEST_F(AirUnitsTest, EveryFlyerFitsItsHullWeaponsAndMirrorsItsPosition) {
  for (const FlyerCase& c : kFlyers) {
    SCOPED_TRACE(c.behaviour);
    auto obj = spawn(c.kind, at(0), at(0));
    EXPECT_TRUE(obj->isFlying);
    BaseBehaviour* b = behaviourOf(*obj);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(droneOf(*obj) || planeOf(*obj));
    const WeaponModule& w = weaponsOf(*obj);
    EXPECT_EQ(w.weapons.size(), c.weapons);
    if (c.behaviour != "Airship01") {
      EXPECT_TRUE(w.top.empty()) << "hull weapons";
    }
    frames(120);
    const eng::Vec2 p = obj->gameObj.get()->transform().position();
    EXPECT_NEAR(p.x, obj->x, 0.01f);
    EXPECT_NEAR(p.y, obj->y, 0.01f);
    // A flyer that never left its origin would pass the two position checks above, so movement is
    // checked separately.
    EXPECT_GT(ProjectMath::getDistance(at(0), at(0), obj->x, obj->y), 1.0f) << "moves";
    obj->destroy();
    frame();
  }
}

TEST_F(AirUnitsTest, DronesAreQuickAndCircleTheirTargetTheAirshipCrawls) {
  struct Case {
    std::string_view kind;
    float speed, rotation;
    bool circles;
  };
  for (const Case& c :
       {Case{ObjFactory::DRON_01, 1100.0f, 20.0f, true}, Case{ObjFactory::DRON_02, 1100.0f, 20.0f, true},
        Case{ObjFactory::AIRSHIP_01, 100.0f, 2.0f, false}}) {
    SCOPED_TRACE(c.kind);
    auto obj = spawn(c.kind, at(0), at(0));
    // The airship's behaviour is a Drone01 too, which is why one cast serves all three rows. The
    // reference points into the component and must not be used after destroy().
    const FollowEnemyMovement2& m = droneOf(*obj)->movement;
    EXPECT_FLOAT_EQ(m.navigator.speed, c.speed);
    EXPECT_FLOAT_EQ(m.navigator.rotationSpeed, c.rotation);
    EXPECT_EQ(m.moveRandomNearTarget, c.circles);
    EXPECT_TRUE(m.isRegionBounded);
    obj->destroy();
  }
}

// A drone with the player in range sweeps about it (it never parks on one stand-off
// point) and shoots it.
TEST_F(AirUnitsTest, ADroneCirclesThePlayerAndShootsIt) {
  auto player = playerAt(at(2), at(0));
  auto drone = record(ObjFactory::DRON_01, at(0), at(0));
  nearest({drone, player});
  drone->getOrCreate();
  std::vector<eng::Vec2> seen;
  // One sample every 60 frames, the first only after 60 frames of flight, so the starting point
  // does not count towards the spread.
  for (int i = 0; i < 8; ++i) {
    frames(60);
    seen.push_back({drone->x, drone->y});
  }
  // The greatest distance between any two samples: near zero for a drone that has parked, whatever
  // point it chose.
  float spread = 0.0f;
  for (const eng::Vec2& a : seen)
    for (const eng::Vec2& b : seen) spread = std::max(spread, ProjectMath::getDistance(a.x, a.y, b.x, b.y));
  EXPECT_GT(spread, kTankCell) << "keeps moving around the target";
  EXPECT_EQ(droneOf(*drone)->movement.lastTargetObj, player);
  EXPECT_LT(player->hp, player->hpMax);
  removeStanding(player);
}

// Only some weapons reach a flying record: the high-arc gun only in the levels edition,
// artillery never, a plain gun always.
TEST_F(AirUnitsTest, FlyingRecordsAreOutOfReachOfGroundOnlyWeapons) {
  struct Case {
    const char* name;
    bool levels;
    std::string_view shooter;
    bool reaches;
  };
  const std::vector<Case> cases = {
      {"high arc, open world", false, ObjFactory::TANK_05, false},
      {"high arc, levels", true, ObjFactory::TANK_05, true},
      {"artillery, levels", true, ObjFactory::TANK_15, false},
      {"plain gun", false, ObjFactory::TANK_02, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the records and objects are made, so both are built under the edition being
    // tested.
    BuildConfig::IS_LEVELS = c.levels;
    auto plane = record(ObjFactory::AIRPLANE_01, at(0), at(0));
    auto tank = record(c.shooter, at(-3), at(0));  // the centre of the plane's circle
    nearest({plane, tank});
    plane->getOrCreate();
    tank->getOrCreate();
    bool targeted = false;
    auto* t = dynamic_cast<Tank05*>(behaviourOf(*tank));
    ASSERT_NE(t, nullptr);
    // Stops at the first sight of the plane as target; a weapon that must not reach it has to
    // ignore it for all 120 frames.
    for (int i = 0; i < 120 && !targeted; ++i) {
      frame();
      targeted = targeted || t->weapons.weapons[0]->getTarget() == plane;
    }
    EXPECT_EQ(targeted, c.reaches);
    plane->destroy();
    tank->destroy();
    frame();
    BuildConfig::reset();
  }
}

// The plane flies its circle round a point three cells west of its origin, once every
// nine seconds, nose along its path; the record follows it.
TEST_F(AirUnitsTest, TheAirplanesPassIsACircleThroughItsOrigin) {
  // The radius is three cells and the centre lies at -3, so the circle passes through the origin
  // and its far side is at -6.
  auto plane = spawn(ObjFactory::AIRPLANE_02, at(0), at(0));
  const float cx = at(-3);
  const float cy = at(0);
  float farthest = 0.0f;
  for (int i = 0; i < 540; ++i) {
    frame();
    EXPECT_NEAR(ProjectMath::getDistance(cx, cy, plane->x, plane->y), 3.0f * kTankCell, 0.5f);
    farthest = std::max(farthest, ProjectMath::getDistance(at(0), at(0), plane->x, plane->y));
  }
  // Keeping the radius alone would also hold for a plane hanging still; only one that reaches the
  // opposite side gets a full diameter, 3 + 3 = 6 cells, from its origin.
  EXPECT_NEAR(farthest, 6.0f * kTankCell, 2.0f) << "crosses the circle";
  // Within a frame's travel.
  EXPECT_NEAR(plane->x, at(0), 3.0f) << "back after nine seconds";
  EXPECT_NEAR(plane->y, at(0), 3.0f);
  // The path is at right angles to the radius: at the origin the radius points to 0 degrees, so
  // the nose should point to 90.
  const float travel = ProjectMath::calcAngleByDiffDegree(plane->x - cx, plane->y - cy) + 90.0f;
  EXPECT_NEAR(ProjectMath::getClosestRotationToTarget(plane->rotation, travel), 0.0f, 1.0f);
}

// The allied plane fights enemies and leaves the player alone; the enemy plane the reverse.
TEST_F(AirUnitsTest, TheAlliedPlaneAttacksEnemiesTheEnemyPlaneThePlayer) {
  for (std::string_view kind : {ObjFactory::AIRPLANE_01, ObjFactory::AIRPLANE_02}) {
    SCOPED_TRACE(kind);
    const bool ally = kind == ObjFactory::AIRPLANE_01;
    // Far apart, so no splash of a shot at one reaches the other.
    auto player = playerAt(at(-3), at(2.5f));
    auto enemy = standing(ObjFactory::TANK_02, at(-3), at(-2.5f));
    // Enough HP to outlast the shooting, the same as playerAt() gives the player.
    enemy->hp = enemy->hpMax = 1000.0f;
    auto plane = record(kind, at(0), at(0));
    nearest({plane, player, enemy});
    plane->getOrCreate();
    // Ten seconds, more than one full circle of nine. Both targets stand 2.5 cells from its
    // centre, one on each side.
    frames(600);
    // Each comparison works both ways: the right target must be hurt and the other must keep full
    // HP.
    EXPECT_EQ(enemy->hp < enemy->hpMax, ally);
    EXPECT_EQ(player->hp < player->hpMax, !ally);
    plane->destroy();
    removeStanding(player);
    removeStanding(enemy);
    frame();
  }
}

TEST_F(AirUnitsTest, ADeadFlyerIsHiddenAndInertUntilResurrected) {
  for (const FlyerCase& c : kFlyers) {
    SCOPED_TRACE(c.behaviour);
    // Assigning a new value clears the counts in place; the sink registered in SetUp is still this
    // same member.
    fx = CountingWeaponFx();
    auto player = playerAt(at(1), at(0));
    auto enemy = standing(ObjFactory::TANK_02, at(-1), at(0));
    enemy->hp = enemy->hpMax = 1000.0f;
    auto obj = record(c.kind, at(0), at(0));
    // Set before getOrCreate(), so the object is dead from its first frame.
    obj->isDeath = true;
    // A target for either side stands one cell away, so silence comes from being dead and not from
    // having nobody to shoot.
    nearest({obj, player, enemy});
    obj->getOrCreate();
    frames(120);
    EXPECT_EQ(enabledRenderers(*obj->gameObj.get()), 0);
    EXPECT_FLOAT_EQ(obj->x, at(0));
    EXPECT_FLOAT_EQ(obj->y, at(0));
    EXPECT_EQ(fx.sounds, 0);

    // The record moves while still dead, so a drone must reappear at the new place and not where
    // its object was made.
    obj->updatePosition(at(0.5f), at(0.5f));
    obj->isDeath = false;
    frame();
    EXPECT_GT(enabledRenderers(*obj->gameObj.get()), 0);
    if (droneOf(*obj)) {  // the planes go back onto their circle
      const eng::Vec2 p = obj->gameObj.get()->transform().position();
      EXPECT_NEAR(p.x, at(0.5f), 2.0f);
      EXPECT_NEAR(p.y, at(0.5f), 2.0f);
    }
    obj->destroy();
    removeStanding(player);
    removeStanding(enemy);
    frame();
  }
}

}  // namespace
