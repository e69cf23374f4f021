/*
 * Checks the player's profile: how experience turns into levels, the damage multipliers and level
 * bonuses, and how the profile is written to and read from the key-value store. Every test runs on
 * a store in its own temporary directory and on a log sink that collects error lines, so a test
 * can demand an exact complaint or none. A profile must be loaded before it may be saved, and
 * reopening the store between save and load proves that the values came from disk. The two
 * editions share the same key names, told apart by the prefix "lvls_".
 */
#include "game/player/Player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "game/core/BuildConfig.h"
#include "support/TempDir.h"

namespace {

// BuildConfig::reset selects the levels edition, so tests that do not set IS_LEVELS work with the
// prefixed keys.
class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildConfig::reset();
    eng::KeyValueStore::resetGlobal(dir.file("prefs.sqlite"));
    // The sink captures this, and only error lines are kept. The sink it replaces is remembered so
    // that TearDown can put it back.
    previousSink = eng::Log::setSink([this](eng::Log::Level level, std::string_view line) {
      if (level == eng::Log::Level::Error) errors.emplace_back(line);
    });
  }
  // The old sink returns first, because the installed one writes into errors, which dies with the
  // fixture. The global store is then let go before dir, where its file lives, is destroyed.
  void TearDown() override {
    eng::Log::setSink(previousSink);
    eng::KeyValueStore::resetGlobal();
    BuildConfig::reset();
  }

  TempDir dir;
  std::vector<std::string> errors;
  eng::Log::Sink previousSink;
};

// Level n asks for 3 * n experience. Starting with 2 and gaining 10 makes 12: level 1 takes 3,
// level 2 takes 6, and the 3 left over are short of the 9 for level 3, so two levels are gained.
TEST_F(PlayerTest, ExperienceLevelsUpSeveralTimesFromOneGain) {
  EXPECT_FLOAT_EQ(Player::calcExpForNextLvl(1), 3.0f);
  EXPECT_FLOAT_EQ(Player::calcExpForNextLvl(10), 30.0f);
  // Level 0 is out of range: it is reported as an error and answered with the value for level 1.
  EXPECT_FLOAT_EQ(Player::calcExpForNextLvl(0), 3.0f);
  EXPECT_EQ(errors, std::vector<std::string>{"Unexpected lvl: 0"});

  Player p;
  p.exp = 2.0f;
  EXPECT_EQ(p.addExp(10.0f), 2);
  EXPECT_EQ(p.lvl, 3);
  EXPECT_FLOAT_EQ(p.exp, 3.0f);

  // At level 999 experience no longer accumulates, so a gain of 100 leaves exp at zero.
  p.lvl = 999;
  p.exp = 0.0f;
  p.addExp(100.0f);
  EXPECT_FLOAT_EQ(p.exp, 0.0f);
}

// The expected values have fractions that whole-number division would cut off. The two buildings
// differ in their third argument, so they occupy different cells and both count, raising the
// multiplier from 1.1 to 1.16.
TEST_F(PlayerTest, DamageMultipliersUseRealDivision) {
  Player p;
  p.lvl = 11;
  p.buildings.set({PlayerBuilding(1, 1, 1, 1, PlayerBuilding::PLAYER_BUILDING_4),
                   PlayerBuilding(1, 1, 2, 1, PlayerBuilding::PLAYER_BUILDING_4)});
  EXPECT_FLOAT_EQ(p.getDamageLvlMult(), 1.1f);
  EXPECT_FLOAT_EQ(p.getDamageTotalMult(), 1.16f);
}

// The bonuses do not grow steadily: resources go from 1 at level 5 to 0 at level 6 and back to 1
// at level 7, while technology goes 0, 1, 1. Values between the rows therefore can't be inferred
// from their neighbours.
TEST_F(PlayerTest, LevelBonusTable) {
  struct Row {
    int lvl, res, tech;
  };
  for (Row r : std::vector<Row>{{1, 0, 0},
                                {2, 0, 0},
                                {3, 1, 0},
                                {5, 1, 0},
                                {6, 0, 1},
                                {7, 1, 1},
                                {10, 0, 1},
                                {12, 1, 1},
                                {14, 0, 2},
                                {15, 2, 0},
                                {19, 2, 0},
                                {21, 2, 1},
                                {25, 3, 0},
                                {26, 1, 3},
                                {40, 1, 4}}) {
    EXPECT_EQ(Player::calcResBonus(r.lvl), r.res) << "level " << r.lvl;
    EXPECT_EQ(Player::calcTechBonus(r.lvl), r.tech) << "level " << r.lvl;
  }
}

// Saving an unloaded profile is refused with an error, which keeps constructor values from
// overwriting a stored game. Loading from an empty store fills in defaults without writing them,
// so the keys stay absent until a real save.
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

