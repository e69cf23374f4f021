/*
 * Keeps count, in each record, of the smoke screens covering it. On a fixed interval a screen
 * rechecks the records it holds, then takes in newcomers from the nearest cache; its list and the
 * counters have to change together, since the list is what gets undone on release. The temporary
 * screen hangs on the onUpdate hook, where one lifetime clock drives its fade, the end of hiding
 * and its removal.
 */
#include "game/areas/SmokeScreen.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/areas/AreaCheck.h"
#include "game/objects/BaseObj.h"
#include "game/core/Instance.h"

namespace {

constexpr float kTintTime = 0.3f;
constexpr eng::Color kTint{0.7f, 0.7f, 0.7f, 1.0f};
// Stops hiding this long before it is removed.
constexpr float kThinBeforeEnd = 0.5f;

}  // namespace

void SmokeScreen::update() {
  if (!baseObj) return;
  timeSinceCheck += eng::Time::deltaTime();
  if (timeSinceCheck >= checkInterval) {
    timeSinceCheck = 0.0f;
    check();
  }
  onUpdate();
}

void SmokeScreen::check() {
  if (!cloudEnough) {
    releaseAll();
    return;
  }
  const float x = baseObj->x;
  const float y = baseObj->y;
  tmpList.clear();
  for (const auto& obj : affected) {
    if (obj->isDeath || !area::within(x, y, *obj, distToAffect))
      --obj->smokeCounter;
    else
      tmpList.push_back(obj);
  }
  affected.swap(tmpList);
  for (const auto& another : Instance::GET().gameData.nearestInteractable.get()) {
    if (!area::affects(*another) || !area::within(x, y, *another, distToAffect)) continue;
    // A record already held is skipped, or the screen would add itself to it again on each check.
    if (std::find(affected.begin(), affected.end(), another) != affected.end()) continue;
    ++another->smokeCounter;
    affected.push_back(another);
  }
  if (std::any_of(affected.begin(), affected.end(), [](const auto& o) { return o->isPlayer; }))
    area::tintScreen(kTintTime, kTint);
}

void SmokeScreen::releaseAll() {
  for (const auto& obj : affected) --obj->smokeCounter;
  affected.clear();
}

void SmokeScreen::onDestroy() {
  releaseAll();
  BaseBehaviour::onDestroy();
}

void SmokeScreenTemp::start() {
  // A bare template (no record to serve) keeps its looks.
  if (!baseObj) return;
  sprite.capture(gameObject());
  sprite.apply(0.0f);
}

void SmokeScreenTemp::onUpdate() {
  lifeTime += eng::Time::deltaTime();
  float alpha = 1.0f;
  if (lifeTime < timeToFullAlpha)
    alpha = lifeTime / timeToFullAlpha;
  else if (lifeTime > timeToFade)
    alpha = std::max(0.0f, (timeToDestroy - lifeTime) / (timeToDestroy - timeToFade));
  sprite.apply(alpha);
  // 4.0 - 0.5 puts this at 3.5 s; the next check then releases the held records, while the fading
  // sprite is still near 0.7 alpha.
  if (timeToDestroy - lifeTime < kThinBeforeEnd) cloudEnough = false;
  if (lifeTime >= timeToDestroy) {
    baseObj->removeFromCurrentChunk();
    baseObj->destroy();
  }
}
