// What the player earns is stored the moment it is earned: a child process does one
// purchase, upgrade, refit, building, exchange, level-up or pickup through the real
// dialog or rule and is killed right after it; the stored record must hold it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>

#include "engine/physics/PhysicsComponents.h"
#include "game/combat/HitController.h"
#include "game/objects/BaseObj.h"
#include "game/player/ResArtifactObjBehaviour.h"
#include "game/ui/config/config_fixture.h"
#include "game/ui/trade/BuildDialogController.h"
#include "game/ui/trade/MarketDialogController.h"
#include "game/weapons/WeaponId.h"
#include "game/world/ObjFactory.h"
#include "game/world/Region.h"

namespace {

using Screen = ConfigDialogClicksListener;

// Each case needs the same starting state, and fork provides it: the child works on a copy of this
// process's memory, so what it earns never reaches the parent's player. Expected balances
// therefore count from the 1000 set in SetUp, whatever the case before did.
class EarnedProgressKillTest : public ConfigFixture {
 protected:
  void SetUp() override {
    ConfigFixture::SetUp();
    eng::registerPhysicsComponents();
    Player& p = player();
    p.isLoaded = true;
    p.resources = 1000;
    p.technology = 1000;
  }

  // Runs `earn` in a child that is killed as soon as it returns, then reads the stored
  // record back in this process.
  eng::KeyValueStore& killedRightAfter(const std::function<void()>& earn) {
    const std::string prefs = dir.file("prefs.sqlite");
    eng::KeyValueStore::resetGlobal(prefs);
    const pid_t child = fork();
    EXPECT_NE(child, -1);
    if (child == 0) {
      earn();
      // SIGKILL cannot be caught, so no destructor, exit handler or later flush runs in the child;
      // only what earn had already written can be found afterwards.
      raise(SIGKILL);
    }
    int status = 0;
    // Waits for the child's end so that the record is not read while it may still be written.
    EXPECT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child did not get to the kill";
    // Opens the store anew so the values come from the file the child wrote. The returned
    // reference is to the global store, which the next call resets, so read it before calling
    // again.
    eng::KeyValueStore::resetGlobal(prefs);
    return eng::KeyValueStore::global();
  }