// The writing profile lives in an inner scope and is gone before the reading one is made, so the
// two share nothing but the store.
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
  // Lists are stored as text with a comma after each item, the last included. A building is
  // written as its global cell x, global cell y and type, joined by underscores.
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
  // Counting by effect shows that the type survived too, since PLAYER_BUILDING_1 is the one that
  // adds to shield regeneration.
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

// Every stored name as the store sees it, with its default and a value of its own.
struct FloatKey {
  const char* name;
  // Returns a mutable reference, so the same row serves to read the field after a load and to set
  // it before a save.
  float& (*field)(Player&);
  float levelsDefault, openWorldDefault;
};
// The editions differ only in the six position defaults; the other values are the same in both.
const FloatKey floatKeys[] = {
    {"player_x", [](Player& p) -> float& { return p.x; }, 10850, 32550},
    {"player_y", [](Player& p) -> float& { return p.y; }, 10850, 31248},
    {"player_x_levels_menu", [](Player& p) -> float& { return p.levelsMenuX; }, 10850, 32550},
    {"player_y_levels_menu", [](Player& p) -> float& { return p.levelsMenuY; }, 10850, 31248},
    {"player_x_origin", [](Player& p) -> float& { return p.xOrigin; }, 10850, 32550},
    {"player_y_origin", [](Player& p) -> float& { return p.yOrigin; }, 10850, 31248},
    {"player_angle", [](Player& p) -> float& { return p.angle; }, 90, 90},
    {"hp", [](Player& p) -> float& { return p.hp; }, 100, 100},
    {"shield", [](Player& p) -> float& { return p.shield; }, 20, 20},
    {"hp_max", [](Player& p) -> float& { return p.hpMax; }, 100, 100},
    {"shield_max", [](Player& p) -> float& { return p.shieldMax; }, 20, 20},
    {"cqx", [](Player& p) -> float& { return p.currentQuest.targetX; }, 0, 0},
    {"cqy", [](Player& p) -> float& { return p.currentQuest.targetY; }, 0, 0},
    {"exp", [](Player& p) -> float& { return p.exp; }, 0, 0},
};
// Ints have one default for both editions, so a single column is enough.
struct IntKey {
  const char* name;
  int& (*field)(Player&);
  int byDefault;
  int stored;  // a value in the key's range, unlike its default
};
const IntKey intKeys[] = {
    {"player_top_weapon", [](Player& p) -> int& { return p.config.topWeapon; }, 1, 2},
    {"player_slot_1", [](Player& p) -> int& { return p.config.slot1; }, -1, 9},
    {"player_slot_2", [](Player& p) -> int& { return p.config.slot2; }, -1, 19},
    {"hp_lvl", [](Player& p) -> int& { return p.config.hpLvl; }, 1, 5},
    {"sh_lvl", [](Player& p) -> int& { return p.config.shieldLvl; }, 1, 6},
    {"tank_type", [](Player& p) -> int& { return p.config.tankType; }, 1, 4},
    {"resources", [](Player& p) -> int& { return p.resources; }, 0, 8},
    {"technology", [](Player& p) -> int& { return p.technology; }, 0, 11},
    {"cqt", [](Player& p) -> int& { return p.currentQuest.type; }, 0, 5},
    {"lq1", [](Player& p) -> int& { return p.lastQuest1; }, 0, 3},
    {"lq2", [](Player& p) -> int& { return p.lastQuest2; }, 0, 1},
    {"c_q", [](Player& p) -> int& { return p.completedQuests; }, 0, 13},
    {"lvl", [](Player& p) -> int& { return p.lvl; }, 1, 14},
    {"mfinl", [](Player& p) -> int& { return p.maxFinishedLvl; }, 0, 15},
    {"priv", [](Player& p) -> int& { return p.confirmedPrivacyPolicyVersion; }, 0, 16},
};

