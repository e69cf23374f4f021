/*
 * Runs the cycle of a pickup: search for a taker, die, hand over the reward, and come back when
 * the record revives. Subclasses add their part through onStarted and onPickUp.
 */
#include "game/player/PickableBaseBehaviour.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "game/actors/ObjVisibility.h"
#include "game/objects/BaseObj.h"
#include "game/combat/HitController.h"
#include "game/core/Instance.h"
#include "game/core/ProjectMath.h"
#include "game/world/ObjFactory.h"

void PickableBaseBehaviour::start() {
  checkDeathState();
  // Random phase, so neighbouring pickups search on different frames.
  framesSinceCheck = Instance::GET().random.range(0, CHECK_EVERY_FRAMES - 1);
  onStarted();
}

void PickableBaseBehaviour::update() {
  checkDeathState();
  if (!baseObj || baseObj->isDeath) return;
  // A starting count of 4 searches on the first live frame, a count of 0 on the fifth.
  if (++framesSinceCheck < CHECK_EVERY_FRAMES) return;
  framesSinceCheck = 0;
  const std::shared_ptr<BaseObj> taker = findTaker();
  if (!taker) return;
  // Dying comes first, so the pickup is already dead when the reward code runs.
  HitController::makeDeath(*baseObj);
  onPickUp(*taker);
}

std::shared_ptr<BaseObj> PickableBaseBehaviour::findTaker() const {
  for (const auto& another : Instance::GET().gameData.nearestInteractable.get()) {
    if (another->isDeath || another->isFlying || another == baseObj) continue;
    if (BaseObj::isActiveDecorType(another->type) || another->type == ObjFactory::UNDEFINED_BOX) continue;
    // The x gap can't exceed the full distance, so this cheap test rejects most far records early.
    if (std::fabs(another->x - baseObj->x) >= pickUpDist) continue;
    if (ProjectMath::getDistance(another->x, another->y, baseObj->x, baseObj->y) < pickUpDist) return another;
  }
  return nullptr;
}

// Only the renderers are hidden; the object keeps updating, so checkDeathState can later notice
// the revival.
void PickableBaseBehaviour::onDeath() { setRenderersVisible(gameObject(), false); }

void PickableBaseBehaviour::onResurrect() { setRenderersVisible(gameObject(), true); }
