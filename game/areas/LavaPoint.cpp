/*
 * Runs two jobs on separate timers: a damage tick for whoever stands in the pool and a blob spat
 * at a random point. They are linked by the quiet timer, which a tick with victims sets back to
 * zero and which has to pass a second before the pool spits.
 */
#include "game/areas/LavaPoint.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/areas/AreaCheck.h"
#include "game/objects/BaseObj.h"
#include "game/combat/HitController.h"
#include "game/projectiles/LavaProj.h"
#include "game/core/Instance.h"
#include "game/core/ProjectUtils.h"

namespace {

constexpr float C = LavaPoint::C;
constexpr eng::Color kTint{0.8f, 0.3f, 0.0f, 1.0f};
constexpr float kTintPastInterval = 0.1f;
// Spits only once nobody has stood in it for this long.
constexpr float kQuietBeforeShot = 1.0f;

float nextFloat() { return ProjectUtils::nextFloat(Instance::GET().random); }

// Between 1 and 3 seconds, drawn anew after each shot.
float drawShootInterval() { return 1.0f + 2.0f * nextFloat(); }

}  // namespace

void LavaPoint::start() {
  if (isSmall) distToDamage = 0.72f * C;
  shootInterval = drawShootInterval();
  // Starts up to 80% into the first interval, so pools that start together do not spit in step.
  timeSinceShoot = nextFloat() * 0.8f * shootInterval;
  if (nextFloat() < 0.5f)
    if (auto* sprite = gameObject().getComponent<eng::SpriteRenderer>()) sprite->flipX = true;
}

void LavaPoint::update() {
  if (!baseObj) return;
  const float dt = eng::Time::deltaTime();
  timeSinceCheck += dt;
  timeSinceSomeoneStayInLava += dt;
  timeSinceShoot += dt;
  if (timeSinceCheck >= damageInterval) {
    timeSinceCheck = 0.0f;
    damage();
  }
  // The shot timer keeps growing while someone stands in the lava, so an overdue blob leaves as
  // soon as the quiet second is over. The damage tick goes first, so a victim found in this frame
  // holds the shot back.
  if (timeSinceShoot >= shootInterval && timeSinceSomeoneStayInLava > kQuietBeforeShot) {
    timeSinceShoot = 0.0f;
    shootInterval = drawShootInterval();
    shoot();
  }
}

void LavaPoint::damage() {
  // Hits wait until the walk over the cache is done, because they can move records between chunks.
  std::vector<std::shared_ptr<BaseObj>> victims;
  for (const auto& another : Instance::GET().gameData.nearestInteractable.get())
    if (area::affects(*another) && area::within(baseObj->x, baseObj->y, *another, distToDamage))
      victims.push_back(another);
  if (victims.empty()) return;
  timeSinceSomeoneStayInLava = 0.0f;
  for (const auto& v : victims) {
    // Lasts 0.35 s against a tick of 0.25 s, so the tint does not flicker between ticks.
    if (v->isPlayer) area::tintScreen(damageInterval + kTintPastInterval, kTint);
    // 16 per second over 0.25 s makes 4 damage a tick.
    HitController::hit(dps * damageInterval, *v, DamageOwner::EMPTY);
  }
}

void LavaPoint::shoot() {
  const float direction = ProjectMath::toRadians(nextFloat() * 360.0f);
  // Lands 1.5 to 3.5 cells from the centre, outside the pool's own damage radius.
  const float dist = 1.5f * C + nextFloat() * 2.0f * C;
  LavaProj* blob = LavaProj::create(baseObj->x, baseObj->y, nextFloat() * 360.0f);
  if (blob == nullptr) return;
  blob->cos = std::cos(direction);
  blob->sin = std::sin(direction);
  blob->isHighFly = true;
  blob->hasGroundTarget = true;
  blob->groundTarget = eng::Vec2{baseObj->x + dist * blob->cos, baseObj->y + dist * blob->sin};
  blob->distToGroundTargetAtStart = dist;
  blob->maxDist = dist;
  blob->scaleAtStart = blob->transform().localScale().x;
  blob->srcAlliance = Alliance::ATTACK_ALL;
}
