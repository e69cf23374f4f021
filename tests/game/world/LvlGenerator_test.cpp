#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/core/BuildConfig.h"
#include "game/core/ScriptedRandom.h"
#include "game/world/LvlPreparation.h"
#include "game/world/LvlsTables.h"
#include "game/world/ObjFactory.h"
#include "game/world/RegionTestImages.h"
#include "game/world/RegionsLoader.h"

namespace {

using F = ObjFactory;

TEST(LvlPatterns, ChosenByLevelAndStage) {
  struct Case {
    int lvl, stage, pattern;
  };
  for (Case c : std::vector<Case>{{1, 1, 2}, {1, 5, 9}, {2, 1, 3}, {2, 5, 8}, {9, 1, 14}, {9, 2, 2}, {17, 2, 14}}) {
    EXPECT_EQ(RegionsLoader::generateLvlPatternNum(LvlInfo{c.lvl, c.stage, 5}), c.pattern) << c.lvl << "/" << c.stage;
  }
  // A bad level number wraps instead of indexing before the table.
  int pattern = RegionsLoader::generateLvlPatternNum(LvlInfo{0, 1, 5});
  EXPECT_GE(pattern, 1);
  EXPECT_LE(pattern, RegionsLoader::LVL_PATTERNS_CNT);
}

TEST(LvlTables, ShapesAndSpotChecks) {
  EXPECT_EQ(LvlsOrder::order().size(), 41u);
  const auto& enemies = LvlsEnemies::lvlsEmenies();
  ASSERT_EQ(enemies.size(), 49u);
  EXPECT_EQ(enemies[0], (KindList{"FF0016FF", "FF0002FF", "FFAA06FF"}));
  EXPECT_EQ(enemies[3],
            (KindList{"FF0002FF", "FF0009FF", "FF0003FF", "FF000EFF", "FF0004FF", "FF0014FF", "FFAA06FF", "FFAA07FF"}));
  EXPECT_EQ(enemies[21], (KindList{"FF000AFF", "FFAA08FF"}));
  EXPECT_EQ(enemies[48].size(), 14u + 10u);
  EXPECT_EQ(enemies[48].back(), F::AIRSHIP_01);
  EXPECT_EQ(LvlsObstacles::lvlsObstacles()[1].size(), 5u);
  EXPECT_EQ(LvlsObstacles::lvlsObstacles()[2].back(), F::MAP_MINE_AIR_STRIKE);
  EXPECT_EQ(LvlsResources::res()[3].back(), F::UNDEFINED_BOX);
  EXPECT_EQ(LvlsDecorBuildings::decorBuildings()[0].size(), 12u);
  EXPECT_EQ(RegionsLoader::lvlGroundCombinations().size(), 14u);
}

// A pattern of `groundPixels` ground pixels (in array order) and `spots` enemy markers on row 0.
struct Pattern {
  TestImage obj;
  TestImage ground;

