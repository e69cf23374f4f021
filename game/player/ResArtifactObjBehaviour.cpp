/*
 * Lets the player collect an artifact once: picking it up adds its type to the owned set and saves
 * at once, and an artifact whose type is already owned removes itself on start.
 */
#include "game/player/ResArtifactObjBehaviour.h"

#include "game/objects/BaseObj.h"
#include "game/combat/HitControllerFx.h"
#include "game/core/Instance.h"
#include "game/presentation/Sounds.h"
#include "game/services/VellAnalytics.h"
#include "game/ui/texts/Texts.h"

void ResArtifactObjBehaviour::onStarted() {
  if (baseObj && Instance::GET().player.artifacts.contains(baseObj->type)) baseObj->destroy();
}

void ResArtifactObjBehaviour::onPickUp(BaseObj& another) {
  if (!another.isPlayer) return;
  Player& p = Instance::GET().player;
  // Uses the number owned before this one is inserted, so the first artifact asks for event 0.
  if (auto event = VellAnalytics::artifactEvent(static_cast<int>(p.artifacts.size()))) VellAnalytics::log(*event);
  TakeSound::createIfNeeded(another.x, another.y);
  p.artifacts.insert(baseObj->type);
  p.save();
  HitControllerFx::get().bubble2(baseObj->x, baseObj->y, bubbleColor, Texts::artifact, bubbleScale);
  baseObj->destroy();
}
