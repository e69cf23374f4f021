/*
 * Checks the records behind game objects: their defaults, their moves between chunks, who attacks
 * whom, regeneration and revival, and how a record's state reaches its engine object. The fixture
 * resets the shared Instance and adds two regions, in which records are filed through
 * updateBaseChunk. LifeController::cycleRecord gets its clock and its time step as arguments, so
 * the tests about time need no waiting. BuildConfig::reset leaves IS_LEVELS on, which stops
 * revival and hp regeneration, so tests that need either switch it off first.
 */
#include <gtest/gtest.h>

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/core/BuildConfig.h"
#include "game/core/Instance.h"
#include "game/core/Settings.h"
#include "game/objects/BaseBehaviour.h"
#include "game/objects/BaseObj.h"
#include "game/objects/LifeController.h"
#include "game/world/Chunk.h"
#include "game/world/ObjFactory.h"
#include "game/world/Region.h"
#include "support/EngineFixture.h"

namespace {

// Records filed in real regions, with engine objects made by hand (no templates needed).
class RecordsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    BuildConfig::reset();
    Settings::reset();
    Instance::resetForTests();
    // Region indices (3, 3) and (4, 3). Positions built with at(3, ...) on both axes fall in the
    // first.
    for (int rx = 3; rx <= 4; ++rx) data().regions.add(std::make_shared<Region>(rx, 3));
  }
  void TearDown() override {
    Instance::resetForTests();
    BuildConfig::reset();
    EngineFixture::TearDown();
  }
  GameData& data() { return Instance::GET().gameData; }
  std::shared_ptr<BaseObj> filed(float x, float y) {
    auto obj = ObjFactory::create(ObjFactory::TANK_01, x, y);
    // Creating a record does not file it; this call puts it in the object list of the chunk at its
    // position.
    obj->updateBaseChunk();
    return obj;
  }
  // Sets only the record's side of the link: the behaviour is not attached to the record.
  void giveObject(BaseObj& obj) {
    auto* go = scene().createObject("tank");
    auto* b = go->addComponent<BaseBehaviour>();
    obj.gameObj = go;
    obj.baseBehavoiur = b;
  }
  // Turns a region index and an offset within that region into a world coordinate on one axis.
  static float at(int region, float in) { return static_cast<float>(region * Region::POINTS_IN_REGION) + in; }
};

TEST_F(RecordsTest, NewRecordDefaults) {
  BaseObj r("FF0000FF", 100, 130);
  EXPECT_FLOAT_EQ(r.x, 100);
  EXPECT_FLOAT_EQ(r.y, 130);
  EXPECT_EQ(r.respInterval, 5000);
  EXPECT_FLOAT_EQ(r.slowDownEffect, 1);
  EXPECT_FLOAT_EQ(r.lifeTimeRemains, 999999);
  EXPECT_EQ(r.chunkIndexX, BaseObj::NO_CHUNK);
  EXPECT_TRUE(r.extras.empty());
}

TEST_F(RecordsTest, MovingIntoAnInactiveChunkDropsTheObjectButKeepsTheRecordFiled) {
  auto obj = filed(at(3, 100), at(3, 100));
  Chunk* home = data().getChunkForPosition(obj->x, obj->y);
  ASSERT_NE(home, nullptr);
  // Only the home chunk is made active. The chunks moved into below stay inactive, and that is
  // what costs the record its object.
  home->isActive = true;
  giveObject(*obj);

  obj->updatePosition(obj->x + 10, obj->y);  // same chunk
  EXPECT_TRUE(obj->gameObj);
  EXPECT_EQ(home->objects().size(), 1u);

  obj->updatePosition(at(3, 400), at(3, 100));  // inactive chunk
  Chunk* next = data().getChunkForPosition(obj->x, obj->y);
  EXPECT_TRUE(home->objects().empty());
  ASSERT_EQ(next->objects().size(), 1u);
  EXPECT_EQ(next->objects().front(), obj);
  // The object is gone only after a frame has run, so gameObj is tested after it.
  frame();
  EXPECT_FALSE(obj->gameObj);

  auto player = filed(at(3, 100), at(3, 100));
  player->isPlayer = true;
  giveObject(*player);
  player->updatePosition(at(3, 600), at(3, 100));
  frame();
  EXPECT_TRUE(player->gameObj);  // the player's object is never dropped
}

