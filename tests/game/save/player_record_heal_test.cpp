// A stored record that is not one this game wrote heals on reading: a value of the wrong
// type reads as the key's default, an id out of range as its default, an amount or a level
// out of range is clamped; each is logged once by its stored name, and the next save
// writes the healed value back.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/platform/KeyValueStore.h"
#include "engine/platform/log_capture.h"
#include "game/core/BuildConfig.h"
#include "game/player/Player.h"
#include "support/TempDir.h"

namespace {

// Declared types of the store's rows, as its file holds them.
constexpr int kInt = 0;
constexpr int kFloat = 1;
constexpr int kText = 2;

// Each test writes a raw store file, loads it into a new Player and compares the fields or the
// next save with what was put in. The global store has to point at the file before loadIfNeeded,
// which writeRows sees to last.
class PlayerRecordHealTest : public ::testing::Test {
 protected:
  void SetUp() override { BuildConfig::reset(); }
  void TearDown() override {
    eng::KeyValueStore::resetGlobal();
    BuildConfig::reset();
  }

  // Writes rows straight into a new store file, the way another program (or a damaged
  // disk) could: `value` is an SQL literal.
  void writeRows(const std::vector<std::tuple<std::string, int, std::string>>& rows) {
    // The global store is reset before its file is removed and again after the new one is closed,
    // so it does not work on a file that is replaced under it.
    eng::KeyValueStore::resetGlobal();
    std::remove(prefs().c_str());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(prefs().c_str(), &db), SQLITE_OK);
    // The value column has no declared type, so SQLite keeps each literal as given. A row can thus
    // say INT and hold the text 'lots', or say INT and hold 2.5.
    std::string sql = "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);";
    for (const auto& [key, type, value] : rows)
      sql += "INSERT INTO kv VALUES ('" + key + "', " + std::to_string(type) + ", " + value + ");";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
    eng::KeyValueStore::resetGlobal(prefs());
  }
  std::string prefs() const { return dir.file("prefs.sqlite"); }

  TempDir dir;
};

// When healed is false the value is taken as stored and nothing is logged; when true there is one
// log line, and read is the default or the bound.
struct Case {
  const char* name;  // without the prefix
  int type;
  const char* value;
  std::function<std::string(const Player&)> field;
  std::string read;
  bool healed;
};

std::string str(int v) { return std::to_string(v); }
// Six decimals, as std::to_string gives: 100.0f becomes 100.000000. Expected values go through the
// same function, so both sides have the same form.
std::string str(float v) { return std::to_string(v); }

