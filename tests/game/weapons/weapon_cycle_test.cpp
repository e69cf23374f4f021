// The weapon cycle: reload rules, aiming tolerance, smoke, twin barrels, the laser,
// the artillery and the demolition charge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "game/projectiles/BulletShells.h"
#include "game/projectiles/Bullets.h"
#include "game/projectiles/LaserLine.h"
#include "game/projectiles/Rockets.h"
#include "game/weapons/ArtSupport.h"
#include "game/weapons/DemoWeapon.h"
#include "game/weapons/Guns.h"
#include "game/weapons/LaserGun.h"
#include "game/weapons/Reloader.h"
#include "game/weapons/WeaponRange.h"
#include "game/weapons/weapon_fixture.h"

namespace {

using Sound = WeaponFx::Sound;
using Effect = WeaponFx::Effect;

// Times at which a trigger held down the whole time fires; steps of 1/8 s add up exactly.
std::vector<float> firingTimes(ReloaderContract& reloader, float seconds) {
  std::vector<float> shots;
  constexpr float step = 0.125f;
  // Time advances before the check, so a shot is logged under the time already elapsed, and the
  // end time itself is included. At most one shot is taken per step.
  for (float t = step; t <= seconds; t += step) {
    reloader.cycle(step);
    if (reloader.isReloaded()) {
      shots.push_back(t);
      reloader.onShoot();
    }
  }
  return shots;
}

// The empty magazine needs its full 1.5 s, then its three rounds go at 1.5, 1.75 and 2.0. The next
// refill counts 1.5 s from the last shot, giving 3.5; a third burst at 5.5 falls outside the 5 s.
TEST(ReloaderTest, MagazineStartsEmptyFiresItsBurstThenRefillsAfterAPause) {
  MagazineReloader gun20(0.25f, 1.5f, 3);
  EXPECT_EQ(firingTimes(gun20, 5.0f), (std::vector<float>{1.5f, 1.75f, 2.0f, 3.5f, 3.75f, 4.0f}));
}

TEST(ReloaderTest, PartlyEmptiedMagazineRefillsCompletelyAfterAQuietSpell) {
  MagazineReloader m(0.25f, 1.5f, 3);
  m.cycle(1.5f);
  m.onShoot();
  m.cycle(1.5f);
  EXPECT_EQ(m.capacityCurrent, 3);
}

TEST(ReloaderTest, PlainReloaderFiresOncePerInterval) {
  Reloader r(1.0f);
  EXPECT_EQ(firingTimes(r, 3.5f), (std::vector<float>{1.0f, 2.0f, 3.0f}));
}

TEST(ReloaderTest, DistanceReloaderCountsManhattanDistanceSinceReset) {
  DistanceReloader d(6.0f);
  d.reset(10, 10);
  d.cycle(13, 13);
  EXPECT_FALSE(d.isReloaded());  // exactly 6
  // Distance is summed move by move: 3 + 3 makes 6, which is not yet enough, and this one-point
  // step back makes 7. The offset from the reset point would be only 2 + 3 = 5.
  d.cycle(12, 13);
  EXPECT_TRUE(d.isReloaded());
  d.reset(12, 13);
  EXPECT_FALSE(d.isReloaded());
  EXPECT_EQ(d.traveledDist, 0.0f);
}

class GunTest : public WeaponTest {
 protected:
  void SetUp() override {
    WeaponTest::SetUp();
    carrier = place(ObjFactory::PLAYER, 0, 0);
    turret = scene().createObject("turret");
  }
  // Cycles for `seconds` in steps of 0.1 s; returns the shots heard.
  int run(AbsWeapon& w, float seconds, Sound shotSound) {
    // A limit halfway between steps, such as 1.55, gives a fixed 16 cycles (1.6 s) however the
    // repeated additions of 0.1 round. With a limit right on a step, rounding decides whether one
    // more cycle runs.
    for (float t = 0; t < seconds; t += 0.1f) w.cycle(0.1f);
    // The count covers everything recorded since the last clear, not only this call, so a test
    // that runs several guns with the same sound has to clear fx.sounds in between.
    return fx.count(shotSound);
  }
  std::shared_ptr<BaseObj> carrier;
  eng::GameObject* turret = nullptr;
};

TEST_F(GunTest, TurretWeaponFiresOnlyWithinTenDegreesOfTheTarget) {
  enemy(3 * kCell, 0);
  struct Case {
    float turretAngle;
    bool fires;
  };
  // The target lies at 0 degrees. 351 and 349 are -9 and -11 written the other way round the
  // circle, so the angle difference has to be wrapped before it meets the limit.
  for (Case c : {Case{9, true}, Case{-9, true}, Case{351, true}, Case{11, false}, Case{-11, false}, Case{349, false}}) {
    fx.sounds.clear();
    turret->transform().setRotation(c.turretAngle);
    Gun50 gun(carrier, WeaponRange::MEDIUM());
    gun.topTransform = turret;
    const int shots = run(gun, 3.05f, Sound::SHOOT_01);
    EXPECT_EQ(shots > 0, c.fires) << c.turretAngle;
    EXPECT_LE(shots, 3) << c.turretAngle;  // at most once a second
  }
}

TEST_F(GunTest, NeverFiresWithoutATurretOrFromSmoke) {
  enemy(3 * kCell, 0);
  Gun50 noTurret(carrier, WeaponRange::MEDIUM());
  EXPECT_EQ(run(noTurret, 3, Sound::SHOOT_01), 0);
  // The search still runs without a turret; only the shot is held back.
  EXPECT_TRUE(noTurret.getTarget());

  Gun50 inSmoke(carrier, WeaponRange::MEDIUM());
  inSmoke.topTransform = turret;
  carrier->smokeCounter = 1;
  EXPECT_EQ(run(inSmoke, 3, Sound::SHOOT_01), 0);
  carrier->smokeCounter = 0;
  // Same gun, now out of smoke. The count so far is zero, so no clear is needed, and 11 cycles of
  // 0.1 s outlast the one-second reload.
  EXPECT_GT(run(inSmoke, 1.05f, Sound::SHOOT_01), 0);
}

TEST_F(GunTest, TwinBarrelsAlternateAcrossTheShotFirstLeft) {
  enemy(3 * kCell, 0);
  Gun50_2 gun(carrier, WeaponRange::MEDIUM());
  gun.topTransform = turret;
  ASSERT_EQ(run(gun, 2.05f, Sound::SHOOT_01), 2);
  // run() cycles only the weapon and no frame has passed, so the bullets still sit at their
  // starting points. The checks below take the list to be in firing order.
  std::vector<Bullet50*> bullets = scene().findComponents<Bullet50>();
  ASSERT_EQ(bullets.size(), 2u);
  EXPECT_NEAR(bullets[0]->transform().position().y, 0.1f * kCell, 1e-3f);
  EXPECT_NEAR(bullets[1]->transform().position().y, -0.1f * kCell, 1e-3f);
  EXPECT_NEAR(bullets[0]->transform().position().x, 0.4f * kCell, 1e-3f);
  // The weapon hands over direction and owner; the bullet's own numbers come at start.
  EXPECT_EQ(bullets[0]->srcAlliance, Alliance::PLAYER);
  EXPECT_EQ(bullets[0]->damageOwnerObj, carrier);
  // The bullet starts 6.2 points to the side yet flies parallel to the x axis; turning it in
  // towards the target would give a cosine of about 0.9993.
  EXPECT_NEAR(bullets[0]->cos, 1.0f, 1e-6f);
  frame();
  EXPECT_FLOAT_EQ(bullets[0]->damage, 20);
  EXPECT_FLOAT_EQ(bullets[0]->speed, 4.9f * kCell);
}

TEST_F(GunTest, TwinBarrelsFacingUpAlternateLeftThenRight) {
  enemy(0, 3 * kCell);
  // Without this turn the turret would be 90 degrees off the target and would hold its fire.
  turret->transform().setRotation(90);
  Gun50_2 gun(carrier, WeaponRange::MEDIUM());
  gun.topTransform = turret;
  ASSERT_EQ(run(gun, 2.05f, Sound::SHOOT_01), 2);
  std::vector<Bullet50*> bullets = scene().findComponents<Bullet50>();
  ASSERT_EQ(bullets.size(), 2u);
  // Left of a shot going up is -x.
  EXPECT_NEAR(bullets[0]->transform().position().x, -0.1f * kCell, 1e-2f);
  EXPECT_NEAR(bullets[1]->transform().position().x, 0.1f * kCell, 1e-2f);
  EXPECT_NEAR(bullets[0]->transform().position().y, 0.4f * kCell, 1e-2f);
  EXPECT_NEAR(bullets[1]->transform().position().y, 0.4f * kCell, 1e-2f);
}

// The small gun's shot starts 0.15 cells ahead of the hull along its heading, then
// 0.4 cells along the (spread) shot direction: 9.3 and 24.8 points.
TEST_F(GunTest, SmallGunShotStartsAheadOfTheHullAlongItsHeading) {
  struct Case {
    float heading;
    float targetX, targetY;
    float baseX, baseY;  // the carrier's muzzle base
  };
  const Case cases[] = {
      {0.0f, 3 * kCell, 0.0f, 9.3f, 0.0f},  {180.0f, -3 * kCell, 0.0f, -9.3f, 0.0f},
      {90.0f, 0.0f, 3 * kCell, 0.0f, 9.3f}, {270.0f, 0.0f, -3 * kCell, 0.0f, -9.3f},
      {0.0f, 0.0f, 3 * kCell, 9.3f, 0.0f},  // the heading, not the shot, sets the base
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    // Drops the previous case's enemy; this takes effect when enemy() refills the cache, and
    // otherwise the old target would still be listed.
    records = {carrier};
    enemy(c.targetX, c.targetY);
    carrier->rotation = c.heading;
    fx.sounds.clear();
    Gun20 gun(carrier, WeaponRange::MEDIUM());
    // 16 cycles make 1.6 s: past the first refill of 1.5 s but short of the second round 0.25 s
    // later, so exactly one bullet exists.
    ASSERT_EQ(run(gun, 1.55f, Sound::SHOOT_02), 1);
    std::vector<Bullet20*> bullets = scene().findComponents<Bullet20>();
    ASSERT_EQ(bullets.size(), 1u);
    const eng::Vec2 at = bullets[0]->transform().position();
    const float dx = at.x - c.baseX, dy = at.y - c.baseY;
    EXPECT_NEAR(std::hypot(dx, dy), 24.8f, 1e-3f);
    // Within the 10-degree spread of the line from the base to the target.
    const float towards = std::atan2(c.targetY - c.baseY, c.targetX - c.baseX);
    // remainder() brings the difference within half a turn either way. Near 180 degrees atan2 can
    // give 3.1 for one angle and -3.1 for the other; the raw gap of 6.2 becomes about -0.08.
    const float off = std::remainder(std::atan2(dy, dx) - towards, 6.2831853f);
    EXPECT_LE(std::fabs(off), 5.0f * 3.14159265f / 180.0f + 1e-4f);
    EXPECT_NEAR(bullets[0]->cos, dx / 24.8f, 1e-4f);
    EXPECT_NEAR(bullets[0]->sin, dy / 24.8f, 1e-4f);
    // The bullet must be gone before the next case, which expects to find exactly one; the frame
    // lets the removal go through.
    eng::destroy(&bullets[0]->gameObject());
    frame();
  }
}

TEST_F(GunTest, LaserHitsAtOnceAndDrawsABriefBeam) {
  auto target = enemy(3 * kCell, 0);
  LaserGun gun(carrier, WeaponRange::MEDIUM());
  gun.topTransform = turret;
  ASSERT_EQ(run(gun, 1.55f, Sound::LASER), 1);  // the magazine starts empty
  // No frame has run yet, so the damage comes from the weapon's own cycle and not from something
  // that flew to the target.
  EXPECT_FLOAT_EQ(damageTaken(*target), 15);
  ASSERT_EQ(fx.count(Effect::EXPLOSION_03_LASER), 1);
  for (const auto& e : fx.effects)
    if (e.effect == Effect::EXPLOSION_03_LASER) {
      // The blast is placed a quarter cell short of the target's centre: 3 - 0.25 = 2.75 cells.
      // With the muzzle at 0.4, the beam is 2.75 - 0.4 = 2.35 cells long.
      EXPECT_NEAR(e.x, 2.75f * kCell, 1e-3f);
    }
  EXPECT_EQ(fx.count(Sound::DESTROY_01), 1);

  std::vector<LaserLine*> beams = scene().findComponents<LaserLine>();
  ASSERT_EQ(beams.size(), 1u);
  auto* line = beams[0]->gameObject().getComponent<eng::LineRenderer>();
  ASSERT_NE(line, nullptr);
  EXPECT_NEAR(line->getPosition(1).x, 2.35f * kCell, 1e-3f);  // from the muzzle 0.4 cells out
  frames(9);
  EXPECT_TRUE(scene().findComponents<LaserLine>().empty());

  // Straight up: the beam stops a quarter cell below the target.
  records = {carrier};
  auto above = enemy(0, 3 * kCell);
  // Both lists still hold the first shot, which the counts and the loop below would pick up.
  fx.effects.clear();
  fx.sounds.clear();
  turret->transform().setRotation(90);
  LaserGun up(carrier, WeaponRange::MEDIUM());
  up.topTransform = turret;
  ASSERT_EQ(run(up, 1.55f, Sound::LASER), 1);
  EXPECT_FLOAT_EQ(damageTaken(*above), 15);
  ASSERT_EQ(fx.count(Effect::EXPLOSION_03_LASER), 1);
  for (const auto& e : fx.effects)
    if (e.effect == Effect::EXPLOSION_03_LASER) {
      EXPECT_NEAR(e.x, 0.0f, 1e-3f);
      EXPECT_NEAR(e.y, 2.75f * kCell, 1e-3f);
    }
  beams = scene().findComponents<LaserLine>();
  ASSERT_EQ(beams.size(), 1u);
  line = beams[0]->gameObject().getComponent<eng::LineRenderer>();
  ASSERT_NE(line, nullptr);
  EXPECT_NEAR(line->getPosition(1).x, 2.35f * kCell, 1e-3f);  // along the beam, which points up
}

TEST_F(GunTest, HomingRocketIsGivenItsTarget) {
  auto target = enemy(3 * kCell, 0);
  RocketLauncher2 launcher(carrier, WeaponRange::MEDIUM());
  launcher.topTransform = turret;
  ASSERT_EQ(run(launcher, 1.65f, Sound::ROCKET_LAUNCH), 1);
  std::vector<Rocket02*> rockets = scene().findComponents<Rocket02>();
  ASSERT_EQ(rockets.size(), 1u);
  EXPECT_EQ(rockets[0]->targetToFollow, target);
}

// Forty shots of the small gun: none strays more than 5 degrees either way, and the
// spread is used on both sides.
TEST_F(GunTest, SmallGunSpreadsItsShotsOverTenDegrees) {
  enemy(3 * kCell, 0);
  Gun20 gun(carrier, WeaponRange::MEDIUM());
  const float base = 9.3f;  // 0.15 cells ahead of a hull facing +x
  float lowest = 90.0f, highest = -90.0f;
  int shots = 0;
  // The gun gives three shots every 2 s after the first 1.5 s, so the fortieth comes at about 27.5
  // s, or 550 cycles. The cap of 1000 ends the loop if the gun stays silent.
  for (int i = 0; i < 1000 && shots < 40; ++i) {
    gun.cycle(0.05f);
    for (Bullet20* b : scene().findComponents<Bullet20>()) {
      const eng::Vec2 at = b->transform().position();
      // Measured before frame() moves the bullet, and from the muzzle base rather than the origin,
      // so zero degrees is the exact line to the target.
      const float degrees = std::atan2(at.y, at.x - base) * 180.0f / 3.14159265f;
      EXPECT_LE(std::fabs(degrees), 5.0f + 1e-3f);
      lowest = std::min(lowest, degrees);
      highest = std::max(highest, degrees);
      ++shots;
      eng::destroy(&b->gameObject());
    }
    frame();
  }
  ASSERT_GE(shots, 40);
  EXPECT_LT(lowest, -3.0f);
  EXPECT_GT(highest, 3.0f);
}

TEST_F(GunTest, ArtilleryMarksTheSpotAndDropsAShellOnTheGroundTarget) {
  // The flying enemy is the nearer one, 1 cell against about 2.2, so choosing the other shows that
  // flyers are passed over whatever their distance.
  auto flying = enemy(kCell, 0);
  flying->isFlying = true;
  auto target = enemy(2 * kCell, kCell);
  ArtSupport art(carrier, WeaponRange::MEDIUM());
  art.maxDeviationAngle = 0.0f;
  // Stops at the first shell, so only one mark is recorded. The empty magazine needs 2.5 s, which
  // 26 cycles of 0.1 s just cover.
  for (int i = 0; i < 26 && scene().findComponents<Bullet150ArtSupport>().empty(); ++i) art.cycle(0.1f);
  EXPECT_EQ(art.getTarget(), target);
  ASSERT_EQ(fx.artSets.size(), 1u);
  EXPECT_TRUE(fx.artSets[0].byPlayer);
  EXPECT_FLOAT_EQ(fx.artSets[0].x, 2 * kCell);

  std::vector<Bullet150ArtSupport*> shells = scene().findComponents<Bullet150ArtSupport>();
  ASSERT_EQ(shells.size(), 1u);
  Bullet150ArtSupport& shell = *shells[0];
  // The shell starts 9 cells left of and 9 above the target at (2, 1), hence (-7, 10). Its path is
  // the diagonal of that square, about 12.7 cells.
  EXPECT_NEAR(shell.transform().position().x, -7 * kCell, 1e-3f);
  EXPECT_NEAR(shell.transform().position().y, 10 * kCell, 1e-3f);
  EXPECT_TRUE(shell.isHighFly && shell.hasGroundTarget);
  EXPECT_NEAR(shell.maxDist, 9 * std::sqrt(2.0f) * kCell, 1e-2f);

  frames(80);  // about 1.06 s of fall at 12 cells per second
  EXPECT_FLOAT_EQ(damageTaken(*target), 50);
  EXPECT_FLOAT_EQ(damageTaken(*flying), 0);
  // The spent shell is switched off but still in the scene, so the reference is usable here; after
  // the next frames it is not.
  EXPECT_FALSE(shell.isActive);
  frames(95);  // lingers 1.5 s for its trail
  EXPECT_TRUE(scene().findComponents<Bullet150ArtSupport>().empty());
}

class DemoWeaponTest : public WeaponTest {
 protected:
  std::shared_ptr<BaseObj> playerSide(float x, float y) {
    auto obj = place(ObjFactory::PLAYER, x, y);
    obj->shield = obj->shieldMax = 0.0f;
    obj->hp = obj->hpMax = 1000.0f;
    return obj;
  }
};

TEST_F(DemoWeaponTest, CarrierDiesHittingTheTargetFullyEvenInSmokeAndOthersLessWithDistance) {
  Instance::GET().gameData.scene = "Levels_GameScene";
  Instance::GET().player.enemiesOnLlvRemains = 2;
  auto carrier = enemy(5 * kCell, 5 * kCell);
  // Moves the carrier's current position to (1, 0) while its x field stays at 5 cells, as checked
  // below. The blast effect appears at the moved position.
  carrier->updatePosition(kCell, 0);
  auto target = playerSide(1.5f * kCell, 0);
  target->smokeCounter = 1;
  auto near = playerSide(1.8f * kCell, 0);
  // From the carrier at 1 cell, the target is 0.5 cells away, near 0.8, far 1.6 and the ally 0.4.
  // Far takes nothing although it is within the weapon's 2-cell reach, so that reach is not the
  // blast radius.
  auto far = playerSide(2.6f * kCell, 0);
  auto ally = enemy(1.4f * kCell, 0);

  DemoWeapon demo(carrier, 2 * kCell);
  demo.explodeEvenInSmoke(*target);

  EXPECT_TRUE(carrier->isDeath);
  EXPECT_FLOAT_EQ(carrier->x, 5 * kCell);
  EXPECT_FLOAT_EQ(damageTaken(*target), 70);
  EXPECT_NEAR(damageTaken(*near), 70 * 0.5f, 1e-3f);
  EXPECT_FLOAT_EQ(damageTaken(*far), 0);
  EXPECT_FLOAT_EQ(damageTaken(*ally), 0);
  ASSERT_EQ(fx.count(Effect::EXPLOSION_04_3), 1);
  EXPECT_FLOAT_EQ(fx.effects.back().value, 12);
  EXPECT_FLOAT_EQ(fx.effects.back().x, kCell);
  EXPECT_EQ(fx.count(Sound::DESTROY_01), 1);
  EXPECT_EQ(Instance::GET().player.enemiesOnLlvRemains, 1);
}

TEST_F(DemoWeaponTest, GoesOffOnceATargetIsInReachUnlessItsCarrierIsInSmoke) {
  auto carrier = enemy(0, 0);
  auto target = playerSide(kCell, 0);
  DemoWeapon demo(carrier, 2 * kCell);
  carrier->smokeCounter = 1;
  // Two seconds in smoke change nothing, while at most 0.6 s are enough once it is gone, so the
  // smoke is what held the charge back.
  for (int i = 0; i < 20; ++i) demo.cycle(0.1f);
  EXPECT_FALSE(carrier->isDeath);
  carrier->smokeCounter = 0;
  for (int i = 0; i < 6 && !carrier->isDeath; ++i) demo.cycle(0.1f);  // carriers stop cycling once dead
  EXPECT_TRUE(carrier->isDeath);
  EXPECT_FLOAT_EQ(damageTaken(*target), 70);
}

}  // namespace

// Which guns puff muzzle smoke: the plain cannons do; the small gun, the rocket launcher and
// the plasma gun do not.
TEST_F(GunTest, OnlyThePlainCannonsSmokeAtTheMuzzle) {
  const float reach = WeaponRange::MEDIUM();
  EXPECT_TRUE(Gun50(carrier, reach).needShootSmoke);
  EXPECT_TRUE(Gun40(carrier, reach).needShootSmoke);
  EXPECT_FALSE(Gun20(carrier, reach).needShootSmoke);
  EXPECT_FALSE(RocketLauncher(carrier, reach).needShootSmoke);
  EXPECT_FALSE(PlasmaGun(carrier, reach).needShootSmoke);
}
