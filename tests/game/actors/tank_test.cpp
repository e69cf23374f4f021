/*
 * Checks the tank kinds as whole actors: that each template yields its behaviour and parts, that
 * the hull's pose reaches the record while driving, and how death, resurrection and wrecks look.
 * The tests change a record, make its engine object, run frames, and then compare the record with
 * the behaviour found through tankOf(). What must influence an object's creation, such as the
 * level, the strengthening or the dead flag, is set on the record or player before getOrCreate().
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string_view>
#include <vector>

#include "game/actors/tank_fixture.h"
#include "game/actors/tanks/Tank05.h"
#include "game/actors/tanks/Tank18.h"
#include "game/combat/HitController.h"
#include "game/core/ProjectMath.h"
#include "game/objects/StrongIndicator.h"
#include "game/player/Player.h"

namespace {

// One row per kind; an empty turret name means that the kind has no turret part and its top
// reference must be null.
struct KindCase {
  std::string_view kind;
  std::string_view behaviour;
  float speed;
  std::string_view turret;
};

const std::vector<KindCase> kTankKinds = {
    {"FF0000FF", "Tank01", 600, "tank-01-2-top"},
    {"FF0002FF", "Tank02", 600, "tank-01-2-top"},
    {"FF0009FF", "Tank02_2", 600, "top"},
    {"FF0016FF", "Tank02", 600, "tank-01-2-top"},
    {"FF0003FF", "Tank03", 600, "tank-03-top"},
    {"FF000EFF", "Tank03_2", 750, "top"},
    {"FF0004FF", "Tank04", 900, "tank-04-top"},
    {"FF0005FF", "Tank05", 600, "top"},
    {"FF0006FF", "Tank06", 600, "top"},
    {"FF0007FF", "Tank07", 600, "top"},
    {"FF0008FF", "Tank08", 600, "top"},
    {"FF000AFF", "Tank09", 1150, ""},
    {"FF000BFF", "Tank10", 600, "top"},
    {"FF000CFF", "Tank11", 600, "top"},
    {"FF000DFF", "Tank12", 800, ""},
    {"FF000FFF", "Tank13", 800, "top"},
    {"FF0010FF", "Tank14", 900, "top"},
    {"FF0011FF", "Tank15", 600, "top"},
    {"FF0012FF", "Tank16", 600, "top"},
    {"FF0013FF", "Tank17", 600, "top"},
    {"FF0014FF", "Tank18", 1000, ""},
    {"FF0015FF", "Tank19", 1000, ""},
};

class TankTest : public TankFixture {
 protected:
  // Gives null when the record has no engine object or its behaviour is not a Tank05, so callers
  // assert on it or test it before use. Tank05 serves as the common base here: every kind in the
  // table must pass this cast.
  static Tank05* tankOf(const BaseObj& obj) {
    eng::GameObject* go = obj.gameObj.get();
    return go ? dynamic_cast<Tank05*>(go->getComponent<BaseBehaviour>()) : nullptr;
  }
  static void expectAt(eng::Vec2 p, float x, float y) {
    EXPECT_NEAR(p.x, x, 0.01f);
    EXPECT_NEAR(p.y, y, 0.01f);
  }
};

// Every kind's template carries its behaviour, whose row names parts the template has;
// a live tank keeps record, hull and turret together while it drives.
TEST_F(TankTest, EveryKindFindsItsPartsAndMirrorsItsHullIntoTheRecord) {
  for (const KindCase& c : kTankKinds) {
    SCOPED_TRACE(c.behaviour);
    auto obj = spawn(c.kind, at(0), at(0));
    Tank05* tank = tankOf(*obj);
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(tank->kind.behaviour, c.behaviour);
    ASSERT_NE(tank->bottom.get(), nullptr);
    EXPECT_NE(tank->rb.get(), nullptr);
    EXPECT_NE(tank->collider2d.get(), nullptr);
    EXPECT_EQ(tank->kind.turret, c.turret);
    // True on both sides or false on both: Tank09, Tank12, Tank18 and Tank19 must have no turret,
    // and the others must have one.
    EXPECT_EQ(tank->top.get() != nullptr, !c.turret.empty());
    EXPECT_FLOAT_EQ(tank->movement.navigator.speed, c.speed);

    frames(90);
    const eng::Transform& hull = tank->bottom.get()->transform();
    EXPECT_GT(ProjectMath::getDistance(at(0), at(0), hull.position().x, hull.position().y), 1.0f) << "wanders";
    expectAt(hull.position(), obj->x, obj->y);
    // Compared as the shortest turn between the two headings, so values on either side of a full
    // circle still agree.
    EXPECT_NEAR(ProjectMath::getClosestRotationToTarget(hull.rotation(), obj->rotation), 0.0f, 0.01f);
    if (eng::GameObject* top = tank->top.get()) expectAt(top->transform().position(), obj->x, obj->y);
    EXPECT_GT(enabledRenderers(*obj->gameObj.get()), 0);
    // The next kind spawns on the same spot, so this one is destroyed and a frame is run before
    // the loop goes on.
    obj->destroy();
    frame();
  }
}

TEST_F(TankTest, AttackersThatHitByTouchingDriveOntoTheirTarget) {
  for (const KindCase& c : kTankKinds) {
    SCOPED_TRACE(c.behaviour);
    auto obj = record(c.kind, at(0), at(0));
    obj->getOrCreate();
    const FollowEnemyMovement2& m = tankOf(*obj)->movement;
    // These three must close in completely, so their stop distance is 0, while the others halt 1.5
    // cells away. Their check interval is tested as a range, from 0.3 up to but not including 0.5,
    // not as one value.
    if (c.behaviour == "Tank09" || c.behaviour == "Tank18" || c.behaviour == "Tank19") {
      EXPECT_FLOAT_EQ(m.enemyStopDistance, 0.0f);
      EXPECT_GE(m.targetCheckInterval, 0.3f);
      EXPECT_LT(m.targetCheckInterval, 0.5f);
    } else {
      EXPECT_FLOAT_EQ(m.enemyStopDistance, 1.5f * kTankCell);
    }
    obj->destroy();
  }
}

// The raise is expected as the object is created and applies to TANK_18 alone: 1.2 times the
// catalogue maximum at level 4, nothing at level 3. Current hp follows the maximum when the record
// was full, but a damaged record keeps what it had, so 10 stays 10.
TEST_F(TankTest, Tank18HasMoreHpFromLevel4UnlessStrengthened) {
  const float catalogue = ObjFactory::getMaxHp(ObjFactory::TANK_18);
  ASSERT_GT(catalogue, 0.0f);
  struct Case {
    const char* name;
    std::string_view kind;
    int lvl;
    bool strong;
    float hpBefore;  // 0: full
    float hpMax, hp;
  };
  const std::vector<Case> cases = {
      {"level 4", ObjFactory::TANK_18, 4, false, 0, 1.2f * catalogue, 1.2f * catalogue},
      {"level 4, damaged: the maximum only", ObjFactory::TANK_18, 4, false, 10, 1.2f * catalogue, 10},
      {"level 3", ObjFactory::TANK_18, 3, false, 0, catalogue, catalogue},
      {"level 4, strengthened", ObjFactory::TANK_18, 4, true, 0, 4 * catalogue, 4 * catalogue},
      {"level 4, strengthened, a quarter point left", ObjFactory::TANK_18, 4, true, 0.25f, 4 * catalogue, 0.25f},
      {"level 4, the rammer with a drone", ObjFactory::TANK_19, 4, false, 0, ObjFactory::getMaxHp(ObjFactory::TANK_19),
       ObjFactory::getMaxHp(ObjFactory::TANK_19)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Must be set before getOrCreate(), where the level takes effect.
    Instance::GET().player.requestedLvl = c.lvl;
    auto obj = record(c.kind, at(0), at(0));
    if (c.strong) {  // as the region builder strengthens the last stage's enemies
      obj->isStrong = true;
      // The expected maximum stays at 4 times the catalogue value; if the level 4 raise were added
      // on top, it would be 4.8 times.
      obj->hpMax *= 4;
      obj->hp = obj->hpMax;
    }
    if (c.hpBefore > 0) obj->hp = c.hpBefore;
    obj->getOrCreate();
    EXPECT_FLOAT_EQ(obj->hpMax, c.hpMax);
    EXPECT_FLOAT_EQ(obj->hp, c.hp);
    frames(1);
    // Only a strengthened enemy carries its mark, over itself.
    const StrongIndicator* mark = tankOf(*obj) ? tankOf(*obj)->strongIndicator.get() : nullptr;
    eng::GameObject* markObj = mark ? mark->indicatorObj.get() : nullptr;
    EXPECT_EQ(markObj != nullptr, c.strong);
    if (markObj) {  // placed before the tank drives on this frame
      EXPECT_NEAR(markObj->transform().position().x, obj->x, 15.0f);
      EXPECT_NEAR(markObj->transform().position().y, obj->y, 15.0f);
    }
    // A second engine object for the same record raises nothing further.
    obj->destroy();
    // The raised maximum lives in the record, which outlasts its engine object. Raising it again
    // here would give 1.44 times the catalogue value instead of 1.2.
    obj->getOrCreate();
    EXPECT_FLOAT_EQ(obj->hpMax, c.hpMax);
    obj->destroy();
  }
}

// A record that is dead when its object is made shows nothing, does not move and does
// not shoot at a hostile in range, until it comes back.
TEST_F(TankTest, ADeadTankIsHiddenAndInertUntilResurrected) {
  for (std::string_view kind : {ObjFactory::TANK_05, ObjFactory::TANK_01, ObjFactory::TANK_18}) {
    SCOPED_TRACE(kind);
    fx = CountingWeaponFx();
    // TANK_01 is the allied tank, so its hostile is a TANK_02 record; the other two kinds face the
    // player.
    const bool enemy = kind != ObjFactory::TANK_01;
    auto hostile = enemy ? playerAt(at(2), at(0)) : record(ObjFactory::TANK_02, at(2), at(0));
    // A known, large hp lets the later comparison with 1000 show any damage at all.
    hostile->hp = hostile->hpMax = 1000.0f;
    auto obj = record(kind, at(0), at(0));
    obj->isDeath = true;
    nearest({obj, hostile});
    obj->getOrCreate();
    // The hostile stands in range for all these frames, so silence and its full hp show that the
    // dead tank held its fire.
    frames(180);
    Tank05* tank = tankOf(*obj);
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(enabledRenderers(*obj->gameObj.get()), 0);
    EXPECT_FALSE(tank->collider2d.get()->enabled());
    expectAt(tank->bottom.get()->transform().position(), at(0), at(0));
    EXPECT_EQ(fx.sounds + fx.effects, 0);
    EXPECT_FLOAT_EQ(hostile->hp, 1000.0f);
    // The rammer has an extra sprite object, which is switched by its active flag and so is
    // checked apart from the renderers.
    if (auto* rammer = dynamic_cast<Tank18*>(tank)) {
      EXPECT_FALSE(rammer->newSprite.get()->activeSelf());
    }

    obj->isDeath = false;
    frame();
    EXPECT_GT(enabledRenderers(*obj->gameObj.get()), 0);
    EXPECT_TRUE(tank->collider2d.get()->enabled());
    if (auto* rammer = dynamic_cast<Tank18*>(tank)) {
      EXPECT_TRUE(rammer->newSprite.get()->activeSelf());
    } else {
      // Only the kinds with a gun are expected to make a sound; TANK_18 is fitted with no weapons.
      frames(240);
      EXPECT_GT(fx.sounds, 0) << "fires once alive";
    }
    obj->destroy();
    // The TANK_02 hostile is a bare record with no engine object made for it here, hence the null
    // check. The reference is then reset so that the record does not keep pointing at a destroyed
    // object.
    if (eng::GameObject* go = hostile->gameObj.get()) eng::destroy(go);
    hostile->gameObj.reset();
    frame();
  }
}

TEST_F(TankTest, DeathHidesAndResurrectionBringsTheTankBackAtItsRecord) {
  auto obj = spawn(ObjFactory::TANK_05, at(0), at(0));
  Tank05* tank = tankOf(*obj);
  // One point more than full hp and full shield together, so a single hit kills whatever the
  // kind's values are.
  HitController::hit(obj->hpMax + obj->shieldMax + 1.0f, *obj, DamageOwner::EMPTY);
  ASSERT_TRUE(obj->isDeath);
  frame();
  EXPECT_EQ(enabledRenderers(*obj->gameObj.get()), 0);
  EXPECT_FALSE(tank->collider2d.get()->enabled());

  // The record is moved while the tank is dead, so the tank must come back at the new place and
  // not where it died. The hp is refilled along with clearing the flag, because the hit used it
  // up.
  obj->updatePosition(at(3), at(-2));
  obj->isDeath = false;
  obj->hp = obj->hpMax;
  frame();
  EXPECT_GT(enabledRenderers(*obj->gameObj.get()), 0);
  EXPECT_TRUE(tank->collider2d.get()->enabled());
  expectAt(tank->bottom.get()->transform().position(), at(3), at(-2));
}

TEST_F(TankTest, WrecksLieAtTheirRecordsHeadingWithLooseTurrets) {
  for (std::string_view kind : {ObjFactory::BROKEN_TANK_01, ObjFactory::BROKEN_TANK_02}) {
    SCOPED_TRACE(kind);
    auto obj = record(kind, at(0), at(0));
    obj->rotation = obj->originRotation = 77.0f;
    eng::GameObject* go = obj->getOrCreate();
    ASSERT_NE(go, nullptr);
    frame();
    // The root stays unturned and the heading goes to the hull child; turning both would add the
    // angles up.
    EXPECT_NEAR(go->transform().rotation(), 0.0f, 0.001f);
    EXPECT_NEAR(go->findChild("tank-t01")->transform().rotation(), 77.0f, 0.001f);
    std::vector<std::string_view> loose = {"tank-01-2-top"};
    if (kind == ObjFactory::BROKEN_TANK_02) loose.push_back("puddle");
    for (std::string_view part : loose) {
      // The angle itself is not fixed by the test, so it is compared with its own floor: 41 would
      // pass and 41.5 would not.
      const float a = go->findChild(part)->transform().rotation();
      EXPECT_FLOAT_EQ(a, std::floor(a)) << part << " turns by whole degrees";
    }
  }
}

}  // namespace
