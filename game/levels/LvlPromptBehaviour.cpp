/*
 * Turns a near/far answer into adding or removing this object's prompt, keyed by both promptId and
 * xy, in the shared set that takeShared() fetches.
 */
#include "game/levels/LvlPromptBehaviour.h"

#include <cmath>

#include "game/core/Instance.h"

LvlPromptBehaviour::LvlPromptBehaviour(int promptId) : promptId(promptId) {}

void LvlPromptBehaviour::takeShared() {
  Instance& instance = Instance::GET();
  player = &instance.player;
  communications = &instance.activeCommunications;
}

void LvlPromptBehaviour::offerPrompt(bool playerNear) {
  // Before takeShared() there is no set to change.
  if (!communications) return;
  if (playerNear)
    communications->addPossible(promptId, xy);
  else
    communications->removePossible(promptId, xy);
}

// Dereferences player unchecked, so takeShared() must have run.
float LvlPromptBehaviour::distanceToPlayer() const { return std::hypot(player->x - xy.x, player->y - xy.y); }

void LvlPromptBehaviour::onDestroy() {
  if (communications) communications->removePossible(promptId, xy);
  BaseBehaviour::onDestroy();
}
