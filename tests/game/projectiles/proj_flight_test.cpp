// Projectiles in flight: splash falloff, the pass-through wave, the laid mine, high-arc
// shells, homing, the frost bullet, what each kind does at the end of its flight, and
// the numbers set at start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "game/combat/HitControllerFx.h"
#include "game/core/ProjectMath.h"
#include "game/projectiles/BulletShells.h"
#include "game/projectiles/Bullets.h"
#include "game/projectiles/EnergyProj.h"
#include "game/projectiles/LavaProj.h"
#include "game/projectiles/MineProj.h"
#include "game/projectiles/Rockets.h"
#include "game/weapons/WeaponRange.h"
#include "game/weapons/weapon_fixture.h"

namespace {

using Sound = WeaponFx::Sound;
using Effect = WeaponFx::Effect;

// Enemies, frames, the recorded effects and sounds and the damage read-out come from the base
// fixture. This class adds the two ways a test launches a projectile without firing a weapon.
class ProjTest : public WeaponTest {
 protected:
  // What the weapon hands over: side, owner and direction (angle in degrees).
  template <class P>
  P& aim(P* p, float angle = 0.0f, int32_t alliance = Alliance::PLAYER) {
    EXPECT_NE(p, nullptr) << "template missing";
    p->srcAlliance = alliance;
    p->damageOwner = DamageOwner::EMPTY;
    // Dividing by 57.2958 turns degrees into radians: 90 gives cos 0 and sin 1, so angle 0 flies
    // along +x and 90 along +y.
    p->cos = std::cos(angle / 57.2958f);
    p->sin = std::sin(angle / 57.2958f);
    return *p;
  }
  // A high-arc shell from the origin onto (dist, 0), as the 150 guns launch it.
  Bullet150& shellTo(float dist) {
    Bullet150& s = aim(Bullet150::create(0, 0, 0));
    // The shell flies along x, so dist is also the straight distance to its ground point. With
    // maxDist set to the same value, its range ends exactly where it should land.
    s.isHighFly = s.hasGroundTarget = true;
    s.groundTarget = {dist, 0};
    s.distToGroundTargetAtStart = s.maxDist = dist;
    // Taken from the scale as it is now. A test that rescales the shell afterwards has to write
    // this field again, or the growth is worked out from the old scale.
    s.scaleAtStart = s.transform().localScale().x;
    return s;
  }
};

TEST_F(ProjTest, SplashFallsOffWithDistanceAndStopsAtItsEdge) {
  // Half of the 1.1 cell radius leaves half of the damage: 50 x (1 - 0.55 / 1.1) = 25. The record
  // at exactly 1.1 cells gets nothing.
  auto half = enemy(0.55f * kCell, 0);
  auto edge = enemy(1.1f * kCell, 0);
  auto spared = enemy(0, 0.3f * kCell);
  // At 0.1 cells a live enemy would lose about 45, so a zero here comes from the death flag and
  // not from the distance.
  auto dead = enemy(0.1f * kCell, 0);
  dead->isDeath = true;
  auto friendly = place(ObjFactory::PLAYER, 0.1f * kCell, 0);
  const float friendlyHp = friendly->hp;

  // Called without any projectile, centred on (0, 0). The spared record is passed in to be left
  // out; at 0.3 cells it would otherwise lose about 36.
  BaseProj::splashDamage(1.1f * kCell, Alliance::PLAYER, 0, 0, 50, spared.get(), DamageOwner::EMPTY);

  EXPECT_NEAR(damageTaken(*half), 25, 1e-3f);
  EXPECT_FLOAT_EQ(damageTaken(*edge), 0);
  EXPECT_FLOAT_EQ(damageTaken(*spared), 0);
  EXPECT_FLOAT_EQ(damageTaken(*dead), 0);
  EXPECT_FLOAT_EQ(friendly->hp, friendlyHp);
}

TEST_F(ProjTest, WaveHitsAndSlowsEachRecordInItsWayOnce) {
  auto first = enemy(1.0f * kCell, 0);
  auto second = enemy(1.5f * kCell, 0.1f * kCell);
  auto behind = enemy(2.5f * kCell, 0);
  auto aside = enemy(2.0f * kCell, 2.0f * kCell);
  aim(WaveProj::create(0, 0, 0));
  // Sixty frames are one second. The wave flies on through all three records in that time, so a
  // record hit on two frames would show 30 or more instead of 15.
  frames(60);
  for (const auto& r : {first, second, behind}) {
    EXPECT_FLOAT_EQ(damageTaken(*r), 15);
    EXPECT_FLOAT_EQ(r->slowDownEffect, 0.4f);
    EXPECT_FLOAT_EQ(r->slowDownEffectRemains, 0.8f) << "bare records do not count it down";
  }
  EXPECT_FLOAT_EQ(damageTaken(*aside), 0);
  EXPECT_EQ(fx.count(Effect::WAVE_EXPLOSION), 3);
  ASSERT_EQ(fx.count(Sound::DESTROY_01), 3);
  EXPECT_FLOAT_EQ(fx.sounds[0].value, 0.35f);
}

TEST_F(ProjTest, UntouchedMineFadesFromItsNinthSecondAndBlowsUpHarmlesslyAtItsTwelfth) {
  auto flyer = enemy(0, 0);
  flyer->isFlying = true;  // mines only catch what drives over them
  MineProj& mine = aim(MineProj::create(0, 0));
  // The Ref turns false once the mine is destroyed. The plain reference and the alpha lambda built
  // on it may only be used while the Ref still holds.
  eng::Ref<MineProj> ref(&mine);
  auto alpha = [&] { return mine.gameObject().getComponent<eng::Renderer>()->alpha(); };
  // Seconds count from frame zero, not from the previous call: runTo(10.5) after runTo(8.9) runs
  // about 96 more frames, not 630.
  auto runTo = [&](float seconds) {
    while (eng::Time::frameCount() < static_cast<int>(seconds * 60.0f)) frame();
  };
  runTo(8.9f);
  EXPECT_FLOAT_EQ(alpha(), 1.0f);
  runTo(10.5f);
  // Halfway between the ninth and the twelfth second a quarter of the alpha is gone: 1 - 0.5 x 1.5
  // / 3 = 0.75. The mine is therefore still half visible when it blows up.
  EXPECT_NEAR(alpha(), 0.75f, 0.02f);
  runTo(11.9f);
  ASSERT_TRUE(ref);
  EXPECT_EQ(fx.count(Effect::EXPLOSION_04), 0);
  runTo(12.1f);
  EXPECT_FALSE(ref);
  EXPECT_EQ(fx.count(Effect::EXPLOSION_04), 1);
  EXPECT_EQ(fx.count(Sound::DESTROY_01), 1);
  // The flyer is right above the mine the whole time, so neither touching it nor the blast at the
  // end of its life may count for flying records.
  EXPECT_FLOAT_EQ(damageTaken(*flyer), 0);
}

TEST_F(ProjTest, MineGoesOffUnderAGroundRecord) {
  eng::Ref<MineProj> mine(&aim(MineProj::create(0, 0)));
  // The mine lies alone for half a second first, so it is the tank's arrival that sets it off and
  // not its own age.
  frames(30);
  auto tank = enemy(0.3f * kCell, 0);
  frames(3);
  EXPECT_FLOAT_EQ(damageTaken(*tank), 150);
  EXPECT_FALSE(mine);
  ASSERT_EQ(fx.count(Effect::EXPLOSION_04), 1);
  EXPECT_FLOAT_EQ(fx.effects[0].x, 0);  // at the mine, not further on
}

TEST_F(ProjTest, HighArcShellIsLargestHalfwayToItsGroundPoint) {
  struct Case {
    float cells;
    float peak;
    float startScale = 1.0f;
  };
  // The growth is a share of the starting scale: 2 + 0.7 x 0.5 x 2 at the top.
  for (Case c : {Case{2.0f, 1.35f}, Case{1.4f, 1.35f}, Case{1.0f, 1.25f}, Case{2.0f, 2.7f, 2.0f}}) {
    Bullet150& shell = shellTo(c.cells * kCell);
    shell.transform().setLocalScale({c.startScale, c.startScale});
    // shellTo noted the scale before the line above changed it, so it is written again here.
    shell.scaleAtStart = c.startScale;
    float peak = 0.0f, peakAt = 0.0f;
    // Two cells at 4.6 cells a second take about 26 frames. The limit of 60 only keeps a shell
    // that never lands from hanging the test.
    for (int i = 0; i < 60 && shell.isActive; ++i) {
      frame();
      if (shell.transform().localScale().x > peak) {
        peak = shell.transform().localScale().x;
        peakAt = shell.traveledDist;
      }
    }
    EXPECT_NEAR(peak, c.peak, 0.02f) << c.cells;
    // One frame moves the shell 4.6 / 60 = 0.077 cells, so the highest sample can lie about that
    // far from the true middle.
    EXPECT_NEAR(peakAt, c.cells * kCell / 2, 0.08f * kCell) << c.cells;
    EXPECT_FALSE(shell.isActive) << c.cells;
  }
}

TEST_F(ProjTest, ShellHitsOnlyNearItsGroundPoint) {
  auto underway = enemy(0.4f * kCell, 0);
  auto target = enemy(2.0f * kCell, 0);
  Bullet150& shell = shellTo(2.0f * kCell);
  frames(40);
  EXPECT_FLOAT_EQ(damageTaken(*underway), 0);  // flown over
  // The struck record takes the direct 50 and no share of the splash on top, which would push the
  // figure above 50.
  EXPECT_FLOAT_EQ(damageTaken(*target), 50);
  EXPECT_FALSE(shell.isActive);
  // Only the picture is switched off. The object itself is still there after the landing, which is
  // why the shell can be read here.
  EXPECT_FALSE(shell.gameObject().getComponent<eng::Renderer>()->enabled());
  EXPECT_EQ(fx.count(Effect::EXPLOSION_04), 1);
}

TEST_F(ProjTest, ShellLandingWithNobodyInReachExplodesWithItsFullSplash) {
  auto beside = enemy(2.0f * kCell, 0.55f * kCell);
  Bullet150& shell = shellTo(2.0f * kCell);
  frames(40);
  // The enemy is 0.55 cells beside the ground point, half the splash radius, hence 25. The shell
  // may stop up to a frame's step off, 0.077 cells, which would still leave about 24.8.
  EXPECT_NEAR(damageTaken(*beside), 25, 0.5f);
  EXPECT_FALSE(shell.isActive);
  ASSERT_EQ(fx.count(Effect::EXPLOSION_04), 1);
  EXPECT_FLOAT_EQ(fx.effects[0].x, shell.transform().position().x);
  EXPECT_EQ(fx.count(Sound::DESTROY_01), 1);
}

TEST_F(ProjTest, HomingRocketTurnsTowardsItsTargetAtFortyThreeDegreesASecond) {
  struct Case {
    float targetY;  // cells, beside a rocket at (6, 0) heading east
    float after;    // degrees after half a second
  };
  for (const Case c : {Case{2.0f, 21.5f}, Case{-2.0f, 338.5f}}) {
    SCOPED_TRACE(c.targetY);
    auto target = enemy(6 * kCell, c.targetY * kCell);
    Rocket02& rocket = aim(Rocket02::create(6 * kCell, 0, 0));
    rocket.targetToFollow = target;
    frames(30);
    // 43 degrees a second for half a second is 21.5, and -21.5 reads as 338.5 once normalized. The
    // margin is about one frame of turning, 43 / 60 = 0.72 degrees.
    EXPECT_NEAR(ProjectMath::normalize(rocket.transform().rotation()), c.after, 0.8f);
    // The second case starts a rocket at the same point, so this rocket and its target are removed
    // first and a frame is run in between.
    eng::destroy(&rocket.gameObject());
    eng::destroy(target->gameObj.get());
    frame();
  }
}

TEST_F(ProjTest, HomingRocketWhoseTargetDiesFliesOnStraightToItsRange) {
  auto target = enemy(2 * kCell, 2 * kCell);
  Rocket02& rocket = aim(Rocket02::create(0, 0, 0));
  rocket.targetToFollow = target;
  frames(20);
  const float turned = rocket.transform().rotation();
  // Twenty frames allow at most 43 / 3 = 14.3 degrees. More than 5 proves the rocket was really
  // turning before its target dies.
  EXPECT_GT(turned, 5.0f);
  target->isDeath = true;
  frame();
  EXPECT_FALSE(rocket.targetToFollow);
  while (rocket.isActive && eng::Time::frameCount() < 400) frame();
  EXPECT_NEAR(rocket.transform().rotation(), turned, 1.0f);
  // Losing the target must not shorten the flight. The margin is one frame of travel at the
  // rocket's 2.4 cells a second.
  EXPECT_NEAR(rocket.traveledDist, WeaponRange::MEDIUM() + 0.5f * kCell, 2.4f * kCell / 60);
  EXPECT_EQ(fx.count(Effect::EXPLOSION_04_2), 1);
}

// Counts the calls of one kind of hit bubble and draws nothing, so a test can prove that none was
// asked for.
class RecordingHitFx : public HitControllerFx {
 public:
  void bubble2(float, float, eng::Color, const std::string&, float) override { ++bubbles; }
  int bubbles = 0;
};

TEST_F(ProjTest, FrostBulletSlowsWithoutDamage) {
  RecordingHitFx hitFx;
  // The setter keeps a pointer to a local object, so it has to be put back to null before the test
  // ends and hitFx goes away.
  HitControllerFx::set(&hitFx);
  auto target = enemy(kCell, 0);
  // With a shield up, damage could be soaked up without touching the hit points. Checking both
  // shows that the frost bullet takes from neither.
  target->shield = target->shieldMax = 10.0f;
  eng::Ref<Bullet40Frost> bullet(&aim(Bullet40Frost::create(0, 0, 0)));
  frames(20);
  HitControllerFx::set(nullptr);
  EXPECT_FALSE(bullet);
  EXPECT_FLOAT_EQ(damageTaken(*target), 0);
  EXPECT_FLOAT_EQ(target->shield, 10);
  EXPECT_FLOAT_EQ(target->slowDownEffect, 0.4f);
  EXPECT_FLOAT_EQ(target->slowDownEffectRemains, 1.1f);
  EXPECT_EQ(fx.count(Effect::EXPLOSION_03_2_FROST), 1);
  EXPECT_EQ(hitFx.bubbles, 0);
}

// The projectile is made through a function so that each one starts only when its turn comes.
// `lingers` tells whether the object outlives its flight.
struct EndCase {
  const char* name;
  std::function<BaseProj*()> create;
  Effect effect;  // NONE: nothing shown
  bool effectMovedOn;
  bool lingers;
};

TEST_F(ProjTest, EachKindEndsItsFlightInItsOwnWay) {
  const EndCase cases[] = {
      {"bullet", [] { return Bullet50::create(0, 0, 0); }, Effect::NONE, false, false},
      {"wave", [] { return WaveProj::create(0, 0, 0); }, Effect::NONE, false, false},
      {"plasma", [] { return PlasmaProj::create(0, 0, 0); }, Effect::NONE, false, true},
      {"rocket", [] { return Rocket01::create(0, 0, 0); }, Effect::EXPLOSION_04_2, true, true},
      {"r-bolt", [] { return RProj::create(0, 0, 0); }, Effect::EXPLOSION_04_2, false, true},
      {"lava", [] { return LavaProj::create(0, 0, 0); }, Effect::EXPLOSION_04_LAVA, true, true},
      {"shell 150", [] { return Bullet150::create(0, 0, 0); }, Effect::EXPLOSION_04, false, true},
      {"smoke shell", [] { return BulletSmoke::create(0, 0, 0); }, Effect::EXPLOSION_03_2, true, true},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    fx.effects.clear();
    fx.sounds.clear();
    BaseProj& p = aim(c.create());
    eng::Ref<BaseProj> ref(&p);
    // The Ref is asked before p.isActive, because kinds that do not linger destroy themselves and
    // p must not be read after that.
    for (int i = 0; i < 400 && ref && p.isActive; ++i) frame();
    EXPECT_EQ(static_cast<bool>(ref), c.lingers);
    if (c.effect == Effect::NONE) {
      EXPECT_TRUE(fx.effects.empty());
      EXPECT_TRUE(fx.sounds.empty());
      // Leaves before p is read again: the bullet and the wave are gone by now.
      continue;
    }
    ASSERT_EQ(fx.effects.size(), 1u);
    EXPECT_EQ(fx.effects[0].effect, c.effect);
    // The shot flies along +x, so an effect that is moved on lies 0.12 cells further in x than the
    // place where the projectile stopped.
    EXPECT_NEAR(fx.effects[0].x, p.transform().position().x + (c.effectMovedOn ? 0.12f * kCell : 0.0f), 1e-3f);
    EXPECT_EQ(fx.count(Sound::DESTROY_01), 1);
    frames(95);
    EXPECT_FALSE(ref);  // gone once the trail has faded
  }
}

TEST_F(ProjTest, NumbersAreSetAtStartWithoutUndoingTheCreatorsSpeed) {
  auto vehicle = place(ObjFactory::PLAYER, 0, 0);
  vehicle->isPlayer = true;
  Bullet150AirForce& air = aim(Bullet150AirForce::createBullet150AirForce(0, 0, 0));
  // Set after creation but before the first frame, when the starting numbers are filled in. That
  // step must keep this 300 and not put the kind's usual speed back.
  air.speed = 300;
  Bullet50& slow = aim(Bullet50::create(0, 0, 0, 2.0f));
  RProj& bolt = aim(RProj::create(0, 0, 0));
  // The player's own vehicle as owner lifts the bolt from 60 to 62. The enemy bolt below has no
  // owner object and keeps 60.
  bolt.damageOwnerObj = vehicle;
  RProj& enemyBolt = aim(RProj::create(0, 0, 0), 0, Alliance::ENEMY);
  Rocket02& rocket = aim(Rocket02::create(0, 0, 0));
  frame();
  EXPECT_FLOAT_EQ(air.speed, 300);
  EXPECT_FLOAT_EQ(air.damage, 50);
  EXPECT_FLOAT_EQ(air.splashDist, 1.1f * kCell);
  EXPECT_FLOAT_EQ(slow.speed, 2 * kCell);
  EXPECT_FLOAT_EQ(bolt.damage, 62);
  EXPECT_FLOAT_EQ(enemyBolt.damage, 60);
  EXPECT_FLOAT_EQ(bolt.speed, 5.5f * kCell);
  EXPECT_FLOAT_EQ(rocket.maxDist, WeaponRange::MEDIUM() + 0.5f * kCell);
  EXPECT_FLOAT_EQ(rocket.distToHit, 0.55f * kCell);
  EXPECT_FLOAT_EQ(rocket.followRotationSpeed, 43);
}

TEST_F(ProjTest, EachKindsDamageSpeedAndSplash) {
  struct Row {
    const char* name;
    BaseProj* proj;
    float damage, speedCells, splashCells;
  };
  const Row rows[] = {
      {"bullet 20", &aim(Bullet20::create(0, 0, 0)), 4, 4, 0},
      {"bullet 40", &aim(Bullet40::create(0, 0, 0)), 15, 4.9f, 0},
      {"frost", &aim(Bullet40Frost::create(0, 0, 0)), 0, 5, 0},
      {"bullet 50", &aim(Bullet50::create(0, 0, 0)), 20, 4.9f, 0},
      {"shell 150", &aim(Bullet150::create(0, 0, 0)), 50, 4.6f, 1.1f},
      {"artillery", &aim(Bullet150ArtSupport::create(0, 0, 0)), 50, 12, 1.1f},
      {"smoke shell", &aim(BulletSmoke::create(0, 0, 0)), 10, 4.2f, 0},
      {"toxic shell", &aim(BulletToxic::create(0, 0, 0)), 10, 4.2f, 0},
      {"rocket 01", &aim(Rocket01::create(0, 0, 0)), 35, 2.6f, 0.75f},
      {"rocket 02", &aim(Rocket02::create(0, 0, 0)), 30, 2.4f, 0.75f},
      {"plasma", &aim(PlasmaProj::create(0, 0, 0)), 80, 3.5f, 0},
      {"lava", &aim(LavaProj::create(0, 0, 0)), 35, 1.7f, 0.9f},
  };
  // The numbers are not there at creation; the first frame fills them in. Just one frame is run,
  // so all the pointers in the table still stand.
  frame();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_FLOAT_EQ(r.proj->damage, r.damage);
    EXPECT_NEAR(r.proj->speed, r.speedCells * kCell, 1e-3f);
    EXPECT_NEAR(r.proj->splashDist, r.splashCells * kCell, 1e-3f);
  }
}

