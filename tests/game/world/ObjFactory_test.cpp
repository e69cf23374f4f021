/*
 * Checks the object catalogue at two levels: the static per-kind queries of ObjFactory, and the
 * BaseObj that create() builds from the same kind string. Most cases ask both, so a property that
 * is right in the lookup but not copied onto the object still fails. Kinds are plain strings,
 * given either through the factory's constants or as literal codes, which pins the codes
 * themselves as well as the values behind them. Maximum hp also depends on the global
 * BuildConfig::IS_LEVELS flag, which tests flip and the fixture restores. The last test builds
 * BaseObj directly, to separate its own defaults from those the factory applies.
 */
#include "game/world/ObjFactory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/BuildConfig.h"
#include "game/objects/BaseObj.h"

namespace {

class ObjFactoryTest : public ::testing::Test {
 protected:
  // IS_LEVELS is static and outlives a test, so a value left at false would change the hp seen by
  // later tests in the same process. GoogleTest runs TearDown even after a fatal assertion, so the
  // reset does not depend on the test body finishing.
  void TearDown() override { BuildConfig::reset(); }
};

TEST_F(ObjFactoryTest, LevelsEditionScalesHpInSinglePrecision) {
  // Fatal on purpose: the scaled values below hold only while the flag starts as true, so a wrong
  // starting state stops the test here.
  ASSERT_TRUE(BuildConfig::IS_LEVELS);
  EXPECT_EQ(ObjFactory::getMaxHp("FF0002FF"), 50.0f * 1.2f);
  // The float nearest to 1.2 is slightly above it, and 50 times that rounds to the next float
  // after 60. Exact inequality therefore catches a factory that computes in double and narrows at
  // the end, or that stores a rounded 60.
  EXPECT_NE(ObjFactory::getMaxHp("FF0002FF"), 60.0f);  // 60.0000038
  EXPECT_EQ(ObjFactory::create("FF0002FF", 0, 0)->hpMax, 50.0f * 1.2f);

  // The flag is read on each call, not cached at first use: the same kind now yields 50, and
  // yields the scaled value again after reset() below.
  BuildConfig::IS_LEVELS = false;
  EXPECT_EQ(ObjFactory::getMaxHp("FF0002FF"), 50.0f);
  EXPECT_EQ(ObjFactory::create("FF0002FF", 0, 0)->hp, 50.0f);
  EXPECT_EQ(ObjFactory::getMaxHpInternal("FF0002FF"), 50.0f);

  BuildConfig::reset();
  EXPECT_EQ(ObjFactory::getMaxHp("FF0002FF"), 50.0f * 1.2f);
}

TEST_F(ObjFactoryTest, UnknownKindsGetTheDefaults) {
  // Lookup is by exact, case-sensitive text: "ff0002ff" falls through to the defaults although
  // "FF0002FF" is a known enemy with 50 hp. An unknown kind still produces an object rather than a
  // null result.
  for (std::string kind : {"", "123456FF", "ff0002ff", "00FF0055"}) {
    auto obj = ObjFactory::create(kind, 1, 2);
    EXPECT_EQ(obj->alliance, Alliance::DEFAULT) << kind;
    EXPECT_EQ(obj->hp, 0.0f) << kind;
    EXPECT_EQ(obj->shieldMax, 0.0f) << kind;
    EXPECT_EQ(obj->shieldRegen, 3.0f) << kind;
    // This default comes from the factory. A BaseObj built directly starts with 5000, so create()
    // has to overwrite the field even for kinds it does not know.
    EXPECT_EQ(obj->respInterval, 50000) << kind;
    EXPECT_FALSE(obj->isInteractable) << kind;
    EXPECT_FALSE(obj->isMovable) << kind;
  }
}

TEST_F(ObjFactoryTest, AlliancesFollowTheTable) {
  EXPECT_EQ(ObjFactory::getAlliance(ObjFactory::TANK_01), Alliance::PLAYER);
  EXPECT_FALSE(ObjFactory::isEnemy(ObjFactory::TANK_01));
  EXPECT_EQ(ObjFactory::getAlliance(ObjFactory::PASSIVE_TARGET), Alliance::ENEMY);
  EXPECT_EQ(ObjFactory::getAlliance("PLACED_DRONE_ALLY_D"), Alliance::PLAYER);
  EXPECT_EQ(ObjFactory::getAlliance(ObjFactory::DECOR_WOOD), Alliance::DEFAULT);
}

TEST_F(ObjFactoryTest, RoutingCollisionOnlyForFixedBlockingKinds) {
  struct Case {
    std::string_view kind;
    bool movable, flying, routing, interactable;
  };
  for (Case c : std::vector<Case>{{ObjFactory::AIRSHIP_01, true, true, false, true},
                                  {ObjFactory::STONE, false, false, true, false},
                                  {ObjFactory::RESOURCES, false, false, false, true},
                                  {ObjFactory::BUILD_POINT, false, false, true, true},
                                  {ObjFactory::DECOR_STONE, true, false, false, true},
                                  {ObjFactory::MAP_MINE_AIR_STRIKE, false, false, false, false},
                                  {ObjFactory::BIRD_01, false, false, false, false}}) {
    // The routing flag needs a kind that is both fixed and not pass-through. STONE meets both and
    // gets true, DECOR_STONE is movable and gets false, and MAP_MINE_AIR_STRIKE is fixed yet still
    // false. Interactability plays no part: BUILD_POINT and STONE differ in it but both block.
    auto obj = ObjFactory::create(c.kind, 0, 0);
    EXPECT_EQ(obj->isMovable, c.movable) << c.kind;
    EXPECT_EQ(obj->isFlying, c.flying) << c.kind;
    EXPECT_EQ(obj->shouldCheckRoutingCollision, c.routing) << c.kind;
    EXPECT_EQ(obj->isInteractable, c.interactable) << c.kind;
  }
}

TEST_F(ObjFactoryTest, PerKindQuestions) {
  EXPECT_EQ(ObjFactory::getShieldRegen(ObjFactory::GRASS_01), 3.0f);
  EXPECT_EQ(ObjFactory::getShieldRegen(ObjFactory::STATION_TOWER_2), 50.0f);
  EXPECT_EQ(ObjFactory::getRespInterval(ObjFactory::PLAYER), 2000);
  EXPECT_EQ(ObjFactory::getRespInterval(ObjFactory::BOSS_03), 80000);
  // Exact comparison works because the expected value is the same float product. The later test
  // writes the distances as decimals, such as 18.6, and so allows a tolerance.
  EXPECT_EQ(ObjFactory::getExtraHitDist(ObjFactory::BOSS_01), 0.3f * 62.0f);
  EXPECT_EQ(ObjFactory::getExtraHitDist(ObjFactory::BOSS_04), 0.27f * 62.0f);
  EXPECT_EQ(ObjFactory::getExtraHitDist(ObjFactory::TANK_02), 0.0f);
  EXPECT_TRUE(ObjFactory::isArtifact("FF00E9FF"));
  // F8 is the last artifact code of its run, so this line and the next pin the upper boundary from
  // both sides.
  EXPECT_TRUE(ObjFactory::isArtifact("FF00F8FF"));
  EXPECT_FALSE(ObjFactory::isArtifact("FF00F9FF"));
  EXPECT_TRUE(ObjFactory::isGround(ObjFactory::TILES_LOW));
  EXPECT_FALSE(ObjFactory::isGround(ObjFactory::SNOW_2x2));
  EXPECT_TRUE(ObjFactory::forceSkipCollisionCheck(ObjFactory::SMOKE_SCREEN_TEMP));
  EXPECT_FALSE(ObjFactory::forceSkipCollisionCheck(ObjFactory::TOXIC_SCREEN_TEMP));
}

// The catalogue as the region images and the world save see it: kinds by their painted
// codes, every value written out.
struct KindRow {
  const char* code;
  int32_t alliance;
  bool movable, flying;
  // hp is the unscaled value; the levels factor is applied in the test. shield serves as both the
  // starting and the maximum shield, since objects are created with full shields.
  float hp, shield, regen;
};
constexpr int32_t Pl = Alliance::PLAYER, En = Alliance::ENEMY, Df = Alliance::DEFAULT;
const KindRow kindRows[] = {
    {"PLAYER", Pl, true, false, 100, 20, 3},
    {"FF0000FF", Pl, true, false, 120, 40, 3},
    {"FF0023FF", Pl, true, true, 100, 70, 3},
    {"PLACED_DRONE_ALLY", Pl, true, true, 70, 5, 3},
    {"PLACED_DRONE_ALLY_D", Pl, true, true, 70, 5, 3},
    {"FFAA01FF", Pl, false, false, 200, 100, 25},
    {"FFAA09FF", Pl, false, false, 200, 300, 50},
    {"FF0002FF", En, true, false, 50, 10, 3},
    {"FF0009FF", En, true, false, 70, 10, 3},
    {"FF0016FF", En, true, false, 30, 10, 3},
    {"FF0003FF", En, true, false, 100, 20, 3},
    {"FF000EFF", En, true, false, 100, 20, 3},
    {"FF0004FF", En, true, false, 100, 30, 3},
    {"FF0005FF", En, true, false, 150, 50, 3},
    {"FF0006FF", En, true, false, 80, 10, 3},
    {"FF0007FF", En, true, false, 120, 40, 3},
    {"FF0008FF", En, true, false, 120, 50, 3},
    {"FF000AFF", En, true, false, 80, 5, 3},
    {"FF000BFF", En, true, false, 150, 25, 3},
    {"FF000CFF", En, true, false, 100, 20, 3},
    {"FF000DFF", En, true, false, 100, 20, 3},
    {"FF000FFF", En, true, false, 210, 60, 3},
    {"FF0010FF", En, true, false, 210, 50, 3},
    {"FF0011FF", En, true, false, 150, 20, 3},
    {"FF0012FF", En, true, false, 150, 50, 3},
    {"FF0013FF", En, true, false, 120, 30, 3},
    {"FF0014FF", En, true, false, 100, 10, 3},
    {"FF0015FF", En, true, false, 120, 80, 3},
    {"FF500DFF", En, true, false, 400, 700, 5},
    {"FF501DFF", En, true, false, 700, 1500, 12},
    {"FF502DFF", En, true, false, 500, 1200, 15},
    {"FF503DFF", En, true, false, 1000, 1500, 20},
    {"FF0020FF", En, true, true, 40, 5, 3},
    {"FF0021FF", En, true, true, 70, 5, 3},
    {"FF0022FF", En, true, true, 200, 15, 3},
    {"FF0024FF", En, true, true, 100, 10, 3},
    {"FFAA03FF", En, false, false, 120, 20, 3},
    {"FFAA05FF", En, false, false, 200, 50, 3},
    {"FFAA02FF", En, false, false, 250, 20, 3},
    {"FFAA06FF", En, false, false, 80, 10, 3},
    {"FFAA07FF", En, false, false, 100, 10, 3},
    {"FFAA08FF", En, false, false, 100, 40, 3},
    {"FEAA08FF", En, false, false, 200, 10, 3},
    {"CFAA00FF", En, false, false, 9999999, 9999999, 3},
    {"AB8CFFFF", Df, true, false, 5, 0, 3},
    {"AB8BFFFF", Df, true, false, 5, 0, 3},
};

TEST_F(ObjFactoryTest, EveryKindOfThePropertyTableInBothEditions) {
  for (bool levels : {false, true}) {
    BuildConfig::IS_LEVELS = levels;
    for (const KindRow& r : kindRows) {
      SCOPED_TRACE(testing::Message() << r.code << (levels ? " levels" : " open world"));
      EXPECT_EQ(ObjFactory::getAlliance(r.code), r.alliance);
      // Enemy and ally are not opposites. The two rows with the default alliance, AB8CFFFF and
      // AB8BFFFF, must answer false to both questions.
      EXPECT_EQ(ObjFactory::isEnemy(r.code), r.alliance == En);
      EXPECT_EQ(ObjFactory::isPlayerAlly(r.code), r.alliance == Pl);
      EXPECT_EQ(ObjFactory::isMovable(r.code), r.movable);
      EXPECT_EQ(ObjFactory::isFlying(r.code), r.flying);
      // Stays at the table value in both passes, while getMaxHp on the next line follows the flag:
      // for FF0000FF that is 120 here and 120 * 1.2f there in the levels pass.
      EXPECT_EQ(ObjFactory::getMaxHpInternal(r.code), r.hp);
      EXPECT_EQ(ObjFactory::getMaxHp(r.code), levels ? r.hp * 1.2f : r.hp);
      EXPECT_EQ(ObjFactory::getMaxShield(r.code), r.shield);
      EXPECT_EQ(ObjFactory::getShieldRegen(r.code), r.regen);
      EXPECT_TRUE(ObjFactory::isInteractable(r.code));
      // The two coordinates differ so that swapped arguments would show up, and both must come
      // back unchanged.
      auto obj = ObjFactory::create(r.code, 31, 93);
      EXPECT_EQ(obj->type, r.code);
      EXPECT_EQ(obj->x, 31);
      EXPECT_EQ(obj->y, 93);
      EXPECT_EQ(obj->alliance, r.alliance);
      EXPECT_TRUE(obj->isInteractable);
      EXPECT_EQ(obj->isMovable, r.movable);
      EXPECT_EQ(obj->isFlying, r.flying);
      EXPECT_EQ(obj->hp, levels ? r.hp * 1.2f : r.hp);
      EXPECT_EQ(obj->hpMax, levels ? r.hp * 1.2f : r.hp);
      EXPECT_EQ(obj->shield, r.shield);
      EXPECT_EQ(obj->shieldMax, r.shield);
      EXPECT_EQ(obj->shieldRegen, r.regen);
    }
  }
}

TEST_F(ObjFactoryTest, RespawnIntervalsAndExtraHitDistances) {
  const std::pair<const char*, int> resp[] = {
      {"PLAYER", 2000},    {"FF500DFF", 80000}, {"FF501DFF", 80000}, {"FF502DFF", 80000}, {"FF503DFF", 80000},
      {"FF0002FF", 50000}, {"0C00FFFF", 50000}, {"AB8CFFFF", 50000}, {"FF0000FF", 50000}, {"", 50000},
  };
  // Of the codes listed, only PLAYER and the four starting with FF50 leave the 50000 default; the
  // empty kind gets it too.
  for (const auto& [code, ms] : resp) {
    EXPECT_EQ(ObjFactory::getRespInterval(code), ms) << code;
    EXPECT_EQ(ObjFactory::create(code, 0, 0)->respInterval, ms) << code;
  }
  const std::pair<const char*, float> extra[] = {
      {"FF500DFF", 18.6f},  {"FF501DFF", 16.74f}, {"FF502DFF", 16.74f},
      {"FF503DFF", 16.74f}, {"FF0002FF", 0.0f},   {"PLAYER", 0.0f},
  };
  for (const auto& [code, dist] : extra) {
    EXPECT_NEAR(ObjFactory::getExtraHitDist(code), dist, 1e-4f) << code;
    EXPECT_NEAR(ObjFactory::create(code, 0, 0)->extraHitDist, dist, 1e-4f) << code;
  }
  EXPECT_EQ(ObjFactory::enemiesRespInterval, 50000);
  EXPECT_EQ(ObjFactory::bossRespInterval, 80000);
  EXPECT_EQ(ObjFactory::resourcesRespInterval, 50000);
  EXPECT_EQ(ObjFactory::decorStoneRespInterval, 50000);
}

TEST_F(ObjFactoryTest, InteractableAndPassThroughKindsByCode) {
  // Not in the property table: interactable, fixed; `skip` marks pass-through items.
  const std::pair<const char*, bool> places[] = {
      {"8A9947FF", false}, {"8A9957FF", false}, {"8A9948FF", false}, {"8A9951FF", false},
      {"8A9952FF", false}, {"8A9953FF", false}, {"8A9954FF", false}, {"8A9949FF", false},
      {"8A9950FF", false}, {"0C00FFFF", true},  {"5900FFFF", true},  {"FF00A3FF", true},
      {"0CA05FFF", true},  {"0CA06FFF", true},  {"0CA07FFF", true},  {"FF00E0FF", false},
      {"FF00E5FF", false}, {"FF00E9FF", false}, {"FF00F0FF", false}, {"FF00F8FF", false},
      {"FF0090FF", false}, {"FF0091FF", false}, {"FF0092FF", false}, {"MAP_MINE_GUN_PLAYER", true},
      {"FF00A5FF", true},  {"FF00A0FF", false}, {"FF00A2FF", false}, {"FF00A1FF", false},
      {"FF00B0FF", false}, {"FF00A4FF", true},  {"FF00A6FF", true},  {"FF00B6FF", false},
      {"FF00A7FF", true},  {"FF00A9FF", true},
  };
  for (const auto& [code, skip] : places) {
    SCOPED_TRACE(code);
    EXPECT_TRUE(ObjFactory::isInteractable(code));
    EXPECT_EQ(ObjFactory::forceSkipCollisionCheck(code), skip);
    auto obj = ObjFactory::create(code, 0, 0);
    EXPECT_TRUE(obj->isInteractable);
    EXPECT_FALSE(obj->isMovable);
    EXPECT_EQ(obj->alliance, Alliance::DEFAULT);
    // These kinds are all fixed, so the routing flag is simply the inverse of the pass-through
    // answer.
    EXPECT_EQ(obj->shouldCheckRoutingCollision, !skip);
  }
  // Never interactable; `skip` as above.
  const std::pair<const char*, bool> scenery[] = {
      {"00FF0055", false},
      {"9A938155", false},
      {"SNOW_2x2", false},
      {"DIRT_ADJ_LEFT", false},
      {"CELL_SHADOW_LEFT_0", false},
      {"GROUND_DECOR_7", false},
      {"000000FF", false},
      {"008204FF", false},
      {"TREE_2", false},
      {"000001FF", false},
      {"000002FF", false},
      {"000003FF", false},
      {"00A8FFFF", false},
      {"500000FF", false},
      {"500002FF", false},
      {"AE8CFFFF", true},
      {"FFC44BFF", false},
      {"FFD34BFF", false},
      {"FAD24BFF", false},
      {"FAD25BFF", false},
      {"AAAA01FF", false},
      {"AAAA05FF", false},
      {"FF00A8FF", true},
  };
  for (const auto& [code, skip] : scenery) {
    SCOPED_TRACE(code);
    EXPECT_FALSE(ObjFactory::isInteractable(code));
    EXPECT_EQ(ObjFactory::forceSkipCollisionCheck(code), skip);
    EXPECT_EQ(ObjFactory::create(code, 0, 0)->shouldCheckRoutingCollision, !skip);
  }
  // Movable kinds never block routing, whatever the pass-through list says.
  for (const char* code : {"FF0002FF", "AB8CFFFF", "PLAYER", "FF0020FF"})
    EXPECT_FALSE(ObjFactory::create(code, 0, 0)->shouldCheckRoutingCollision) << code;
  // The counterpart: fixed kinds from the property table do block routing, whichever alliance they
  // have.
  for (const char* code : {"FFAA03FF", "FFAA01FF", "CFAA00FF"})
    EXPECT_TRUE(ObjFactory::create(code, 0, 0)->shouldCheckRoutingCollision) << code;
}

TEST_F(ObjFactoryTest, ArtifactsAndGroundsByCode) {
  // Builds the codes digit by digit, so i = 3 gives "FF00E3FF". The E run uses all ten digits,
  // while the F run below ends at 8.
  for (int i = 0; i <= 9; ++i) EXPECT_TRUE(ObjFactory::isArtifact("FF00E" + std::to_string(i) + "FF")) << i;
  for (int i = 0; i <= 8; ++i) EXPECT_TRUE(ObjFactory::isArtifact("FF00F" + std::to_string(i) + "FF")) << i;
  // Near misses around the two runs: a hex digit after E9, the code after F8, the prefix before
  // E0, and a valid start with a different ending.
  for (const char* code : {"FF00EAFF", "FF00F9FF", "FF00DFFF", "FF00E0FE"}) EXPECT_FALSE(ObjFactory::isArtifact(code));
  for (const char* code :
       {"00FF0055", "00FF9055", "A0550055", "FFDD0055", "00000055", "FFFFFF55", "9A938055", "9A938155"})
    EXPECT_TRUE(ObjFactory::isGround(code)) << code;
  // The whole code matters, not its beginning: "00FF00FF" is rejected although "00FF0055" above is
  // a ground.
  for (const char* code :
       {"GRASS_01_2x2", "TILES_ADJ_LEFT", "CELL_SHADOW_LEFT_0", "GROUND_DECOR_1", "000000FF", "00FF00FF"})
    EXPECT_FALSE(ObjFactory::isGround(code)) << code;
}

TEST(BaseObj, ConstructionDefaults) {
  BaseObj obj("X", 100, 130);
  EXPECT_EQ(obj.x, 100);
  EXPECT_EQ(obj.y, 130);
  EXPECT_EQ(obj.respInterval, 5000);
  EXPECT_EQ(obj.slowDownEffect, 1.0f);
  EXPECT_EQ(obj.lifeTimeRemains, 999999.0f);
  // The constructor leaves the chunk indices at this sentinel; they become real only once
  // justUpdateChunkIndex() has run, as below.
  EXPECT_EQ(obj.chunkIndexX, -9999);
  EXPECT_EQ(obj.chunkIndexY, -9999);
  EXPECT_TRUE(obj.extras.empty());
  EXPECT_FALSE(obj.gameObj);
  EXPECT_FALSE(obj.isInSmoke());

  // The origin region is the position divided by 3100, rounded down: 34105 gives 11, and 37200,
  // exactly on a border, belongs to the region it opens, 12.
  BaseObj far("X", 3100 * 11 + 5, 3100 * 12);
  EXPECT_EQ(far.originRegionX, 11);
  EXPECT_EQ(far.originRegionY, 12);
  far.x = -1;
  far.justUpdateChunkIndex();
  // Chunk x for -1 is 0, not -1, so a position just below zero shares the first chunk; flooring
  // division would break this. For y, 37200 / 124 = 300.
  EXPECT_EQ(far.chunkIndexX, 0);
  EXPECT_EQ(far.chunkIndexY, 300);

  EXPECT_TRUE(BaseObj::isActiveDecorType("AB8CFFFF"));
  EXPECT_TRUE(BaseObj::isActiveDecorType("AB8BFFFF"));
  EXPECT_FALSE(BaseObj::isActiveDecorType("AE8CFFFF"));
}

}  // namespace