  template <class Chooser>
  void pick(int id) {
    Chooser* chooser = only<Chooser>();
    ASSERT_NE(chooser, nullptr);
    chooser->panelObj(id)->template getComponent<eng::ui::Button>()->click();
  }
  // The open buy dialog's button, pressed with nothing after it.
  template <class Dialog = BuyDialogController>
  void buy() {
    frame();
    Dialog* dialog = only<Dialog>();
    ASSERT_NE(dialog, nullptr);
    dialog->onBuyBtnClick();
  }
};

TEST_F(EarnedProgressKillTest, PurchasesUpgradesAndRefitsAreStoredAtOnce) {
  struct Case {
    const char* what;
    std::function<void()> earn;
    const char* key;
    int stored;
    const char* otherKey;
    int otherStored;
  };
  // Numbers follow from 1000 of each: the top gun costs 50 and leaves 950, the hull costs 100 and
  // leaves 900, and the exchange turns 10 resources into 4 technology. Refitting an owned weapon
  // is free, so that case ends with pick and still expects 1000.
  const Case cases[] = {
      {"top weapon bought and fitted",
       [this] {
         openScreen()->onTowerSlotClick();
         frame();
         pick<ConfigTopClicksListener>(WeaponId::TOP_GUN_150);
         buy();
       },
       "lvls_player_top_weapon", 4, "lvls_resources", 950},
      {"owned top weapon refitted",
       [this] {
         player().purchasedWeapon.insert(WeaponId::TOP_LASER);
         openScreen()->onTowerSlotClick();
         frame();
         pick<ConfigTopClicksListener>(WeaponId::TOP_LASER);
       },
       "lvls_player_top_weapon", 5, "lvls_resources", 1000},
      {"module bought into slot 2",
       [this] {
         openScreen()->onSlot2Click();
         frame();
         pick<ConfigSlotsClicksListener>(WeaponId::GUN_20);
         buy();
       },
       "lvls_player_slot_2", 9, "lvls_player_slot_1", -1},
      {"hull bought",
       [this] {
         openScreen()->onTankTypeClick();
         frame();
         pick<ConfigTankTypeClicksListener>(3);
         buy<BuyDialogController2>();
       },
       "lvls_tank_type", 3, "lvls_resources", 900},
      {"durability upgraded",
       [this] {
         openScreen()->onHpClick();
         buy();
       },
       "lvls_hp_lvl", 2, "lvls_sh_lvl", 1},
      {"shield upgraded",
       [this] {
         openScreen()->onShieldClick();
         buy();
       },
       "lvls_sh_lvl", 2, "lvls_hp_lvl", 1},
      {"resources exchanged for technology",
       [this] {
         MarketDialogController* market = MarketDialogController::show();
         frame();
         market->onResToTech();
       },
       "lvls_resources", 990, "lvls_technology", 1004},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The store file is shared by the cases, so a save has to write the whole record: the
    // durability case leaves lvls_hp_lvl at 2, and the shield case right after it expects 1 again.
    eng::KeyValueStore& stored = killedRightAfter(c.earn);
    // A missing key reads as -100, which no case expects; -1 would not do, since it is the stored
    // value of an empty slot.
    EXPECT_EQ(stored.getInt(c.key, -100), c.stored);
    EXPECT_EQ(stored.getInt(c.otherKey, -100), c.otherStored);
  }
}

TEST_F(EarnedProgressKillTest, ABuildingIsStoredAtOnce) {
  constexpr int kRegion = 3;
  auto region = std::make_shared<Region>(kRegion, kRegion);
  for (auto& row : region->chunks)
    for (Chunk& chunk : row) chunk.isActive = true;
  Instance::GET().gameData.regions.add(region);
  const float x = kRegion * Region::POINTS_IN_REGION + 10 * Cell::POINTS_IN_CELL;
  const float y = kRegion * Region::POINTS_IN_REGION + 12 * Cell::POINTS_IN_CELL;
  ObjFactory::create(ObjFactory::BUILD_POINT, x, y)->updateBaseChunk();

  eng::KeyValueStore& stored = killedRightAfter([&] {
    BuildDialogController* dialog = BuildDialogController::show(x, y);
    frame();
    dialog->onClickLab();
    buy();
  });
  // Cell 160, 162 of the world: region 3 times 50 plus the cell in the region.
  const std::string buildings = stored.getString("lvls_buildings");
  // rfind from position 0 matches a prefix only; what follows the two cell numbers is left open.
  EXPECT_EQ(buildings.rfind("160_162_", 0), 0u) << buildings;
  EXPECT_LT(stored.getInt("lvls_technology"), 1000);
}

TEST_F(EarnedProgressKillTest, ALevelUpABossAndAnArtifactAreStoredAtOnce) {
  Player& p = player();
  p.lvl = 1;
  // Level 1 holds 3 experience at most, so from 2 a single kill is enough to reach level 2.
  p.exp = 2.0f;
  eng::KeyValueStore& afterKill = killedRightAfter([&] {
    auto tank = ObjFactory::create(ObjFactory::TANK_02, 5000.0f, 5000.0f);
    HitController::hit(1e6f, *tank, DamageOwner::PLAYER);
  });
  EXPECT_EQ(afterKill.getInt("lvls_lvl"), 2);

  eng::KeyValueStore& afterBoss = killedRightAfter([&] {
    auto boss = ObjFactory::create(ObjFactory::BOSS_01, 5000.0f, 5000.0f);
    // This child starts again from the parent's memory, without the tank kill, and the damage is
    // set high so that one hit destroys the boss.
    HitController::hit(1e9f, *boss, DamageOwner::PLAYER);
  });
  EXPECT_EQ(afterBoss.getString("lvls_bosses"), std::string(ObjFactory::BOSS_01) + ",");

  eng::KeyValueStore& afterPickup = killedRightAfter([&] {
    auto artifact = ObjFactory::create(ObjFactory::ARTIFACT_01, 5000.0f, 5000.0f);
    eng::GameObject* go = artifact->getOrCreate();
    ASSERT_NE(go, nullptr);
    auto* behaviour = go->getComponent<ResArtifactObjBehaviour>();
    ASSERT_NE(behaviour, nullptr);
    auto vehicle = ObjFactory::create(ObjFactory::PLAYER, 5000.0f, 5000.0f);
    vehicle->isPlayer = true;
    // Calls the pickup directly, with no physics step, on the behaviour of the object that
    // getOrCreate returned.
    behaviour->onPickUp(*vehicle);
  });
  EXPECT_EQ(afterPickup.getString("lvls_artifacts"), std::string(ObjFactory::ARTIFACT_01) + ",");
}

}  // namespace
