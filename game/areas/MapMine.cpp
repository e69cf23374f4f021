/*
 * Drives the land mine and the smoke mine. The shared update() follows the record's death state,
 * animates the look and calls the virtual checkNearest() at intervals; the land mine answers by
 * hitting everything in reach, the smoke mine by laying a screen at the first trigger. Both then
 * kill their own record, while the object stays: onDeath() hides it and onResurrect() brings it
 * back with its look reset.
 */
#include "game/areas/MapMine.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/actors/ObjVisibility.h"
#include "game/objects/BaseObj.h"
#include "game/combat/HitController.h"
#include "game/weapons/WeaponFx.h"
#include "game/core/Instance.h"
#include "game/core/ProjectMath.h"
#include "game/core/ProjectUtils.h"
#include "game/presentation/Sounds.h"
#include "game/world/ObjFactory.h"

bool MapMine::canTrigger(const BaseObj& another) {
  if (another.isDeath || another.isFlying) return false;
  if (another.alliance == Alliance::DEFAULT) return BaseObj::isActiveDecorType(another.type);
  return true;
}

// Stone and wooden blocks have to come closer: half a cell away, a tank sets the mine off and a
// stone does not.
float MapMine::getDistToHit(std::string_view type) {
  return type == ObjFactory::DECOR_STONE || type == ObjFactory::DECOR_WOOD ? distToHitDecorStone : distToHitCommon;
}

bool MapMine::inReach(const BaseObj& mine, const BaseObj& another) {
  const float dist = getDistToHit(another.type);
  // The x gap is never larger than the full distance, so far records drop out before the costlier
  // test.
  if (std::fabs(another.x - mine.x) >= dist) return false;
  return ProjectMath::getDistance(another.x, another.y, mine.x, mine.y) < dist;
}

void MapMine::start() {
  // A bare template (no record to serve) keeps its looks.
  if (!baseObj) return;
  look.bind(gameObject());
  // Mines placed together should not all search on the same frame.
  timeSinceCheckNearest = checkInterval * 0.8f * ProjectUtils::nextFloat(Instance::GET().random);
  checkDeathState();
}

void MapMine::update() {
  checkDeathState();
  // Stands after checkDeathState(), so a dead mine still has its state followed each frame and
  // only the animation and the search stop.
  if (!baseObj || baseObj->isDeath) return;
  look.cycle(*baseObj, distToSee);
  timeSinceCheckNearest += eng::Time::deltaTime();
  if (timeSinceCheckNearest <= checkInterval) return;
  timeSinceCheckNearest = 0.0f;
  checkNearest();
}

void MapMine::checkNearest() {
  // Hits can move records between chunks: pick the victims first.
  std::vector<std::shared_ptr<BaseObj>> victims;
  for (const auto& another : Instance::GET().gameData.nearestInteractable.get())
    if (canTrigger(*another) && inReach(*baseObj, *another)) victims.push_back(another);
  // With nobody in reach the mine stays armed and searches again after the next interval.
  if (victims.empty()) return;
  // Each victim takes the full damage, wherever it is within the reach.
  for (const auto& victim : victims) HitController::hit(damage, *victim, DamageOwner::EMPTY);
  HitController::makeDeath(*baseObj);
  WeaponFx::play(WeaponFx::Sound::DESTROY_01, baseObj->x, baseObj->y);
  WeaponFx::show(WeaponFx::Effect::EXPLOSION_04, baseObj->x, baseObj->y);
}

void MapMine::onDeath() { setRenderersVisible(gameObject(), false); }

void MapMine::onResurrect() {
  look.setVisible(true);
  look.resetToZero();
}

void MapMineSmoke::placeSmoke(float x, float y) {
  std::shared_ptr<BaseObj> smoke = ObjFactory::create(ObjFactory::SMOKE_SCREEN_TEMP, x, y);
  // Without a record there is no screen, yet the calling mine still dies.
  if (!smoke) return;
  smoke->removeOnDeath = true;
  smoke->updateBaseChunk();
  smoke->getOrCreate();
}

// One trigger is enough because nobody is hit, so the search stops at the first match. The shared
// pointer keeps that record alive after the loop.
void MapMineSmoke::checkNearest() {
  std::shared_ptr<BaseObj> trigger;
  for (const auto& another : Instance::GET().gameData.nearestInteractable.get())
    if (canTrigger(*another) && inReach(*baseObj, *another)) {
      trigger = another;
      break;
    }
  if (!trigger) return;
  MineSmokeSound::createIfNeeded(baseObj->x, baseObj->y);
  placeSmoke(baseObj->x, baseObj->y);
  HitController::makeDeath(*baseObj);
  // The smoke does not hit the trigger, so a block that was pushed onto the mine is killed and
  // moved to its origin explicitly.
  if (BaseObj::isActiveDecorType(trigger->type)) {
    HitController::makeDeath(*trigger);
    HitController::moveToOrigin(*trigger);
  }
}
