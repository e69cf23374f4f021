/*
 * Damages records within reach at a fixed interval and fades the sprites of the changing clouds.
 * The base update handles the damage check and then calls onUpdate, where the periodic cloud
 * switches between harmful and harmless and the temporary screen ages and removes itself. Both set
 * their damage numbers in start, over the defaults of the base.
 */
#include "game/areas/ToxicCloud.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/areas/AreaCheck.h"
#include "game/objects/BaseObj.h"
#include "game/combat/HitController.h"
#include "game/core/Instance.h"
#include "game/core/ProjectUtils.h"
#include "game/world/ObjFactory.h"

namespace {

constexpr eng::Color kTint{0.4323956f, 0.745283f, 0.0f, 1.0f};
constexpr float kTintPastInterval = 0.1f;
constexpr float kScreenAlpha = 0.75f;
constexpr float kScreenScale = 0.75f;

}  // namespace

void ToxicCloud::update() {
  if (!baseObj) return;
  timeSinceCheck += eng::Time::deltaTime();
  if (timeSinceCheck >= damageInterval) {
    timeSinceCheck = 0.0f;
    if (isHarmful()) damage();
  }
  onUpdate();
}

void ToxicCloud::damage() {
  // A kill can move records between chunks: pick the victims first.
  std::vector<std::shared_ptr<BaseObj>> victims;
  for (const auto& another : Instance::GET().gameData.nearestInteractable.get())
    if (area::affects(*another) && area::within(baseObj->x, baseObj->y, *another, distToDamage))
      victims.push_back(another);
  // Scaled by the interval to keep dps a per-second figure: 16 * 0.25 gives 4 points a check.
  const float points = dps * damageInterval;
  for (const auto& v : victims) {
    // The tint is asked to last 0.1 s past the interval, so it holds between checks instead of
    // flickering.
    if (v->isPlayer) area::tintScreen(damageInterval + kTintPastInterval, kTint);
    HitController::hit(v->alliance == Alliance::ENEMY ? points * enemiesDamageMult : points, *v, DamageOwner::EMPTY);
  }
}

void ToxicCloudPeriodic::start() {
  dps = 20.0f;
  GameRandom& random = Instance::GET().random;
  isInDamageState = ProjectUtils::nextFloat(random) < 0.5f;
  // Random state and time keep neighbouring clouds from pulsing in step. A draw from 0 to 1 starts
  // the timer at 0.7 to 2.3, clear of both half-second fades.
  stateTimer = 0.7f + ProjectUtils::nextFloat(random) * 1.6f;
  sprite.capture(gameObject());
}

void ToxicCloudPeriodic::onUpdate() {
  stateTimer += eng::Time::deltaTime();
  if (stateTimer >= stateChangeInterval) {
    stateTimer = 0.0f;
    isInDamageState = !isInDamageState;
  }
  const float h = timeToHalfAlpha;
  const float t = stateChangeInterval;
  // Both branches meet at 0.5 when the state flips, so the fade has no jump; 0.25 s after a flip
  // alpha is 0.75 if harmful, 0.25 if not.
  if (isInDamageState) {
    if (stateTimer < h)
      alpha = 0.5f + 0.5f * stateTimer / h;
    else if (stateTimer > t - h)
      alpha = 0.5f + 0.5f * (t - stateTimer) / h;
    else
      alpha = 1.0f;
  } else {
    if (stateTimer < h)
      alpha = 0.5f - 0.5f * stateTimer / h;
    else if (stateTimer > t - h)
      alpha = 0.5f - 0.5f * (t - stateTimer) / h;
    else
      alpha = 0.0f;
  }
  alpha = std::clamp(alpha, 0.0f, 1.0f);
  sprite.apply(alpha);
}

void ToxicScreenTemp::place(float x, float y) {
  std::shared_ptr<BaseObj> screen = ObjFactory::create(ObjFactory::TOXIC_SCREEN_TEMP, x, y);
  if (!screen) return;
  screen->removeOnDeath = true;
  screen->updateBaseChunk();
  screen->getOrCreate();
}

void ToxicScreenTemp::start() {
  // A bare template (no record to serve) keeps its looks.
  if (!baseObj) return;
  dps = 24.0f;
  enemiesDamageMult = 0.25f;
  distToDamage = C;
  ProjectUtils::setScaleMult(&gameObject(), kScreenScale);
  sprite.capture(gameObject());
  sprite.apply(0.0f);
}

void ToxicScreenTemp::onUpdate() {
  lifeTime += eng::Time::deltaTime();
  float factor = 1.0f;
  if (lifeTime < timeToFullAlpha)
    factor = lifeTime / timeToFullAlpha;
  else if (lifeTime > timeToFade)
    factor = std::max(0.0f, (timeToDestroy - lifeTime) * 2.0f);
  // The 2 above spreads the fade over the half second from timeToFade to timeToDestroy: at 4.75 s
  // the factor is 0.5 and alpha 0.375.
  sprite.apply(kScreenAlpha * factor);
  if (lifeTime >= timeToDestroy) {
    baseObj->removeFromCurrentChunk();
    baseObj->destroy();
  }
}