// ATTACK_ALL attacks PLAYER and is attacked by ENEMY, yet spares its own kind. DEFAULT does not
// attack ENEMY and is not attacked by PLAYER.
TEST_F(RecordsTest, AllianceTable) {
  struct Row {
    int src, candidate;
    bool attack;
  };
  for (Row r : std::vector<Row>{{Alliance::ENEMY, Alliance::ENEMY, false},
                                {Alliance::PLAYER, Alliance::ENEMY, true},
                                {Alliance::ATTACK_ALL, Alliance::ATTACK_ALL, false},
                                {Alliance::ATTACK_ALL, Alliance::PLAYER, true},
                                {Alliance::ENEMY, Alliance::ATTACK_ALL, true},
                                {Alliance::DEFAULT, Alliance::ENEMY, false},
                                {Alliance::PLAYER, Alliance::DEFAULT, false}})
    EXPECT_EQ(Alliance::needAttack(r.src, r.candidate), r.attack) << r.src << " vs " << r.candidate;
  // Overrules a pair that the table has just shown to attack. The next SetUp resets the setting.
  Settings::noWar = true;
  EXPECT_FALSE(Alliance::needAttack(Alliance::PLAYER, Alliance::ENEMY));
}

// The conditions are met one at a time, so each failed revival has a single cause: too early, on
// screen, within the margin, then blocked. Only the last call finds none left.
TEST_F(RecordsTest, ResurrectionWaitsForIntervalAndTheScreen) {
  BuildConfig::IS_LEVELS = false;
  Instance::GET().camEdgesTracker.setRect(0, 0, 1000, 1000);
  BaseObj r("FF0000FF", 500, 500);
  r.hpMax = 30;
  r.shieldMax = 10;
  r.isDeath = true;
  r.lastDeathTime = 1'000'000;
  LifeController::cycleRecord(r, 1'000'000 + 4999, 0.0f);
  EXPECT_TRUE(r.isDeath);
  LifeController::cycleRecord(r, 1'000'000 + 5001, 0.0f);
  EXPECT_TRUE(r.isDeath) << "on screen";
  // The screen ends at 1000. This point is 42.78 beyond it and the next one 44.02, so the margin
  // lies between them, around 0.7 of 62.
  r.x = r.y = 1000 + 0.69f * 62;
  LifeController::cycleRecord(r, 1'000'000 + 5001, 0.0f);
  EXPECT_TRUE(r.isDeath) << "within the margin";
  r.x = r.y = 1000 + 0.71f * 62;
  r.respBlockedUntilOut = true;
  LifeController::cycleRecord(r, 1'000'000 + 5001, 0.0f);
  EXPECT_TRUE(r.isDeath) << "blocked while its object exists";
  r.respBlockedUntilOut = false;
  LifeController::cycleRecord(r, 1'000'000 + 5001, 0.0f);
  EXPECT_FALSE(r.isDeath);
  EXPECT_FLOAT_EQ(r.hp, 30);
  EXPECT_FLOAT_EQ(r.shield, 10);
}

TEST_F(RecordsTest, ResurrectionNeedsMoreThanTheIntervalAndThePlayerNeedsNoScreenTest) {
  BuildConfig::IS_LEVELS = false;
  Instance::GET().camEdgesTracker.setRect(0, 0, 1000, 1000);
  Player& p = Instance::GET().player;
  p.xOrigin = 7000;
  p.yOrigin = 8000;
  // The elapsed time must exceed the interval of 2000: exactly 2000 is not enough, 2001 is. The
  // player then returns to xOrigin, yOrigin instead of reviving where it died.
  for (auto [elapsed, back] : {std::pair{1999, false}, {2000, false}, {2001, true}}) {
    BaseObj me("PLAYER", 500, 500);  // on screen, blocked: neither matters for the player
    me.isPlayer = true;
    me.respInterval = 2000;
    me.hpMax = 100;
    me.shieldMax = 20;
    me.isDeath = true;
    me.respBlockedUntilOut = true;
    me.lastDeathTime = 5'000'000;
    LifeController::cycleRecord(me, 5'000'000 + elapsed, 0.0f);
    EXPECT_EQ(!me.isDeath, back) << elapsed;
    if (!back) continue;
    EXPECT_EQ(me.hp, 100.0f);
    EXPECT_EQ(me.shield, 20.0f);
    EXPECT_EQ(me.x, 7000.0f);
    EXPECT_EQ(me.y, 8000.0f);
  }
}

