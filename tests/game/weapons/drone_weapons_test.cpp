// The weapon drones: where they fly around the carrier, where they shoot from, and the
// drawn drone that follows the carrier's life and the weapon's presence.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "engine/core/GameObject.h"
#include "game/actors/tanks/TankKinds.h"
#include "game/objects/LifeController.h"
#include "game/projectiles/Bullets.h"
#include "game/weapons/WeaponDrones.h"
#include "game/weapons/WeaponModule.h"
#include "game/weapons/WeaponRange.h"
#include "game/weapons/drone_fixture.h"

namespace {

using Sound = WeaponFx::Sound;
using Effect = WeaponFx::Effect;

// Flies the weapon drones by calling their movement or cycle directly, and checks the offset from
// the carrier that both the shooting and the drawing start from. The drawn drone is a separate
// scene object that the weapon renews in its cycle and that removes itself when the cycles stop,
// so those tests mind the order of cycles and frames. This half cell is the smallest allowed
// distance, both from the carrier's centre and between one flight point and the next.
constexpr float kNear = 0.5f * kCell;

class WeaponDroneTest : public DroneTest {
 protected:
  void SetUp() override {
    DroneTest::SetUp();
    carrier = place(ObjFactory::PLAYER, at(0), at(0));
  }
  // One weapon cycle and the frame after it, as a carrier's update runs them.
  void step(WeaponDroneBase& w, float dt = 1.0f / 60.0f) {
    // The weapon moves its offset first and the frame then runs the scene; frames without a cycle
    // are how the tests imitate a weapon that has gone quiet.
    w.cycle(dt);
    frame(dt);
  }
  eng::GameObject* drawn(const WeaponDroneBase& w) const {
    // The script reference reads as null once the drawing is destroyed, so callers can test for a
    // missing drawing.
    DestroyIfDetachedChecker* d = w.drawableObjectScript.get();
    return d != nullptr ? &d->gameObject() : nullptr;
  }

