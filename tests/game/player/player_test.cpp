#include "game/player/Player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "game/core/BuildConfig.h"
#include "support/TempDir.h"

namespace {

class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildConfig::reset();
    eng::KeyValueStore::resetGlobal(dir.file("prefs.sqlite"));
    previousSink = eng::Log::setSink([this](eng::Log::Level level, std::string_view line) {
      if (level == eng::Log::Level::Error) errors.emplace_back(line);
    });
  }
  void TearDown() override {
    eng::Log::setSink(previousSink);
    eng::KeyValueStore::resetGlobal();
    BuildConfig::reset();
  }

  TempDir dir;
  std::vector<std::string> errors;
  eng::Log::Sink previousSink;
};

TEST_F(PlayerTest, ExperienceLevelsUpSeveralTimesFromOneGain) {
  EXPECT_FLOAT_EQ(Player::calcExpForNextLvl(1), 3.0f);
  EXPECT_FLOAT_EQ(Player::calcExpForNextLvl(10), 30.0f);
  EXPECT_FLOAT_EQ(Player::calcExpForNextLvl(0), 3.0f);
  EXPECT_EQ(errors, std::vector<std::string>{"Unexpected lvl: 0"});

  Player p;
  p.exp = 2.0f;
  EXPECT_EQ(p.addExp(10.0f), 2);
  EXPECT_EQ(p.lvl, 3);
  EXPECT_FLOAT_EQ(p.exp, 3.0f);

  p.lvl = 999;
  p.exp = 0.0f;
  p.addExp(100.0f);
  EXPECT_FLOAT_EQ(p.exp, 0.0f);
}

TEST_F(PlayerTest, DamageMultipliersUseRealDivision) {
  Player p;
  p.lvl = 11;
  p.buildings.set({PlayerBuilding(1, 1, 1, 1, PlayerBuilding::PLAYER_BUILDING_4),
                   PlayerBuilding(1, 1, 2, 1, PlayerBuilding::PLAYER_BUILDING_4)});
  EXPECT_FLOAT_EQ(p.getDamageLvlMult(), 1.1f);
  EXPECT_FLOAT_EQ(p.getDamageTotalMult(), 1.16f);
}

TEST_F(PlayerTest, LevelBonusTable) {
  struct Row {
    int lvl, res, tech;
  };
  for (Row r : std::vector<Row>{{1, 0, 0}, {2, 0, 0}, {3, 1, 0}, {5, 1, 0}, {6, 0, 1}, {7, 1, 1}, {10, 0, 1},
                                {12, 1, 1}, {14, 0, 2}, {15, 2, 0}, {19, 2, 0}, {21, 2, 1}, {25, 3, 0}, {26, 1, 3},
                                {40, 1, 4}}) {
    EXPECT_EQ(Player::calcResBonus(r.lvl), r.res) << "level " << r.lvl;
    EXPECT_EQ(Player::calcTechBonus(r.lvl), r.tech) << "level " << r.lvl;
  }
}

TEST_F(PlayerTest, FirstStartReadsDefaultsAndWritesNothing) {
  Player p;
  p.save();
  EXPECT_EQ(errors, std::vector<std::string>{"Player not loaded"});
  EXPECT_FALSE(eng::KeyValueStore::global().hasKey("lvls_player_x"));
  p.loadIfNeeded();
  EXPECT_FLOAT_EQ(p.x, 10850.0f);
  EXPECT_FLOAT_EQ(p.y, 10850.0f);
  EXPECT_EQ(p.purchasedWeapon, std::set<int>{1});
  EXPECT_EQ(p.purchasedTanks, std::set<int>{1});
  EXPECT_EQ(p.config.topWeapon, 1);
  EXPECT_FALSE(eng::KeyValueStore::global().hasKey("lvls_player_x"));
}