TEST_F(PlayerRecordHealTest, EachValueOfTheWrongTypeOrOutOfRangeReadsAsItsDefaultOrItsBound) {
  auto resources = [](const Player& p) { return str(p.resources); };
  auto finished = [](const Player& p) { return str(p.maxFinishedLvl); };
  auto tank = [](const Player& p) { return str(p.config.tankType); };
  auto top = [](const Player& p) { return str(p.config.topWeapon); };
  auto slot1 = [](const Player& p) { return str(p.config.slot1); };
  auto lvl = [](const Player& p) { return str(p.lvl); };
  auto hpLvl = [](const Player& p) { return str(p.config.hpLvl); };
  // Hit points use both rules: 1000001 is cut to 1000000, but minus infinity, written -1e999,
  // gives the default 100 and not a lower bound.
  auto hp = [](const Player& p) { return str(p.hp); };
  auto shield = [](const Player& p) { return str(p.shield); };
  auto priv = [](const Player& p) { return str(p.confirmedPrivacyPolicyVersion); };
  // The upper bound belongs to the level: with no stored level the player is at 1, where 1e30 is
  // cut to 3.
  auto exp = [](const Player& p) { return str(p.exp); };
  // A position is not clamped: 93000 is still inside, while 93001, -1, infinity (1e999) and NULL
  // give the default 10850.
  auto x = [](const Player& p) { return str(p.x); };
  auto quest = [](const Player& p) { return str(p.currentQuest.type); };
  auto logged = [](const Player& p) { return std::string(p.firstStartLogged ? "yes" : "no"); };
  auto weapons = [](const Player& p) { return Player::getStringFromPurchasedWeapon(p.purchasedWeapon); };
  auto artifacts = [](const Player& p) { return Player::getStringFromArtifacts(p.artifacts); };

  // A wrong type gives the default even where the number could be converted: 95.0 in resources
  // reads as 0, not 95. An id outside its set gives the default too, and slot ids have a gap, so
  // -1, 9 and 19 stay while 8 and 20 become -1. An amount or level goes to the nearer bound:
  // 2147483647 in lvls_mfinl reads as 999 and -1 as 0.
  const Case cases[] = {
      // Wrong types.
      {"resources", kInt, "'lots'", resources, "0", true},
      {"resources", kText, "'95'", resources, "0", true},
      {"resources", kFloat, "95.0", resources, "0", true},
      {"mfinl", kFloat, "2.5", finished, "0", true},
      {"mfinl", kInt, "2.5", finished, "0", true},
      {"tank_type", kInt, "'heavy'", tank, "1", true},
      {"tank_type", kText, "'3'", tank, "1", true},
      {"hp", kInt, "55", hp, str(100.0f), true},
      {"pw", kFloat, "1.5", weapons, "1,", true},
      {"artifacts", kInt, "7", artifacts, "", true},
      // Ids: in range as stored, out of range the default.
      {"tank_type", kInt, "4", tank, "4", false},
      {"tank_type", kInt, "5", tank, "1", true},
      {"tank_type", kInt, "0", tank, "1", true},
      {"tank_type", kInt, "-1", tank, "1", true},
      {"tank_type", kInt, "9999", tank, "1", true},
      {"player_top_weapon", kInt, "8", top, "8", false},
      {"player_top_weapon", kInt, "9", top, "1", true},
      {"player_top_weapon", kInt, "0", top, "1", true},
      {"player_top_weapon", kInt, "9999", top, "1", true},
      {"player_slot_1", kInt, "-1", slot1, "-1", false},
      {"player_slot_1", kInt, "9", slot1, "9", false},
      {"player_slot_1", kInt, "19", slot1, "19", false},
      {"player_slot_1", kInt, "20", slot1, "-1", true},
      {"player_slot_1", kInt, "8", slot1, "-1", true},
      {"player_slot_1", kInt, "-2", slot1, "-1", true},
      {"cqt", kInt, "5", quest, "5", false},
      {"cqt", kInt, "6", quest, "0", true},
      {"fstlo", kInt, "0", logged, "no", false},
      {"fstlo", kInt, "1", logged, "yes", false},
      {"fstlo", kInt, "2", logged, "no", true},
      // Levels and amounts: clamped.
      {"mfinl", kInt, "999", finished, "999", false},
      {"mfinl", kInt, "1000", finished, "999", true},
      {"mfinl", kInt, "2147483647", finished, "999", true},
      {"mfinl", kInt, "-1", finished, "0", true},
      {"lvl", kInt, "999", lvl, "999", false},
      {"lvl", kInt, "1000", lvl, "999", true},
      {"lvl", kInt, "0", lvl, "1", true},
      {"lvl", kInt, "-2147483648", lvl, "1", true},
      {"hp_lvl", kInt, "0", hpLvl, "1", true},
      {"hp_lvl", kInt, "1000", hpLvl, "999", true},
      {"resources", kInt, "0", resources, "0", false},
      {"priv", kInt, "0", priv, "0", false},
      {"priv", kInt, "1", priv, "1", false},
      {"priv", kInt, "-1", priv, "0", true},
      {"shield", kFloat, "0.0", shield, str(0.0f), false},
      {"shield", kFloat, "0.25", shield, str(0.25f), false},
      {"shield", kFloat, "-0.5", shield, str(0.0f), true},
      {"resources", kInt, "-5", resources, "0", true},
      {"resources", kInt, "1000000000", resources, "1000000000", false},
      {"resources", kInt, "2147483647", resources, "1000000000", true},
      // Floats: not finite or off the world is the default; experience at most one level's worth.
      {"player_x", kFloat, "93000.0", x, str(93000.0f), false},
      {"player_x", kFloat, "93001.0", x, str(10850.0f), true},
      {"player_x", kFloat, "-1.0", x, str(10850.0f), true},
      {"player_x", kFloat, "1e999", x, str(10850.0f), true},
      {"player_x", kFloat, "NULL", x, str(10850.0f), true},
      {"hp", kFloat, "-1e999", hp, str(100.0f), true},
      // HP and shields up to a million; beyond, the bound.
      {"hp", kFloat, "250000.0", hp, str(250000.0f), false},
      {"hp", kFloat, "1000000.0", hp, str(1000000.0f), false},
      {"hp", kFloat, "1000001.0", hp, str(1000000.0f), true},
      {"exp", kFloat, "2.5", exp, str(2.5f), false},
      {"exp", kFloat, "1e30", exp, str(3.0f), true},
      {"exp", kFloat, "-1.0", exp, str(0.0f), true},
  };
  for (const Case& c : cases) {
    const std::string key = std::string("lvls_") + c.name;
    SCOPED_TRACE(key + " = " + c.value);
    // The row under test is the only one in the file. Other keys are missing, and as cases that
    // need no healing expect no log line, a missing key must be silent.
    writeRows({{key, c.type, c.value}});
    test::LogCapture logs;
    Player p;
    p.loadIfNeeded();
    EXPECT_EQ(c.field(p), c.read);
    const std::vector<std::string> lines = logs.lines();
    if (c.healed) {
      ASSERT_EQ(lines.size(), 1u);
      // The quotes belong to the match: without them a line about lvls_hp_lvl would pass for
      // lvls_hp.
      EXPECT_NE(lines[0].find("\"" + key + "\""), std::string::npos) << lines[0];
    } else {
      // The message is built only when the check fails, so front is not called on an empty list.
      EXPECT_TRUE(lines.empty()) << lines.front();
    }
  }
}