  std::shared_ptr<BaseObj> carrier;
};

TEST_F(WeaponDroneTest, WandersAmongPointsAroundTheCarrierNeverOverItsCentre) {
  Instance::GET().random = GameRandom(20240601);  // one fixed flight, not a new one per run
  WeaponDrone40 w(carrier, WeaponRange::MEDIUM());
  std::set<std::pair<float, float>> points;
  for (int i = 0; i < 3000; ++i) {
    // Taken before the step, and compared below through a remainder, so that going from 359 to 4
    // degrees counts as a turn of 5.
    const float headingBefore = w.currentDirection.getAngle();
    w.movement(0.05f);
    // 180 degrees a second: at most 9 degrees a step.
    ASSERT_LE(std::fabs(std::remainder(w.currentDirection.getAngle() - headingBefore, 360.0f)), 9.0f + 1e-3f) << i;
    points.insert({w.xTarget, w.yTarget});
    // A point is too close only when both axes are under half a cell; being near on one axis alone
    // is allowed.
    ASSERT_FALSE(std::fabs(w.xTarget) < kNear && std::fabs(w.yTarget) < kNear) << i;
    // Whole points from 0 to 147 (below 2 x 1.2 cells), less 1.2 cells (74.4).
    ASSERT_GE(w.xTarget, -74.4f - 1e-3f);
    // The bounds are uneven because the largest whole number is 147, and 147 - 74.4 = 72.6.
    ASSERT_LE(w.xTarget, 72.6f + 1e-3f);
    ASSERT_GE(w.yTarget, -74.4f - 1e-3f);
    ASSERT_LE(w.yTarget, 72.6f + 1e-3f);
    // Adding the 74.4 back must give a whole number again.
    ASSERT_NEAR(w.xTarget + 74.4f, std::round(w.xTarget + 74.4f), 1e-3f);
    ASSERT_NEAR(w.yTarget + 74.4f, std::round(w.yTarget + 74.4f), 1e-3f);
    // It turns at 180 degrees per second and flies at 1.2 cells per second, so it
    // never strays far beyond its points.
    ASSERT_LT(std::hypot(w.xFromOwner, w.yFromOwner), 2.0f * kCell) << i;
  }
  EXPECT_GT(points.size(), 20u);
  // Taken over both axes together, so one far point on either axis is enough for each side.
  float lowest = 0, highest = 0;
  for (const auto& [x, y] : points) {
    lowest = std::min({lowest, x, y});
    highest = std::max({highest, x, y});
  }
  EXPECT_LT(lowest, -1.0f * kCell) << "the points spread over 1.2 cells each way";
  EXPECT_GT(highest, 1.0f * kCell);
  EXPECT_EQ(WeaponDroneBase::MAX_FROM_OWNER, 1.2f * kCell);
  EXPECT_EQ(WeaponDroneBase::SPEED, 1.2f * kCell);
  EXPECT_EQ(WeaponDroneBase::ROTATION_SPEED, 180.0f);
  // Targets are searched for from the drone's place, not the carrier's.
  EXPECT_FLOAT_EQ(w.xCorrectionForTargetSearch, w.xFromOwner);
  EXPECT_FLOAT_EQ(w.yCorrectionForTargetSearch, w.yFromOwner);
}

TEST_F(WeaponDroneTest, ArrivingAtItsPointPicksAnotherAtOnce) {
  WeaponDrone40 w(carrier, WeaponRange::MEDIUM());
  // A step of no time gives the drone a first point without moving it.
  w.movement(0.0f);
  for (int i = 0; i < 50; ++i) {
    const float oldX = w.xTarget, oldY = w.yTarget;
    // Puts the drone exactly on its point. The next step takes no time, so whatever changes comes
    // from picking a new point and not from flying.
    w.xFromOwner = oldX;
    w.yFromOwner = oldY;
    EXPECT_TRUE(w.needNewTarget());
    w.movement(0.0f);
    EXPECT_FALSE(w.needNewTarget());
    EXPECT_GE(std::hypot(w.xTarget - oldX, w.yTarget - oldY), kNear);
  }
}

TEST_F(WeaponDroneTest, ShootsFromWhereTheDroneIs) {
  auto target = enemy(at(3), at(0));
  WeaponDrone40 w(carrier, WeaponRange::MEDIUM());
  // Stops at the first shot, with 200 cycles, or 10 s, as the limit.
  for (int i = 0; i < 200 && fx.count(Sound::SHOOT_01) == 0; ++i) {
    // Noted before the cycle, because the shot leaves from where the drone was at its start. A
    // cycle can carry the drone 1.2 x 0.05 = 0.06 of a cell, far more than the tolerance below.
    const float x = carrier->x + w.xFromOwner, y = carrier->y + w.yFromOwner;
    w.cycle(0.05f);
    if (fx.count(Sound::SHOOT_01) == 1) {
      const auto& shot = fx.sounds.back();
      EXPECT_NEAR(std::hypot(shot.x - x, shot.y - y), w.gunOffset, 0.01f);
    }
  }
  ASSERT_EQ(fx.count(Sound::SHOOT_01), 1);
  // The muzzle effect depends on a setting, so the expected count follows it.
  EXPECT_EQ(fx.count(Effect::SHOOT_EFFECT_01), Settings::isSecondaryParticlesEnabled() ? 1 : 0);
  EXPECT_EQ(w.getTarget(), target);
  EXPECT_FALSE(w.isTop);
}

TEST_F(WeaponDroneTest, LaserDroneHitsAtOnceAndTheFrostDroneReloadsTwiceASecond) {
  auto target = enemy(at(3), at(0));
  WeaponDroneLaser laser(carrier, WeaponRange::MEDIUM());
  for (int i = 0; i < 21; ++i) laser.cycle(0.05f);  // just over 1 s
  // One hit after 1.05 s, and the damage is there although no frame has run, so nothing had to fly
  // to the target.
  EXPECT_FLOAT_EQ(damageTaken(*target), 12.0f);
  EXPECT_EQ(fx.count(Effect::SHOOT_EFFECT_01), 0);

  WeaponDroneFrost frost(carrier, WeaponRange::LARGE());
  // 2.05 s at half a second per shot gives four. No frame runs in between, so all four bullets are
  // still in the scene to be counted.
  for (int i = 0; i < 41; ++i) frost.cycle(0.05f);  // just over 2 s
  EXPECT_EQ(fx.count(Sound::SHOOT_08), 4);
  EXPECT_EQ(static_cast<int>(scene().findComponents<Bullet40Frost>().size()), 4);
}

TEST_F(WeaponDroneTest, DrawnDroneFollowsTheOffsetAndGoesWithTheCarriersLife) {
  WeaponDrone40 w(carrier, WeaponRange::MEDIUM());
  step(w);
  ASSERT_NE(drawn(w), nullptr);
  // Lets the offset change over half a second, so the drawing has to follow it and not just start
  // in the right place.
  for (int i = 0; i < 30; ++i) step(w);
  eng::GameObject* first = drawn(w);
  ASSERT_NE(first, nullptr);
  EXPECT_NEAR(first->transform().position().x, carrier->x + w.xFromOwner, 0.01f);
  EXPECT_NEAR(first->transform().position().y, carrier->y + w.yFromOwner, 0.01f);

  carrier->isDeath = true;
  step(w);
  // The drawing goes in the very step in which the carrier is found dead; the scene search shows
  // that it is destroyed and not merely let go.
  EXPECT_EQ(drawn(w), nullptr);
  EXPECT_TRUE(scene().findComponents<DestroyIfDetachedChecker>().empty());

  carrier->isDeath = false;
  // One step is enough to draw it again, already at the current offset.
  step(w);
  ASSERT_NE(drawn(w), nullptr);
  EXPECT_NEAR(drawn(w)->transform().position().x, carrier->x + w.xFromOwner, 0.01f);
  EXPECT_NEAR(drawn(w)->transform().position().y, carrier->y + w.yFromOwner, 0.01f);
}

TEST_F(WeaponDroneTest, DrawingRemovesItselfInTheThirdFrameWithoutItsWeapon) {
  {
    // The inner scope destroys the weapon but leaves its drawing in the scene. The frame inside
    // step is the first of the three, the next one leaves the drawing alone and the one after
    // removes it.
    WeaponDrone40 w(carrier, WeaponRange::MEDIUM());
    step(w);
  }
  ASSERT_EQ(scene().findComponents<DestroyIfDetachedChecker>().size(), 1u);
  frame();
  EXPECT_EQ(scene().findComponents<DestroyIfDetachedChecker>().size(), 1u);
  frame();
  EXPECT_TRUE(scene().findComponents<DestroyIfDetachedChecker>().empty());
}

// A drawing that destroyed itself (the carrier skipped cycles) is replaced, not revived.
TEST_F(WeaponDroneTest, DrawingLostWhileTheCarrierLivesIsDrawnAgain) {
  WeaponDrone40 w(carrier, WeaponRange::MEDIUM());
  step(w);
  // Weapon and carrier both live on, but without cycles the drawing still gives up.
  frames(3);
  EXPECT_TRUE(scene().findComponents<DestroyIfDetachedChecker>().empty());
  step(w);
  EXPECT_EQ(scene().findComponents<DestroyIfDetachedChecker>().size(), 1u);
}

TEST_F(WeaponDroneTest, EnemyTanksFitDronesWithTheirReloadAndLevelsDamage) {
  for (bool levels : {true, false}) {
    // Set before the weapons are fitted, since the damage checked below depends on it.
    BuildConfig::IS_LEVELS = levels;
    WeaponModule module;
    TankKinds::setupWeapons(TankKinds::of("Tank07"), module, carrier);
    // The drone is this tank's second weapon. Both the checked index and the reference cast throw
    // on a mismatch, so a wrong fitting fails the test.
    auto& drone40 = dynamic_cast<WeaponDrone40&>(*module.weapons.at(1));
    EXPECT_FLOAT_EQ(dynamic_cast<Reloader&>(*drone40.reloader).reloadTime, 1.3f);

    TankKinds::setupWeapons(TankKinds::of("Tank14"), module, carrier);
    // The module already held the previous tank's weapons; a count of exactly two shows that
    // fitting replaces them and does not add to them.
    ASSERT_EQ(module.weapons.size(), 2u);
    for (const auto& weapon : module.weapons)
      EXPECT_FLOAT_EQ(dynamic_cast<WeaponDroneLaser&>(*weapon).damage, levels ? 8.0f : 12.0f);

    TankKinds::setupWeapons(TankKinds::of("Tank12"), module, carrier);
    EXPECT_NE(dynamic_cast<WeaponDroneFrost*>(module.weapons.at(0).get()), nullptr);
  }
}

}  // namespace
