#include <gtest/gtest.h>

#include <cmath>
#include <string_view>
#include <vector>

#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/actors/Boss01.h"
#include "game/actors/tank_fixture.h"
#include "game/combat/HitController.h"
#include "game/core/ProjectMath.h"
#include "game/objects/LifeIndicator.h"
#include "game/weapons/Gun.h"
#include "game/weapons/WeaponRange.h"

namespace {

// One weapon as fitted: its range, whether it aims with the turret, its muzzle offsets.
struct WeaponCase {
  float (*range)();
  bool top;
  float baseOffset, gunOffset;
};

struct BossCase {
  std::string_view kind;
  std::string_view behaviour;
  std::vector<WeaponCase> weapons;
  // Turn multiplier of "top", and of "top2" where there is one (0: none).
  float mult1, mult2;
  float trackScale;
};

const float C = kTankCell;
const float kOwnGunOffset = 0.4f * C;

const std::vector<BossCase> kBosses = {
    {ObjFactory::BOSS_01,
     "Boss01",
     {{WeaponRange::EXTRA_LARGE, true, 0.62f * C, kOwnGunOffset},
      {WeaponRange::EXTRA_LARGE, true, -0.62f * C, kOwnGunOffset}},
     0.6f,
     0.6f,
     1.4f},
    {ObjFactory::BOSS_02,
     "Boss02",
     {{WeaponRange::EXTRA_LARGE, true, -0.1f * C, kOwnGunOffset},
      {WeaponRange::LARGE, false, 0.0f, kOwnGunOffset},
      {WeaponRange::LARGE, false, 0.0f, kOwnGunOffset}},
     1.0f,
     0.0f,
     1.4f},
    {ObjFactory::BOSS_03,
     "Boss03",
     {{WeaponRange::EXTRA_LARGE, true, 0.1f * C, kOwnGunOffset},
      {WeaponRange::LARGE, false, 0.0f, kOwnGunOffset},
      {WeaponRange::LARGE, false, 0.0f, kOwnGunOffset}},
     0.75f,
     0.0f,
     1.8f},
    {ObjFactory::BOSS_04,
     "Boss04",
     {{WeaponRange::EXTRA_LARGE, true, 0.0f, 0.75f * C},
      {WeaponRange::MEDIUM, false, 0.0f, 0.6f * C},
      {WeaponRange::EXTRA_LARGE, false, 0.0f, 0.0f}},
     0.6f,
     0.0f,
     1.4f},
};

class BossTest : public TankFixture {
 protected:
  static Boss01* bossOf(const BaseObj& obj) {
    eng::GameObject* go = obj.gameObj.get();
    return go ? dynamic_cast<Boss01*>(go->getComponent<BaseBehaviour>()) : nullptr;
  }
  static bool smokePlaying(const Boss01& boss) {
    return boss.particles1.get()->isPlaying() && boss.particles2.get()->isPlaying();
  }
  static bool smokeStopped(const Boss01& boss) {
    return !boss.particles1.get()->isPlaying() && !boss.particles2.get()->isPlaying();
  }
  void removeStanding(const std::shared_ptr<BaseObj>& obj) {
    if (eng::GameObject* go = obj->gameObj.get()) eng::destroy(go);
    obj->gameObj.reset();
  }
};

// Every boss finds its turrets, smoke and body, fits its weapons in order with their
// ranges and muzzle offsets (in both editions, whose ranges differ) and lays wide tracks.
TEST_F(BossTest, EveryBossFindsItsPartsAndFitsItsWeapons) {
  for (bool levels : {false, true}) {
    BuildConfig::IS_LEVELS = levels;
    for (const BossCase& c : kBosses) {
      SCOPED_TRACE(std::string(c.behaviour) + (levels ? " levels" : " open world"));
      auto obj = spawn(c.kind, at(0), at(0));
      Boss01* boss = bossOf(*obj);
      ASSERT_NE(boss, nullptr);
      EXPECT_EQ(boss->kind.behaviour, c.behaviour);
      EXPECT_NE(boss->top1.get(), nullptr);
      EXPECT_EQ(boss->top2.get() != nullptr, c.mult2 > 0.0f);
      EXPECT_NE(boss->collider2d.get(), nullptr);
      EXPECT_NE(boss->bottomRenderer.get(), nullptr);
      ASSERT_NE(boss->particles1.get(), nullptr);
      ASSERT_NE(boss->particles2.get(), nullptr);
      EXPECT_TRUE(smokePlaying(*boss));
      EXPECT_FLOAT_EQ(boss->tracks.scaleMult, c.trackScale);
      EXPECT_FLOAT_EQ(boss->lifeIndicator.yOffset, 0.47f * C);
      EXPECT_EQ(boss->rb.get()->bodyType(), eng::BodyType::Static);
      ASSERT_EQ(boss->weapons.weapons.size(), c.weapons.size());
      for (size_t i = 0; i < c.weapons.size(); ++i) {
        SCOPED_TRACE(i);
        auto* gun = dynamic_cast<Gun*>(boss->weapons.weapons[i].get());
        ASSERT_NE(gun, nullptr);
        EXPECT_EQ(gun->isTop, c.weapons[i].top);
        EXPECT_FLOAT_EQ(gun->baseOffset, c.weapons[i].baseOffset);
        EXPECT_FLOAT_EQ(gun->gunOffset, c.weapons[i].gunOffset);
        EXPECT_FLOAT_EQ(gun->targetSearcher.attackDist->get(*obj), c.weapons[i].range());
      }
      obj->destroy();
      frame();
    }
  }
}

// Turrets follow their target at 450 degrees per second times the kind's share.
TEST_F(BossTest, TurretsTurnAtTheirKindsShareOfTheTurretSpeed) {
  const float dt = 1.0f / 60.0f;
  for (const BossCase& c : kBosses) {
    SCOPED_TRACE(c.behaviour);
    auto player = playerAt(at(0), at(3));  // 90 degrees off the hull's heading
    auto obj = record(c.kind, at(0), at(0));
    nearest({obj, player});
    obj->getOrCreate();
    Boss01* boss = bossOf(*obj);
    for (int i = 0; i < 30 && !boss->weapons.getTargetOfTopWeapon(); ++i) frame();
    ASSERT_EQ(boss->weapons.getTargetOfTopWeapon(), player);
    eng::Transform& top = boss->top1.get()->transform();
    const float before = top.rotation();
    const float hullBefore = boss->transform().rotation();
    frame(dt);
    // The turret sits on the hull and turns with it, then by its own step.
    const float turned = ProjectMath::getClosestRotationToTarget(before, top.rotation());
    const float hullTurned = ProjectMath::getClosestRotationToTarget(hullBefore, boss->transform().rotation());
    EXPECT_NEAR(std::fabs(turned - hullTurned), 450.0f * c.mult1 * dt, 0.01f);
    obj->destroy();
    removeStanding(player);
    frame();
  }
}

// The rear turret of the twin-gun boss rests facing backwards, the front one forwards;
// both stay locked to the hull as it turns.
TEST_F(BossTest, TheRearTurretWithoutATargetPointsAwayFromTheHeading) {
  auto obj = spawn(ObjFactory::BOSS_01, at(0), at(0));
  Boss01* boss = bossOf(*obj);
  for (int i = 0; i < 4; ++i) {
    frames(60);
    const float hull = boss->transform().rotation();
    EXPECT_NEAR(ProjectMath::getClosestRotationToTarget(boss->top1.get()->transform().rotation(), hull), 0.0f, 0.01f);
    EXPECT_NEAR(ProjectMath::getClosestRotationToTarget(boss->top2.get()->transform().rotation(), hull + 180.0f), 0.0f,
                0.01f);
  }
}

// With a target in range, the twin-gun boss's rear turret swings round to it as the front one does.
TEST_F(BossTest, BothTurretsOfTheTwinGunBossAimAtTheTarget) {
  auto player = playerAt(at(0), at(3));
  auto obj = record(ObjFactory::BOSS_01, at(0), at(0));
  nearest({obj, player});
  obj->getOrCreate();
  Boss01* boss = bossOf(*obj);
  frames(120);
  ASSERT_EQ(boss->weapons.getTargetOfTopWeapon(1), player);
  const eng::Vec2 from = boss->transform().position();
  const float toPlayer = ProjectMath::calcAngleByDiffDegree(player->x - from.x, player->y - from.y);
  for (const eng::ObjRef* top : {&boss->top1, &boss->top2}) {
    ASSERT_NE(top->get(), nullptr);
    EXPECT_NEAR(ProjectMath::getClosestRotationToTarget(top->get()->transform().rotation(), toPlayer), 0.0f, 2.0f);
  }
}

// The player's vehicle driving into a boss does not move it: its body is static every
// frame, whatever set it otherwise, and only its own slow drive moves it.
TEST_F(BossTest, ABossPushedByThePlayerDoesNotMove) {
  auto obj = spawn(ObjFactory::BOSS_02, at(0), at(0));
  Boss01* boss = bossOf(*obj);
  eng::GameObject* pusher = scene().createObject("pusher");
  pusher->transform().setPosition({at(-1.6f), at(0)});
  auto* body = pusher->addComponent<eng::Rigidbody2D>();
  body->setMass(200.0f);
  pusher->addComponent<eng::BoxCollider2D>()->setSize({0.8f * C, 0.8f * C});
  frame();
  float driven = 0.0f;
  for (int i = 0; i < 120; ++i) {
    if (i == 60) boss->rb.get()->setBodyType(eng::BodyType::Dynamic);
    const eng::Vec2 p = boss->transform().position();
    body->setVelocity({6.0f * C, 0.0f});
    frame();
    EXPECT_EQ(boss->rb.get()->bodyType(), eng::BodyType::Static);
    const eng::Vec2 q = boss->transform().position();
    driven += ProjectMath::getDistance(p.x, p.y, q.x, q.y);
    // Unhindered it would be three cells on by now.
    if (i == 30) {
      EXPECT_LT(pusher->transform().position().x, at(-1)) << "the pusher is held up";
    }
  }
  EXPECT_LE(driven, 0.8f * C * 2.0f + 0.5f) << "no more than its own drive";
}

TEST_F(BossTest, TheLifeBarHangsHigherOverABoss) {
  auto obj = spawn(ObjFactory::BOSS_03, at(0), at(0));
  HitController::hit(1.0f, *obj, DamageOwner::EMPTY);
  frame();
  eng::GameObject* bar = bossOf(*obj)->lifeIndicator.indicatorObj.get();
  ASSERT_NE(bar, nullptr);
  // Placed before the boss drives on this frame.
  // A third of a cell to the left, 0.7 cell above, and the boss's own 0.47 cell higher.
  EXPECT_NEAR(bar->transform().position().x, obj->x - 0.33f * C, 1.0f);  // the boss moves on after its bar is placed
  EXPECT_NEAR(bar->transform().position().y, obj->y + 0.7f * C + 0.47f * C, 1.0f);
  // One bar 0.4 long: HP, then shield, each in proportion to HP and shield together.
  const float total = obj->hpMax + obj->shieldMax;
  auto* hpLine = bossOf(*obj)->lifeIndicator.hpLine.get();
  auto* shieldLine = bossOf(*obj)->lifeIndicator.shieldLine.get();
  ASSERT_TRUE(hpLine && shieldLine);
  EXPECT_NEAR(hpLine->getPosition(1).x, obj->hp / total * 0.4f, 1e-5f);
  EXPECT_NEAR(shieldLine->getPosition(1).x, (obj->hp + obj->shield) / total * 0.4f, 1e-5f);
}

// A record that is dead when its object is made shows nothing, smokes nothing, does not
// move or shoot, until it comes back.
TEST_F(BossTest, ADeadBossIsHiddenAndSmokelessUntilResurrected) {
  for (const BossCase& c : kBosses) {
    SCOPED_TRACE(c.behaviour);
    fx = CountingWeaponFx();
    auto player = playerAt(at(2), at(0));
    auto obj = record(c.kind, at(0), at(0));
    obj->isDeath = true;
    nearest({obj, player});
    obj->getOrCreate();
    frames(180);
    Boss01* boss = bossOf(*obj);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(enabledRenderers(*obj->gameObj.get()), 0);
    EXPECT_TRUE(smokeStopped(*boss));
    EXPECT_FALSE(boss->collider2d.get()->enabled());
    EXPECT_NEAR(boss->transform().position().x, at(0), 0.01f);
    EXPECT_NEAR(boss->transform().position().y, at(0), 0.01f);
    EXPECT_EQ(fx.sounds + fx.effects, 0);
    EXPECT_FLOAT_EQ(player->hp, player->hpMax);

    obj->updatePosition(at(-1), at(0));
    obj->isDeath = false;
    frame();
    EXPECT_GT(enabledRenderers(*obj->gameObj.get()), 0);
    EXPECT_TRUE(smokePlaying(*boss));
    EXPECT_TRUE(boss->collider2d.get()->enabled());
    EXPECT_NEAR(boss->transform().position().x, at(-1), 1.0f);
    EXPECT_NEAR(boss->transform().position().y, at(0), 1.0f);
    frames(10);
    EXPECT_NEAR(boss->transform().position().x, at(-1), 10.0f) << "drives on from where it came back";
    frames(300);
    EXPECT_GT(fx.sounds, 0) << "fires once alive";
    obj->destroy();
    removeStanding(player);
    frames(300);  // shots still in the air land
  }
}

}  // namespace