TEST_F(ProjTest, DelayedArtilleryShellWaitsHidden) {
  Bullet150ArtSupport& shell = aim(Bullet150ArtSupport::create(0, 0, 0));
  // Half a second is 30 frames. After 20 the shell still waits at its start; after 40 it has flown
  // for about 10 frames, roughly two cells at 12 cells a second.
  shell.delay = 0.5f;
  frames(20);
  EXPECT_FLOAT_EQ(shell.transform().position().x, 0);
  EXPECT_FALSE(shell.gameObject().getComponent<eng::Renderer>()->enabled());
  frames(20);
  EXPECT_GT(shell.transform().position().x, 0);
  EXPECT_TRUE(shell.gameObject().getComponent<eng::Renderer>()->enabled());
}

}  // namespace

// Which kinds sound the destroy sound where they hit: all but the small bullet and the
// frost bullet.
TEST_F(ProjTest, EachKindsHitSound) {
  struct Row {
    const char* name;
    std::function<BaseProj*()> create;
    int sounds;
  };
  const Row rows[] = {
      {"bullet 20", [] { return Bullet20::create(0, 0, 0); }, 0},
      {"bullet 40", [] { return Bullet40::create(0, 0, 0); }, 1},
      {"frost", [] { return Bullet40Frost::create(0, 0, 0); }, 0},
      {"bullet 50", [] { return Bullet50::create(0, 0, 0); }, 1},
      {"shell 150", [] { return Bullet150::create(0, 0, 0); }, 1},
      {"smoke shell", [] { return BulletSmoke::create(0, 0, 0); }, 1},
      {"toxic shell", [] { return BulletToxic::create(0, 0, 0); }, 1},
      {"rocket 01", [] { return Rocket01::create(0, 0, 0); }, 1},
      {"rocket 02", [] { return Rocket02::create(0, 0, 0); }, 1},
      {"plasma", [] { return PlasmaProj::create(0, 0, 0); }, 1},
      {"r-bolt", [] { return RProj::create(0, 0, 0); }, 1},
      {"lava", [] { return LavaProj::create(0, 0, 0); }, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    auto target = enemy(kCell, 0);
    fx.sounds.clear();
    BaseProj& p = aim(r.create());
    // The hit is called directly and no frame runs, so the sounds counted belong to this one hit
    // and not to flight or landing.
    p.onHit({kCell, 0}, *target);
    EXPECT_EQ(fx.count(Sound::DESTROY_01), r.sounds);
  }
}
