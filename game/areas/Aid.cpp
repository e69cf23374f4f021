/*
 * Adds HP up to the target's maximum and, for the player only, plays the take sound and shows the
 * gain.
 */
#include "game/areas/Aid.h"

#include <algorithm>
#include <string>

#include "game/objects/BaseObj.h"
#include "game/combat/HitControllerFx.h"
#include "game/core/ProjectMath.h"
#include "game/presentation/Sounds.h"

void Aid::onPickUp(BaseObj& another) {
  // Measured before hp changes: at 95 of 100 the bubble says 5, not 20.
  const float restored = std::max(0.0f, std::min(value, another.hpMax - another.hp));
  another.hp = std::min(another.hp + value, another.hpMax);
  if (!another.isPlayer) return;
  TakeSound::createIfNeeded(another.x, another.y);
  HitControllerFx::get().bubble(baseObj->x, baseObj->y, bubbleTextColor,
                                std::to_string(ProjectMath::truncate(restored)));
}
