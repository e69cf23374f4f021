/*
 * Advances the timers of nearby records and removes objects whose owner has stopped confirming
 * them. LifeController takes the time once per frame and passes it to cycleRecord for each record,
 * where a dead record either waits or revives and a living one regenerates.
 * DestroyIfDetachedChecker works apart from this, on a frame counter.
 */
#include "game/objects/LifeController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/objects/BaseObj.h"
#include "game/core/BuildConfig.h"
#include "game/core/Instance.h"
#include "game/core/TimeUtils.h"

void LifeController::update() {
  const int64_t now = TimeUtils::getMillis();
  const float dt = eng::Time::deltaTime();
  // A copy: a resurrected player moves and may be re-filed while we walk.
  NearestCache::List nearby = Instance::GET().gameData.nearestInteractable.get();
  for (const auto& obj : nearby) cycleRecord(*obj, now, dt);
}

void LifeController::cycleRecord(BaseObj& obj, int64_t now, float dt) {
  if (obj.slowDownEffectRemains > 0.0f) obj.slowDownEffectRemains -= dt;
  // An effect with no time left is reset in the same step, for dead records too, since this runs
  // before the death check.
  if (obj.slowDownEffect != 1.0f && obj.slowDownEffectRemains <= 0.0f) {
    obj.slowDownEffect = 1.0f;
    obj.slowDownEffectRemains = 0.0f;
  }
  if (obj.isDeath) {
    if (BuildConfig::IS_LEVELS) return;
    // With the default interval of 5000, a record that died at 1000 is still dead at 6000 and can
    // return from 6001.
    if (now - obj.lastDeathTime <= obj.respInterval) return;
    if (!obj.isPlayer) {
      const CamEdgesTracker& cam = Instance::GET().camEdgesTracker;
      // Anything but the player also waits until its position is off screen, so it does not appear
      // in view.
      if (obj.respBlockedUntilOut || cam.isOnScreen(obj.x, obj.y, respScreenOffset)) return;
    }
    obj.isDeath = false;
    obj.hp = obj.hpMax;
    obj.shield = obj.shieldMax;
    if (obj.isPlayer) {
      const Player& p = Instance::GET().player;
      obj.updatePosition(p.xOrigin, p.yOrigin);
    }
    return;
  }
  if (obj.shield < obj.shieldMax) obj.shield = std::min(obj.shieldMax, obj.shield + dt * obj.shieldRegen);
  if (!BuildConfig::IS_LEVELS && obj.hpRegen != 0.0f && obj.hp < obj.hpMax)
    obj.hp = std::min(obj.hpMax, obj.hp + dt * obj.hpRegen);
}

void DestroyIfDetachedChecker::update() {
  // confirmAttachedOnCycle resets the count to 0, so the third update in a row without it destroys
  // the object; the flag keeps that to one call.
  if (++cyclesFromLastConfirmation >= 3 && !destroyed) {
    destroyed = true;
    eng::destroy(&gameObject());
  }
}