  Pattern(int groundPixels, int spots) {
    for (int i = 0; i < groundPixels; ++i) ground.set(i % 50, i / 50, RegionsLoader::lvlsGround01);
    for (int i = 0; i < spots; ++i) obj.set(i, 0, RegionsLoader::lvlsEnemy);
  }
  LvlPreparation prepare(LvlInfo info, int groundCombination, GameRandom& rnd) {
    return LvlPreparation::prepare(*obj.pixels, *ground.pixels, info, groundCombination, rnd);
  }
  std::vector<std::string> spotKinds(int spots) const {
    std::vector<std::string> out;
    for (int i = 0; i < spots; ++i) out.push_back(obj.codeAt(i, 0));
    return out;
  }
  int placed(int spots) const {
    int n = 0;
    for (const std::string& k : spotKinds(spots)) n += !k.empty();
    return n;
  }
};

TEST(LvlPreparation, EnemyCountFollowsGroundStageAndSpots) {
  struct Case {
    int ground, spots, lvl, stage, expected;
  };
  for (Case c : std::vector<Case>{{800, 10, 3, 2, 9},
                                  {800, 10, 3, 1, 9},
                                  {120, 10, 3, 1, 2},
                                  {800, 1, 3, 2, 0},
                                  {800, 0, 3, 2, 0},
                                  {39, 10, 3, 2, 0},
                                  {400, 20, 49, 2, 10},
                                  {400, 20, 60, 2, 11},
                                  {400, 20, 60, 1, 10}}) {
    Pattern p(c.ground, c.spots);
    GameRandom rnd(5);
    LvlPreparation prep = p.prepare(LvlInfo{c.lvl, c.stage, 5}, 0, rnd);
    EXPECT_EQ(prep.lvlGroundCount, c.ground);
    EXPECT_EQ(p.placed(c.spots), c.expected) << c.ground << " " << c.spots << " lvl " << c.lvl << "/" << c.stage;
  }
}

TEST(LvlPreparation, FirstLevelPlacesItsListInOrder) {
  for (int stage : {2, 3}) {
    Pattern p(200, 5);                       // 5 enemies wanted, 4 placed
    ScriptedRandom rnd(0, {3, 3, 1, 0, 4});  // the repeated 3 is redrawn
    p.prepare(LvlInfo{1, stage, 5}, 0, rnd);
    const std::string fourth = stage == 3 ? std::string(F::TANK_18) : std::string(F::TANK_02_3);
    EXPECT_EQ(p.spotKinds(5), (std::vector<std::string>{std::string(F::ENEMY_50_TOWER), std::string(F::TANK_02), "",
                                                        std::string(F::TANK_02_3), fourth}))
        << "stage " << stage;
    EXPECT_EQ(rnd.draws, 5);
  }
}

TEST(LvlPreparation, GreenGroundsTurnStonesIntoTreesAndForbidLava) {
  struct Case {
    int combination;
    bool green;
  };
  for (Case c : std::vector<Case>{{4, true}, {6, true}, {2, true}, {10, true}, {3, false}, {0, false}, {1, false}}) {
    Pattern p(100, 0);
    p.obj.set(5, 5, F::STONE);
    GameRandom rnd(1);
    LvlPreparation prep = p.prepare(LvlInfo{3, 2, 5}, c.combination, rnd);
    EXPECT_EQ(p.obj.codeAt(5, 5), c.green ? F::TREE : F::STONE) << c.combination;
    EXPECT_EQ(prep.lavaCanBeAdded, !c.green) << c.combination;
  }
}

TEST(LvlPreparation, GroundIsRecolouredToTheLevelsPair) {
  Pattern p(0, 0);
  p.ground.set(0, 0, RegionsLoader::lvlsGround01).set(1, 0, RegionsLoader::lvlsGround02).set(2, 0, F::SAND);
  p.ground.set(3, 0, F::STONE);  // not a ground pixel: kept and not counted
  GameRandom rnd(1);
  LvlPreparation prep = p.prepare(LvlInfo{4, 5, 5}, 3, rnd);  // DIRT, DARK_GROUND
  EXPECT_EQ(prep.lvlGroundCount, 3);
  EXPECT_TRUE(prep.isLastStage);
  EXPECT_EQ(p.ground.codeAt(0, 0), F::DIRT);
  EXPECT_EQ(p.ground.codeAt(1, 0), F::DARK_GROUND);
  EXPECT_EQ(p.ground.codeAt(2, 0), F::DIRT);
  EXPECT_EQ(p.ground.codeAt(3, 0), F::STONE);
}

// Full level builds.
class LvlBuild : public ::testing::Test {
 protected:
  void TearDown() override { BuildConfig::reset(); }

  std::shared_ptr<Region> build(Pattern& p, LvlInfo info, int combination = 3) {
    RegionBuildPlayer player;
    player.lvlGroundCombination = combination;
    GameRandom rnd(9);
    ScriptedRandom decorRnd(99);
    return RegionsLoader::build("Levels_GameScene", p.obj.pixels, p.ground.pixels, 3, 3, info, player, rnd, &decorRnd);
  }
};

TEST_F(LvlBuild, LastStageStrengthensOnlyTheFirstEnemyInScanOrder) {
  for (bool levels : {true, false}) {
    BuildConfig::IS_LEVELS = levels;
    for (int stage : {4, 5}) {
      Pattern p(2500, 0);
      p.obj.set(0, 0, F::TREE).set(0, 1, F::ENEMY_50_TOWER).set(5, 5, F::ENEMY_50_TOWER).set(1, 0, F::PASSIVE_TARGET);
      auto region = build(p, LvlInfo{3, stage, 5});
      const float hp = ObjFactory::getMaxHp(F::ENEMY_50_TOWER);
      for (const auto& t : ofType(allRecords(*region, true, false), F::ENEMY_50_TOWER)) {
        bool first = t->y == cellPos(3, 1);
        bool strong = stage == 5 && first;
        EXPECT_EQ(t->isStrong, strong);
        EXPECT_EQ(t->hpMax, strong ? 4.0f * hp : hp);
        EXPECT_EQ(t->hp, t->hpMax);
      }
      EXPECT_EQ(region->enemiesCount, 3);  // towers and the passive target count
    }
  }
}

TEST_F(LvlBuild, EnemySpotsBecomeEnemiesAndCountTowardsTheStage) {
  Pattern p(2500, 0);
  for (int i = 0; i < 10; ++i) p.obj.set(10 + 2 * i, 20, RegionsLoader::lvlsEnemy);
  auto region = build(p, LvlInfo{1, 1, 5});
  auto records = allRecords(*region, true, false);
  int enemies = 0;
  for (const auto& r : records) enemies += ObjFactory::isEnemy(r->type);
  EXPECT_EQ(enemies, 9);  // 2500 / 40 - 1 wanted, one spot always stays empty
  EXPECT_EQ(region->enemiesCount, 9);
}

TEST_F(LvlBuild, PatternWithoutSpotsGetsNoEnemies) {
  Pattern p(2500, 0);
  auto region = build(p, LvlInfo{1, 2, 5});
  EXPECT_TRUE(ofType(allRecords(*region, true, false), F::TANK_02).empty());
  EXPECT_EQ(region->enemiesCount, 0);
}

// The scatter steps on their own: 1,000 free cells far from the level start.
class LvlScatter : public ::testing::Test {
 protected:
  LvlScatter() {
    player.playerLevelsGameStartX = -100000;
    player.playerLevelsGameStartY = -100000;
    for (int i = 0; i < 1000; ++i) freeCells.emplace_back(i % 50, i / 50);
  }