// Goes through three stages per edition: defaults from an empty store, loading values put in by
// hand, and saving fresh values that are then read back from disk. Names are spelled out here
// instead of being taken from Player, so a renamed key fails the test rather than silently losing
// stored progress.
TEST_F(PlayerTest, EveryStoredNameInBothEditions) {
  for (bool levels : {true, false}) {
    SCOPED_TRACE(levels ? "levels" : "open world");
    const std::string prefix = levels ? "lvls_" : "";
    const std::string other = levels ? "" : "lvls_";
    // Each edition has its own file. Sharing one would let the first pass's keys, decoys included,
    // spoil the second pass's check of the defaults.
    eng::KeyValueStore::resetGlobal(dir.file(levels ? "a.sqlite" : "b.sqlite"));
    BuildConfig::IS_LEVELS = levels;
    auto& store = eng::KeyValueStore::global();

    // Nothing stored: the defaults.
    Player fresh;
    fresh.loadIfNeeded();
    for (const FloatKey& k : floatKeys)
      EXPECT_EQ(k.field(fresh), levels ? k.levelsDefault : k.openWorldDefault) << k.name;
    for (const IntKey& k : intKeys) EXPECT_EQ(k.field(fresh), k.byDefault) << k.name;
    EXPECT_FALSE(fresh.firstStartLogged);
    EXPECT_EQ(fresh.sosCombatEnemyAddedType, "");

    // Stored under the edition's names (the other edition's names are decoys): read.
    float f = 1.25f;
    for (const FloatKey& k : floatKeys) {
      store.setFloat(prefix + k.name, f);
      // The decoy under the other edition's name is -7, a value no check of the current edition
      // expects, so reading with the wrong prefix fails.
      store.setFloat(other + k.name, -7.0f);
      f += 1.0f;
    }
    for (const IntKey& k : intKeys) {
      store.setInt(prefix + k.name, k.stored);
      store.setInt(other + k.name, -7);
    }
    store.setString(prefix + "artifacts", "FF00E0FF,FF00E3FF,");
    store.setString(prefix + "pw", "1,9,13,");
    store.setString(prefix + "bosses", "FF500DFF,");
    store.setString(prefix + "tanks", "1,3,");
    store.setString(prefix + "buildings", "578_612_8A9951FF,");
    store.setString(prefix + "sceat", "FF0002FF");
    store.setInt(prefix + "fstlo", 1);
    store.setString(other + "sceat", "decoy");
    Player p;
    p.loadIfNeeded();
    f = 1.25f;
    for (const FloatKey& k : floatKeys) {
      EXPECT_EQ(k.field(p), f) << k.name;
      f += 1.0f;
    }
    for (const IntKey& k : intKeys) EXPECT_EQ(k.field(p), k.stored) << k.name;
    EXPECT_EQ(p.artifacts, (std::set<std::string>{"FF00E0FF", "FF00E3FF"}));
    EXPECT_EQ(p.purchasedWeapon, (std::set<int>{1, 9, 13}));
    EXPECT_EQ(p.defeatedBosses, std::set<std::string>{"FF500DFF"});
    EXPECT_EQ(p.purchasedTanks, (std::set<int>{1, 3}));
    ASSERT_EQ(p.buildings.getCount(), 1);
    EXPECT_EQ(p.buildings.get()[0].calcCellGlobalX(), 578);
    EXPECT_EQ(p.buildings.get()[0].calcCellGlobalY(), 612);
    EXPECT_EQ(p.buildings.get()[0].type, "8A9951FF");
    EXPECT_EQ(p.sosCombatEnemyAddedType, "FF0002FF");
    EXPECT_TRUE(p.firstStartLogged);
    // player_x and player_y are the first two rows of the table, hence 1.25 and 2.25.
    EXPECT_EQ(p.loadX(), 1.25f);
    EXPECT_EQ(p.loadY(), 2.25f);

    // Saved under the same names, from fields of their own.
    f = 50.5f;
    for (const FloatKey& k : floatKeys) {
      k.field(p) = f;
      f += 1.0f;
    }
    // The ints are numbered from 40 to 54. Unlike the stored column, where 5 occurs twice, these
    // are all different, so a mix-up between any two names shows. They also leave the usual
    // ranges, for example a tank type of 45, and must be written as they are.
    int n = 40;
    for (const IntKey& k : intKeys) {
      k.field(p) = n;
      ++n;
    }
    p.artifacts = {};
    p.purchasedWeapon = {2, 14};
    // Given in reverse on purpose or not, the set sorts its items, so the stored text starts with
    // FF500DFF.
    p.defeatedBosses = {"FF501DFF", "FF500DFF"};
    p.purchasedTanks = {4};
    p.sosCombatEnemyAddedType = "";
    p.firstStartLogged = false;
    p.save();
    eng::KeyValueStore::resetGlobal(dir.file(levels ? "a.sqlite" : "b.sqlite"));  // from disk
    auto& saved = eng::KeyValueStore::global();
    f = 50.5f;
    for (const FloatKey& k : floatKeys) {
      // The fallback differs from the expected value, so a name that was not written fails. The
      // decoys must still be -7: saving one edition leaves the other's keys alone.
      EXPECT_EQ(saved.getFloat(prefix + k.name, -1.0f), f) << k.name;
      EXPECT_EQ(saved.getFloat(other + k.name, 0.0f), -7.0f) << "the other edition's " << k.name;
      f += 1.0f;
    }
    n = 40;
    for (const IntKey& k : intKeys) {
      EXPECT_EQ(saved.getInt(prefix + k.name, -1), n) << k.name;
      EXPECT_EQ(saved.getInt(other + k.name, 0), -7) << "the other edition's " << k.name;
      ++n;
    }
    EXPECT_EQ(saved.getString(prefix + "artifacts", "x"), "");
    EXPECT_EQ(saved.getString(prefix + "pw"), "2,14,");
    EXPECT_EQ(saved.getString(prefix + "bosses"), "FF500DFF,FF501DFF,");
    EXPECT_EQ(saved.getString(prefix + "tanks"), "4,");
    // Not changed since the load, so this entry passed through reading and writing unaltered.
    EXPECT_EQ(saved.getString(prefix + "buildings"), "578_612_8A9951FF,");
    EXPECT_EQ(saved.getString(prefix + "sceat", "x"), "");
    EXPECT_EQ(saved.getInt(prefix + "fstlo", -1), 0);
    EXPECT_EQ(saved.getString(other + "sceat"), "decoy");
  }
}

