/*
 * Registers a callback that copies the player's state and the chunk count from the shared Instance
 * into the engine's run summary.
 */
#include "game/core/RunSummaryHook.h"

#include "engine/platform/RunSummary.h"
#include "game/core/Instance.h"

void installRunSummaryHook() {
  eng::RunSummary::setHook([](eng::RunSummary& summary) {
    Instance& in = Instance::GET();
    const Player& p = in.player;
    // Before the player is loaded the summary keeps the values it came with.
    if (!p.isLoaded) return;
    summary.player = eng::RunSummary::Player{p.x, p.y, p.angle, p.hp, p.hpMax, p.shield, p.shieldMax};
    summary.resources = p.resources;
    summary.technology = p.technology;
    summary.level = p.lvl;
    summary.exp = p.exp;
    // The enemy count is filled in only for a levels game scene.
    if (in.gameData.isLvlsGameScene()) summary.enemiesRemaining = p.enemiesOnLlvRemains;
    summary.activeChunks = in.gameData.nearestChunksCount;
  });
}
