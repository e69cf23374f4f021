// The player's tank in a level shoots an enemy placed four cells ahead with the gun it
// starts with: the enemy dies by the game's own damage, the player gains experience,
// and the stage's remaining-enemy count drops.
#include "game/objects/BaseObj.h"
#include "game/world/Cell.h"
#include "game/world/ObjFactory.h"
#include "scenarios/SceneRun.h"

namespace {

class CombatScenario : public SceneRun {};

TEST_F(CombatScenario, DefaultGunKillsATargetFourCellsAway) {
  eng::SceneManager::loadScene("Levels_GameScene");
  frames(5);
  Instance& in = Instance::GET();
  ASSERT_EQ(in.gameData.getCurrentScene(), "Levels_GameScene");
  Player& player = in.player;
  const int enemiesBefore = player.enemiesOnLlvRemains;
  ASSERT_GT(enemiesBefore, 0);
  EXPECT_EQ(player.config.topWeapon, 1);

  auto target = ObjFactory::create(ObjFactory::TANK_02_3, player.x, player.y + 4.0f * Cell::POINTS_IN_CELL);
  target->updateBaseChunk(true);
  ASSERT_GT(target->hp, 0.0f);

  const bool killed = framesUntil(60 * 30, [&] { return target->isDeath; });
  EXPECT_TRUE(killed) << "target HP left: " << target->hp << ", shield " << target->shield;
  EXPECT_TRUE(player.exp > 0.0f || player.lvl > 1) << "no experience for the kill";
  EXPECT_EQ(player.enemiesOnLlvRemains, enemiesBefore - 1);
}

}  // namespace