TEST_F(PlayerRecordHealTest, TheNextSaveWritesTheHealedValuesWithTheirOwnTypes) {
  writeRows({{"lvls_resources", kText, "'95'"},
             {"lvls_tank_type", kInt, "9999"},
             {"lvls_mfinl", kInt, "2147483647"},
             {"lvls_technology", kInt, "18"}});
  Player p;
  p.loadIfNeeded();
  p.save();
  eng::KeyValueStore::resetGlobal(prefs());
  eng::KeyValueStore& stored = eng::KeyValueStore::global();
  EXPECT_EQ(stored.kindOf("lvls_resources"), eng::KeyValueStore::Kind::INT);
  // The fallback -1 tells a missing key from a healed 0.
  EXPECT_EQ(stored.getInt("lvls_resources", -1), 0);
  EXPECT_EQ(stored.getInt("lvls_tank_type", -1), 1);
  EXPECT_EQ(stored.getInt("lvls_mfinl", -1), 999);
  EXPECT_EQ(stored.getInt("lvls_technology", -1), 18);
}

TEST_F(PlayerRecordHealTest, ListEntriesOutsideTheirRangesAreSkipped) {
  // Each list has two bad entries: weapons 9999 and 0, hulls 0 and 5, and buildings with cell -1
  // and cell 1500. Cells run from 0 to 1499, which is 30 regions of 50 cells.
  writeRows(
      {{"lvls_pw", kText, "'1,9999,13,0,'"},
       {"lvls_tanks", kText, "'1,0,4,5,'"},
       {"lvls_buildings", kText, "'578_612_8A9951FF,-1_3_8A9951FF,1500_0_8A9951FF,1499_1499_8A9951FF,0_0_8A9951FF,'"}});
  test::LogCapture logs;
  Player p;
  p.loadIfNeeded();
  EXPECT_EQ(Player::getStringFromPurchasedWeapon(p.purchasedWeapon), "1,13,");
  EXPECT_EQ(Player::getStringFromTanks(p.purchasedTanks), "1,4,");
  EXPECT_EQ(Player::getStringFromBuildings(p.buildings), "578_612_8A9951FF,1499_1499_8A9951FF,0_0_8A9951FF,");
  // One line for each dropped entry: 2 + 2 + 2 = 6. The comma that ends a list does not count as
  // an empty entry.
  EXPECT_EQ(logs.lines().size(), 6u);
}

}  // namespace