TEST_F(PlayerTest, RecordRoundTripsEveryStoredFieldUnderThePrefix) {
  {
    Player p;
    p.loadIfNeeded();
    p.x = 1.5f;
    p.levelsMenuY = 7.0f;
    p.angle = 33.0f;
    p.hpMax = 140.0f;
    p.config = {5, 9, 13, 2, 3, 4};
    p.resources = 17;
    p.technology = 4;
    p.artifacts = {"FF00E0FF", "FF00E3FF"};
    p.purchasedWeapon = {1, 9, 13};
    p.defeatedBosses = {"FF500DFF"};
    p.purchasedTanks = {1, 3};
    p.buildings.add(PlayerBuilding::fromCellGlobalXY(578, 612, PlayerBuilding::PLAYER_BUILDING_1));
    p.currentQuest = {Quest::TYPE_DESTROY, 10.0f, 20.0f};
    p.lastQuest1 = 3;
    p.sosCombatEnemyAddedType = "FF0002FF";
    p.completedQuests = 6;
    p.lvl = 8;
    p.exp = 2.5f;
    p.maxFinishedLvl = 4;
    p.firstStartLogged = true;
    p.save();
  }
  auto& store = eng::KeyValueStore::global();
  EXPECT_EQ(store.getString("lvls_buildings"), "578_612_8A9951FF,");
  EXPECT_EQ(store.getString("lvls_pw"), "1,9,13,");
  eng::KeyValueStore::resetGlobal(dir.file("prefs.sqlite"));  // reopen from disk

  Player q;
  q.loadIfNeeded();
  EXPECT_FLOAT_EQ(q.x, 1.5f);
  EXPECT_FLOAT_EQ(q.levelsMenuY, 7.0f);
  EXPECT_FLOAT_EQ(q.angle, 33.0f);
  EXPECT_FLOAT_EQ(q.hpMax, 140.0f);
  EXPECT_TRUE(q.config.isSame({5, 9, 13, 2, 3, 4}));
  EXPECT_EQ(q.resources, 17);
  EXPECT_EQ(q.technology, 4);
  EXPECT_EQ(q.artifacts, (std::set<std::string>{"FF00E0FF", "FF00E3FF"}));
  EXPECT_EQ(q.purchasedWeapon, (std::set<int>{1, 9, 13}));
  EXPECT_EQ(q.defeatedBosses, std::set<std::string>{"FF500DFF"});
  EXPECT_EQ(q.purchasedTanks, (std::set<int>{1, 3}));
  ASSERT_EQ(q.buildings.getCount(), 1);
  EXPECT_EQ(q.buildings.getShieldRegenCount(), 1);
  EXPECT_EQ(q.currentQuest.type, Quest::TYPE_DESTROY);
  EXPECT_FLOAT_EQ(q.currentQuest.targetY, 20.0f);
  EXPECT_EQ(q.lastQuest1, 3);
  EXPECT_EQ(q.sosCombatEnemyAddedType, "FF0002FF");
  EXPECT_EQ(q.completedQuests, 6);
  EXPECT_EQ(q.lvl, 8);
  EXPECT_FLOAT_EQ(q.exp, 2.5f);
  EXPECT_EQ(q.maxFinishedLvl, 4);
  EXPECT_TRUE(q.firstStartLogged);
}

TEST_F(PlayerTest, OpenWorldEditionUsesNoPrefix) {
  BuildConfig::IS_LEVELS = false;
  Player p;
  p.loadIfNeeded();
  EXPECT_FLOAT_EQ(p.x, 32550.0f);
  p.save();
  EXPECT_TRUE(eng::KeyValueStore::global().hasKey("player_x"));
  EXPECT_FALSE(eng::KeyValueStore::global().hasKey("lvls_player_x"));
}

TEST_F(PlayerTest, ListStringsSkipDamagedPieces) {
  struct Row {
    const char* text;
    std::set<int> weapons;
    size_t errorCount;
  };
  for (const Row& r : std::vector<Row>{{"1,9,13,", {1, 9, 13}, 0},
                                       {"", {}, 0},
                                       {"1,9", {1, 9}, 0},
                                       {"1,x,13,", {1, 13}, 1},
                                       {"13x,2,", {2}, 1},
                                       {"99999999999,4,", {4}, 1},
                                       {",,,7,", {7}, 0}}) {
    errors.clear();
    std::set<int> weapons;
    Player::fillPurchasedWeaponFromString(weapons, r.text);
    EXPECT_EQ(weapons, r.weapons) << r.text;
    EXPECT_EQ(errors.size(), r.errorCount) << r.text;
  }

  std::set<std::string> artifacts;
  Player::fillArtifactsFromString(artifacts, "FF00E0FF,abc,");
  EXPECT_EQ(artifacts, std::set<std::string>{"FF00E0FF"});

  errors.clear();
  PlayerBuildingsCache buildings;
  Player::fillBuildingsFromString(buildings, "578_612_8A9951FF,12_3,");
  EXPECT_EQ(buildings.getCount(), 1);
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(PlayerTest, BuildingCellsAndDuplicates) {
  PlayerBuilding b = PlayerBuilding::fromCellGlobalXY(578, 612, PlayerBuilding::PLAYER_BUILDING_2);
  EXPECT_EQ(b.regionX, 11);
  EXPECT_EQ(b.regionY, 12);
  EXPECT_EQ(b.cellX, 28);
  EXPECT_EQ(b.cellY, 12);
  EXPECT_FLOAT_EQ(b.calcGlobalX(), 35836.0f);
  EXPECT_FLOAT_EQ(b.calcGlobalY(), 37944.0f);
  PlayerBuilding fromWorld(35836.0f, 37944.0f, "8A9952FF");
  EXPECT_EQ(fromWorld.calcCellGlobalX(), 578);

  PlayerBuildingsCache cache;
  cache.add(b);
  cache.add(PlayerBuilding::fromCellGlobalXY(578, 612, PlayerBuilding::PLAYER_BUILDING_4));
  EXPECT_EQ(cache.getCount(), 1);
  EXPECT_EQ(cache.getHpCount(), 1);
  EXPECT_EQ(cache.getDamageCount(), 0);
  EXPECT_EQ(errors, std::vector<std::string>{"Duplicated building: 578 / 612, 8A9954FF"});
}

}  // namespace
