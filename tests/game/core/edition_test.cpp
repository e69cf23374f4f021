// The two editions side by side: every rule the edition switch changes, read through the
// rule's own entry point, with the values each edition must give.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/KeyValueStore.h"
#include "game/areas/TimeSlow.h"
#include "game/core/BuildConfig.h"
#include "game/core/Instance.h"
#include "game/objects/BaseObj.h"
#include "game/objects/LifeController.h"
#include "game/player/PlayerVehicle.h"
#include "game/weapons/WeaponRange.h"
#include "game/world/ObjFactory.h"
#include "support/TempDir.h"

namespace {

// One row of expected values per edition. The rows at the end are filled by position, so a new or
// moved field must be matched there.
struct EditionRow {
  bool levels;
  const char* prefix;
  float startX, startY;
  float tank02Hp;     // TANK_02's catalogue HP is 50
  float mediumRange;  // 3.7 cells, one more in the levels
  float buildingsMult;
  float maxHpWithModule18;  // a new profile's 100, plus 40 in the levels
  float hpAfterASecondAt5PerSecond;
  float slowLifeTime, slowMult, fastMult;
  bool deadComesBack;
};

// Runs each test once per row with the edition switch set from it, and with its own settings store
// in a temporary folder, so no profile carries over between editions.
class EditionTest : public ::testing::TestWithParam<EditionRow> {
 protected:
  void SetUp() override {
    BuildConfig::IS_LEVELS = GetParam().levels;
    eng::KeyValueStore::resetGlobal(dir.file("prefs.sqlite"));
    Instance::resetForTests();
  }
  void TearDown() override {
    // The instance goes first, while its store still exists, then the store, and last the switch.
    Instance::resetForTests();
    eng::KeyValueStore::resetGlobal();
    BuildConfig::reset();
  }
  TempDir dir;
};

TEST_P(EditionTest, EveryRuleOfTheSwitch) {
  const EditionRow& row = GetParam();
  Player& p = Instance::GET().player;
  EXPECT_EQ(Player::getSavePrefix(), row.prefix);

  // The store is empty, so this makes a new profile: position and return point both take the
  // edition's start.
  p.loadIfNeeded();
  EXPECT_FLOAT_EQ(p.x, row.startX);
  EXPECT_FLOAT_EQ(p.y, row.startY);
  EXPECT_FLOAT_EQ(p.xOrigin, row.startX);
  EXPECT_FLOAT_EQ(p.yOrigin, row.startY);
  p.resources = 7;
  p.save();
  const std::string stored = std::string(row.prefix) + "resources";
  EXPECT_EQ(eng::KeyValueStore::global().getInt(stored), 7) << stored;
  // The other edition's key must stay unset, or the two profiles would overwrite each other.
  EXPECT_FALSE(eng::KeyValueStore::global().hasKey(row.levels ? "resources" : "lvls_resources"));

  EXPECT_FLOAT_EQ(ObjFactory::create(ObjFactory::TANK_02, 0, 0)->hpMax, row.tank02Hp);
  EXPECT_FLOAT_EQ(WeaponRange::MEDIUM(), row.mediumRange);
  EXPECT_FLOAT_EQ(PlayerVehicle::getBuildingsMult(), row.buildingsMult);
  p.config.slot1 = 18;
  EXPECT_FLOAT_EQ(PlayerVehicle::calcMaxHp(p), row.maxHpWithModule18);

  EXPECT_FLOAT_EQ(TimeSlow::lifeTimeUnscaled(), row.slowLifeTime);
  EXPECT_FLOAT_EQ(TimeSlow::slowMult(), row.slowMult);
  EXPECT_FLOAT_EQ(TimeSlow::fastMult(), row.fastMult);

  // The player's record comes back after its 2 s, and regenerates HP.
  const auto keep = ObjFactory::create(ObjFactory::PLAYER, 100, 100);
  BaseObj& record = *keep;
  record.isPlayer = true;
  record.isDeath = true;
  record.lastDeathTime = 1'000'000;
  // One millisecond past the 2 s wait, with no elapsed time so that no HP is regenerated. In the
  // levels the record stays dead.
  LifeController::cycleRecord(record, 1'000'000 + 2001, 0.0f);
  EXPECT_EQ(!record.isDeath, row.deadComesBack);
  // Brought back by hand, because in the levels it is still dead here and the HP check needs a
  // living record.
  record.isDeath = false;
  record.hpMax = 100;
  record.hp = 50;
  record.hpRegen = 5;
  // One second at 5 HP a second takes 50 to 55 in the open world; in the levels HP stays at 50.
  LifeController::cycleRecord(record, 0, 1.0f);
  EXPECT_FLOAT_EQ(record.hp, row.hpAfterASecondAt5PerSecond);
}

// The suffix function names the runs Levels and Open, so a failure tells its edition.
INSTANTIATE_TEST_SUITE_P(
    BothEditions, EditionTest,
    ::testing::Values(EditionRow{true, "lvls_", 10850, 10850, 60, 4.7f * 62, 3, 140, 50, 3.0f, 0.4f, 1.2f, false},
                      EditionRow{false, "", 32550, 31248, 50, 3.7f * 62, 1, 100, 55, 2.5f, 0.3f, 1.4f, true}),
    [](const auto& info) { return std::string(info.param.levels ? "Levels" : "Open"); });

}  // namespace