TEST_F(RecordsTest, ShieldAndHpRegenerateByTheSecondUpToTheirMaxima) {
  BuildConfig::IS_LEVELS = false;
  struct Case {
    float hp, hpMax, hpRegen, shield, shieldMax, shieldRegen, dt;
    float hpAfter, shieldAfter;
  };
  // Half a second at 4 and 3 a second adds 2 hp and 1.5 shield: 10 becomes 12 and 2 becomes 3.5.
  // In the second case 29 + 2 and 9 + 1.5 would overshoot, so they stop at 30 and 10.
  const Case cases[] = {
      {10, 30, 4, 2, 10, 3, 0.5f, 12, 3.5f}, {29, 30, 4, 9, 10, 3, 0.5f, 30, 10},  {30, 30, 4, 10, 10, 3, 0.5f, 30, 10},
      {10, 30, 0, 2, 10, 0, 0.5f, 10, 2},    {40, 30, 4, 12, 10, 3, 0.5f, 40, 12},  // above the maximum: left alone
  };
  for (const Case& c : cases) {
    BaseObj r("FF0002FF", 0, 0);
    r.hp = c.hp;
    r.hpMax = c.hpMax;
    r.hpRegen = c.hpRegen;
    r.shield = c.shield;
    r.shieldMax = c.shieldMax;
    r.shieldRegen = c.shieldRegen;
    LifeController::cycleRecord(r, 0, c.dt);
    EXPECT_FLOAT_EQ(r.hp, c.hpAfter) << c.hp << " of " << c.hpMax;
    EXPECT_FLOAT_EQ(r.shield, c.shieldAfter) << c.shield << " of " << c.shieldMax;
  }
}

// All times here are halves and quarters, which a float holds exactly, so the comparisons can be
// exact.
TEST_F(RecordsTest, ASlowDownEndsWhenItsTimeIsUsedUp) {
  BaseObj r("FF0002FF", 0, 0);
  r.slowDownEffect = 0.5f;
  r.slowDownEffectRemains = 1.0f;
  LifeController::cycleRecord(r, 0, 0.5f);
  EXPECT_EQ(r.slowDownEffect, 0.5f);
  EXPECT_EQ(r.slowDownEffectRemains, 0.5f);
  LifeController::cycleRecord(r, 0, 0.5f);  // exactly used up
  EXPECT_EQ(r.slowDownEffect, 1.0f);
  EXPECT_EQ(r.slowDownEffectRemains, 0.0f);
  r.slowDownEffect = 0.5f;
  // The step is longer than the time left: 0.25 - 0.5 would be negative, but the remainder must
  // end at 0.
  r.slowDownEffectRemains = 0.25f;
  r.isDeath = true;  // also while dead
  LifeController::cycleRecord(r, 0, 0.5f);
  EXPECT_EQ(r.slowDownEffect, 1.0f);
  EXPECT_EQ(r.slowDownEffectRemains, 0.0f);
}

// With levels on, hp stays at 10 while the shield still gains its 2. After the switch the same
// record regenerates from 10 to 15.
TEST_F(RecordsTest, LevelsNeverResurrectNorRegenerateHp) {
  BaseObj r("FF0000FF", 500, 500);
  r.hpMax = 30;
  r.hp = 10;
  r.hpRegen = 5;
  r.shieldMax = 10;
  r.shieldRegen = 2;
  LifeController::cycleRecord(r, 0, 1.0f);
  EXPECT_FLOAT_EQ(r.hp, 10);
  EXPECT_FLOAT_EQ(r.shield, 2);
  r.isDeath = true;
  LifeController::cycleRecord(r, 1'000'000'000, 1.0f);
  EXPECT_TRUE(r.isDeath);

  BuildConfig::IS_LEVELS = false;
  r.isDeath = false;
  LifeController::cycleRecord(r, 0, 1.0f);
  EXPECT_FLOAT_EQ(r.hp, 15);
}

TEST_F(RecordsTest, DeathStateChangesReachTheBehaviourOnce) {
  struct Watcher : BaseBehaviour {
    int deaths = 0, resurrections = 0;
    void onDeath() override { ++deaths; }
    void onResurrect() override { ++resurrections; }
  };
  auto* w = scene().createObject("w")->addComponent<Watcher>();
  // The behaviour keeps the record alive: nothing else holds it once this line is done.
  w->attach(std::make_shared<BaseObj>("FF0000FF", 0, 0));
  w->baseObj->isDeath = true;
  w->checkDeathState();
  // The flag has not changed since the last check, so this call must not count a second death.
  w->checkDeathState();
  w->baseObj->isDeath = false;
  w->checkDeathState();
  EXPECT_EQ(w->deaths, 1);
  EXPECT_EQ(w->resurrections, 1);
}

TEST_F(RecordsTest, UndetachedDrawingGoesInTheThirdFrame) {
  auto* go = scene().createObject("drawing");
  auto* checker = go->addComponent<DestroyIfDetachedChecker>();
  eng::ObjRef ref = go;
  frames(2);
  // Starts the count over. If the two frames before it still counted, the drawing would be gone
  // before the check two frames later.
  checker->confirmAttachedOnCycle();
  frames(2);
  EXPECT_TRUE(ref);
  frame();
  frame();
  EXPECT_FALSE(ref);
}

}  // namespace
