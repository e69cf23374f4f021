// A stored record with every key at the extremes of its type: the hub, the level chooser,
// a stage of the level it offers and a pause all run on it without an overflow (the
// sanitizer build stops at the first), and what they show is the healed record.
#include <cmath>
#include <limits>
#include <string>

#include "game/core/GameData.h"
#include "game/levels/LvlsEntranceController.h"
#include "scenarios/SceneRun.h"

namespace {

// One row of the test: i is stored under every integer key, f under every float key and list under
// every list key, while the last three fields are what the player must hold after loading. For
// each row the test resets the game, stores the record, loads the hub, starts a stage from the
// level chooser, pauses it and unloads it.
struct Extremes {
  const char* name;
  int i;
  float f;
  const char* list;
  int finished, lvl, resources;  // as healed
};

// Keys are listed without the "lvls_" prefix, which store() puts in front. A key missing from
// these tables is not put to the test.
constexpr const char* kIntKeys[] = {"player_top_weapon",
                                    "player_slot_1",
                                    "player_slot_2",
                                    "hp_lvl",
                                    "sh_lvl",
                                    "tank_type",
                                    "resources",
                                    "technology",
                                    "cqt",
                                    "lq1",
                                    "lq2",
                                    "c_q",
                                    "lvl",
                                    "mfinl",
                                    "priv",
                                    "fstlo"};
constexpr const char* kFloatKeys[] = {"player_x",
                                      "player_y",
                                      "player_x_levels_menu",
                                      "player_y_levels_menu",
                                      "player_x_origin",
                                      "player_y_origin",
                                      "player_angle",
                                      "hp",
                                      "shield",
                                      "hp_max",
                                      "shield_max",
                                      "cqx",
                                      "cqy",
                                      "exp"};
constexpr const char* kListKeys[] = {"artifacts", "pw", "bosses", "tanks", "buildings", "sceat"};

class ExtremeRecord : public SceneRun {
 protected:
  // Overwrites every listed key, so nothing the previous row's game saved under them is left. It
  // must run before the scene loads, since the player reads the record then.
  static void store(const Extremes& e) {
    eng::KeyValueStore& s = eng::KeyValueStore::global();
    for (const char* k : kIntKeys) s.setInt(std::string("lvls_") + k, e.i);
    for (const char* k : kFloatKeys) s.setFloat(std::string("lvls_") + k, e.f);
    for (const char* k : kListKeys) s.setString(std::string("lvls_") + k, e.list);
    ASSERT_TRUE(s.save());
  }
};

TEST_F(ExtremeRecord, TheHubAChooserAStageAndAPauseRunOnIt) {
  // The lowest float is written as minus max() because min() is the smallest positive normal
  // value. The highest row expects 2147483647 finished levels to come back as 999 and the same
  // number of resources as 1000000000. The last two lists hold bare separators, and a number too
  // long for 64 bits beside one in exponent form.
  const Extremes cases[] = {
      {"highest", std::numeric_limits<int>::max(), std::numeric_limits<float>::max(),
       "2147483647_2147483647_8A9951FF,2147483647,FFFFFFFF,", 999, 999, 1000000000},
      {"lowest", std::numeric_limits<int>::min(), -std::numeric_limits<float>::max(),
       "-2147483648_-2147483648_8A9951FF,-2147483648,", 0, 1, 0},
      {"not a number", -1, std::numeric_limits<float>::quiet_NaN(), ",,,_,__,", 0, 1, 0},
      {"infinite", 0, std::numeric_limits<float>::infinity(), "99999999999999999999,1e9,", 0, 1, 0},
  };
  for (const Extremes& e : cases) {
    SCOPED_TRACE(e.name);
    // The game state is a singleton, so without a reset the player loaded for the previous row
    // would still be in place.
    Instance::resetForTests();
    store(e);
    eng::SceneManager::loadScene("Levels_MenuScene");
    frames(60);
    Player& p = Instance::GET().player;
    ASSERT_EQ(Instance::GET().gameData.getCurrentScene(), "Levels_MenuScene");
    EXPECT_EQ(p.maxFinishedLvl, e.finished);
    EXPECT_EQ(p.lvl, e.lvl);
    EXPECT_EQ(p.resources, e.resources);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.hp) && std::isfinite(p.exp));

    LvlsEntranceController* chooser = LvlsEntranceController::show();
    ASSERT_NE(chooser, nullptr);
    frames(1);
    chooser->onRightClick();
    // One step to the right may not go past the level after the last finished one: 1000 for the
    // highest row, 1 for the others.
    EXPECT_EQ(chooser->lvlNum, e.finished + 1);
    chooser->onMissionClick();
    frames(120);
    ASSERT_EQ(Instance::GET().gameData.getCurrentScene(), "Levels_GameScene");
    Instance::GET().gameData.onLevelsGameScenePause();
    frames(10);
    // Takes the stage down before the next row resets the state it runs on.
    eng::SceneManager::unloadActive();
  }
}

}  // namespace