  void scatterAll(const LvlInfo& info, bool lava, uint32_t seed) {
    GameRandom rnd(seed);
    RegionsLoader::addLvlObstacles(info, 2000, freeCells, added, *region, 0, 0, lava, player, rnd);
    RegionsLoader::addLvlRes(info, 2000, freeCells, added, *region, 0, 0, player, rnd);
    RegionsLoader::addLvlSupport(info, 2000, freeCells, added, *region, 0, 0, player, rnd);
    RegionsLoader::addLvlDecorBuildings(info, 2000, freeCells, added, *region, 0, 0, player, rnd);
  }
  size_t count(const std::vector<std::string_view>& kinds) const {
    size_t n = 0;
    for (std::string_view k : kinds) n += ofType(allRecords(*region, true, false), k).size();
    return n;
  }

  RegionBuildPlayer player;
  std::vector<XYIntStruct> freeCells;
  std::vector<XYIntStruct> added;
  std::unique_ptr<Region> region = std::make_unique<Region>(0, 0);
};

TEST_F(LvlScatter, CapsPerStepAndNeverTwoInOneCell) {
  for (bool lava : {false, true}) {
    for (uint32_t seed : {1u, 2u, 3u}) {
      region = std::make_unique<Region>(0, 0);
      added.clear();
      scatterAll(LvlInfo{4, 2, 5}, lava, seed);
      auto records = allRecords(*region, true, false);
      std::set<std::pair<float, float>> cells;
      for (const auto& r : records) {
        EXPECT_TRUE(cells.emplace(r->x, r->y).second) << r->type << " at " << r->x << "," << r->y;
        EXPECT_EQ(r->chunkIndexX, Chunk::globalChunkIndexForPosition(r->x));
      }
      EXPECT_EQ(count({F::MAP_MINE, F::MAP_MINE_GUN, F::SMOKE_MINE, F::MAP_MINE_ROCKET, F::LAVA_POINT_2,
                       F::MAP_MINE_AIR_STRIKE}),
                50u);
      EXPECT_EQ(count({F::RESOURCES, F::TECH, F::UNDEFINED_BOX}), 50u);
      EXPECT_EQ(count({F::AID, F::TIME_SLOW, F::DEF_POINT}), 33u);
      EXPECT_EQ(records.size(), 50u + 50u + 33u + 16u);
      EXPECT_EQ(added.size(), records.size());
      EXPECT_LE(count({F::MAP_MINE}), 1u);
      EXPECT_LE(count({F::MAP_MINE_AIR_STRIKE}), 1u);
      EXPECT_LE(count({F::LAVA_POINT_2}), lava ? 1u : 0u);
    }
  }
}

TEST_F(LvlScatter, StartBandsAreNeverUsedAndAFullBandEndsTheSearch) {
  // Level start at cell (25, 10) of region (0, 0); every free cell shares its column.
  player.playerLevelsGameStartX = 25 * 62;
  player.playerLevelsGameStartY = 10 * 62;
  freeCells.clear();
  for (int y = 0; y < 50; ++y)
    for (int k = 0; k < 20; ++k) freeCells.emplace_back(25, y);
  scatterAll(LvlInfo{2, 2, 5}, true, 4);
  EXPECT_TRUE(allRecords(*region, true, false).empty());

  // Two cells beside the start column: too close for obstacles, far enough for support.
  freeCells.clear();
  for (int y = 20; y < 45; ++y)
    for (int k = 0; k < 40; ++k) freeCells.emplace_back(27, y);
  scatterAll(LvlInfo{2, 2, 5}, true, 4);
  auto records = allRecords(*region, true, false);
  EXPECT_FALSE(records.empty());
  EXPECT_EQ(count({F::AID, F::TIME_SLOW, F::DEF_POINT}), records.size());
}

}  // namespace
