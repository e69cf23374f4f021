/*
 * Credits the resource and technology pickups. Both classes pass references to their own pair of
 * player counters into one shared helper, which picks the level counter or the running total
 * according to the current scene.
 */
#include "game/player/ResourcesObjBehaviour.h"

#include <string>

#include "game/objects/BaseObj.h"
#include "game/combat/HitControllerFx.h"
#include "game/core/Instance.h"
#include "game/presentation/Sounds.h"

namespace {

// One or two.
int pickupAmount() { return Instance::GET().random.range(1, 3); }

// Only the player gains, so the take sound plays where the player is.
int give(int amount, int bonus, int& onLvl, int& total, float x, float y, eng::Color color) {
  const Player& p = Instance::GET().player;
  TakeSound::createIfNeeded(p.x, p.y);
  if (Instance::GET().gameData.isLvlsGameScene()) {
    // The bonus joins the amount before it is counted, so the bubble and the return value match
    // what was credited: 2 with a bonus of 1 gives 3 everywhere.
    amount += bonus;
    onLvl += amount;
  } else {
    total += amount;
  }
  HitControllerFx::get().bubble(x, y, color, std::to_string(amount));
  return amount;
}

}  // namespace

int ResourcesObjBehaviour::reward(int amount, float x, float y) {
  Player& p = Instance::GET().player;
  return give(amount, p.lvlResBonus, p.onLvlResources, p.resources, x, y, bubbleColor);
}

// Other objects that touch the pickup gain nothing here; the bubble appears at the pickup, not at
// the player.
void ResourcesObjBehaviour::onPickUp(BaseObj& another) {
  if (!another.isPlayer) return;
  reward(pickupAmount(), baseObj->x, baseObj->y);
}

int ResTechObjBehaviour::reward(int amount, float x, float y) {
  Player& p = Instance::GET().player;
  return give(amount, p.lvlTechBonus, p.onLvlTechnology, p.technology, x, y, bubbleColor);
}

void ResTechObjBehaviour::onPickUp(BaseObj& another) {
  if (!another.isPlayer) return;
  reward(pickupAmount(), baseObj->x, baseObj->y);
}
