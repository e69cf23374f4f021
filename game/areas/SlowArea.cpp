/*
 * Slows living records that take sides while they stand in an area. Both updates wait for due,
 * walk the nearest records and pass those in reach to slow, which refreshes a timed effect on the
 * record itself. Leaving needs no handling, since the effect is simply no longer renewed.
 */
#include "game/areas/SlowArea.h"

#include <cmath>

#include "engine/core/Time.h"
#include "game/areas/AreaCheck.h"
#include "game/objects/BaseObj.h"
#include "game/core/Instance.h"
#include "game/presentation/Sounds.h"

namespace {

// Lowers the record's speed to effect for a little longer than one check.
void slow(BaseObj& record, float effect, float interval, const BaseObj& areaObj) {
  // A lower value is the stronger slow, so overlapping areas leave the strongest: 0.5 stays when
  // 0.7 arrives.
  if (record.slowDownEffect > effect) record.slowDownEffect = effect;
  // Tested before the time is renewed, so the sound is requested only when no slow was running.
  if (record.slowDownEffectRemains <= 0.0f) SlowAreaSound::createIfNeeded(areaObj.x, areaObj.y);
  record.slowDownEffectRemains = interval + 0.1f;
}

bool due(float& timeSinceCheck, float interval) {
  timeSinceCheck += eng::Time::deltaTime();
  if (timeSinceCheck < interval) return false;
  timeSinceCheck = 0.0f;
  return true;
}

}  // namespace

void SlowArea::update() {
  if (!baseObj || !due(timeSinceCheck, interval)) return;
  for (const auto& another : Instance::GET().gameData.nearestInteractable.get()) {
    if (!area::affects(*another) || !area::within(baseObj->x, baseObj->y, *another, distToEffect)) continue;
    const bool full = ProjectMath::getDistance(another->x, another->y, baseObj->x, baseObj->y) < distToEffectFull;
    slow(*another, full ? slowDownEffectFull : slowDownEffectLow, interval, *baseObj);
  }
}

void SlowArea2::update() {
  if (!baseObj || !due(timeSinceCheck, interval)) return;
  for (const auto& another : Instance::GET().gameData.nearestInteractable.get()) {
    if (!area::affects(*another)) continue;
    // The reach is a square, not a circle: a record 0.9 of distToEffect away on both axes is still
    // slowed.
    if (std::fabs(another->x - baseObj->x) >= distToEffect || std::fabs(another->y - baseObj->y) >= distToEffect)
      continue;
    slow(*another, slowDownEffect, interval, *baseObj);
  }
}