// Loading gives the open-world default for x, and saving creates the bare key without also
// creating a prefixed one.
TEST_F(PlayerTest, OpenWorldEditionUsesNoPrefix) {
  BuildConfig::IS_LEVELS = false;
  Player p;
  p.loadIfNeeded();
  EXPECT_FLOAT_EQ(p.x, 32550.0f);
  p.save();
  EXPECT_TRUE(eng::KeyValueStore::global().hasKey("player_x"));
  EXPECT_FALSE(eng::KeyValueStore::global().hasKey("lvls_player_x"));
}

// A damaged piece costs one error and is skipped, while its neighbours are still read. "13x" is
// rejected as a whole instead of being taken for 13, and 99999999999 does not fit an int. Empty
// pieces, as in ",,,7,", are passed over without an error, and the final comma is optional.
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
  // "abc" is dropped, and the well-formed entry before it is kept.
  Player::fillArtifactsFromString(artifacts, "FF00E0FF,abc,");
  EXPECT_EQ(artifacts, std::set<std::string>{"FF00E0FF"});

  errors.clear();
  PlayerBuildingsCache buildings;
  // Either cell number unreadable skips the entry.
  Player::fillBuildingsFromString(buildings, "578_612_8A9951FF,12_3,12_ab_8A9951FF,ab_12_8A9951FF,");
  EXPECT_EQ(buildings.getCount(), 1);
  EXPECT_EQ(errors.size(), 3u);
}

// A region is 50 cells wide and a cell 62 units. Global cell 578 is 11 * 50 + 28, so region 11,
// cell 28, and its world x is 578 * 62 = 35836. Going back from that world position has to give
// 578 again.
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

  // Cell 0 of region 0 and the last cell of a region are cells like any other.
  PlayerBuildingsCache loaded;
  // 49 is the last cell of region 0 and 50 the first of region 1, so the second entry tests both
  // sides of the border. Writing the list out again must reproduce the text.
  Player::fillBuildingsFromString(loaded, "0_0_8A9951FF,49_50_8A9952FF,");
  ASSERT_EQ(loaded.getCount(), 2);
  EXPECT_EQ(loaded.get()[0].regionX, 0);
  EXPECT_EQ(loaded.get()[0].cellX, 0);
  EXPECT_EQ(loaded.get()[0].cellY, 0);
  EXPECT_EQ(loaded.get()[1].regionX, 0);
  EXPECT_EQ(loaded.get()[1].cellX, 49);
  EXPECT_EQ(loaded.get()[1].regionY, 1);
  EXPECT_EQ(loaded.get()[1].cellY, 0);
  EXPECT_EQ(Player::getStringFromBuildings(loaded), "0_0_8A9951FF,49_50_8A9952FF,");

  PlayerBuildingsCache cache;
  cache.add(b);
  // The cell is already taken, so the new building is refused with an error and the first one
  // stays: the HP count remains 1 and the damage count 0.
  cache.add(PlayerBuilding::fromCellGlobalXY(578, 612, PlayerBuilding::PLAYER_BUILDING_4));
  EXPECT_EQ(cache.getCount(), 1);
  EXPECT_EQ(cache.getHpCount(), 1);
  EXPECT_EQ(cache.getDamageCount(), 0);
  EXPECT_EQ(errors, std::vector<std::string>{"Duplicated building: 578 / 612, 8A9954FF"});

  // Cells sharing a column or a row are different cells.
  errors.clear();
  PlayerBuildingsCache line;
  // Twenty cells in column 578 and twenty in row 578, including mirrored pairs such as (578, 600)
  // and (600, 578). Comparing a single coordinate, or ignoring their order, would report false
  // duplicates and leave fewer than 40.
  for (int i = 0; i < 20; ++i) {
    line.add(PlayerBuilding::fromCellGlobalXY(578, 600 + i, PlayerBuilding::PLAYER_BUILDING_1));
    line.add(PlayerBuilding::fromCellGlobalXY(600 + i, 578, PlayerBuilding::PLAYER_BUILDING_2));
  }
  EXPECT_EQ(line.getCount(), 40);
  EXPECT_TRUE(errors.empty());
}

}  // namespace
