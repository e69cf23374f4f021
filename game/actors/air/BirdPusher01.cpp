/*
 * Checks at intervals whether the player is near the nest and, once the reloader is ready,
 * launches a bird and starts the rest again. The rest's progress passes through the record's
 * extras: onDestroy writes it and start reads it back.
 */
#include "game/actors/air/BirdPusher01.h"

#include <any>
#include <cmath>

#include "engine/core/Time.h"
#include "game/actors/air/FlyOver.h"
#include "game/objects/BaseObj.h"
#include "game/core/Instance.h"
#include "game/core/ProjectMath.h"
#include "game/core/ProjectUtils.h"
#include "game/player/Player.h"

namespace {

constexpr float kFirstCheckSpread = 0.8f;

}  // namespace

void BirdPusher01::start() {
  Instance& in = Instance::GET();
  player = &in.player;
  // For a draw from 0 to 1 this gives 0.5 down to 0.1 s, so nests created together do not check in
  // step.
  timeSinceCheckPush = checkInterval * (1.0f - kFirstCheckSpread * ProjectUtils::nextFloat(in.random));
  float progress = FIRST_PROGRESS;
  if (baseObj) {
    auto it = baseObj->extras.find(EXTRAS_KEY);
    if (it != baseObj->extras.end())
      if (const float* stored = std::any_cast<float>(&it->second)) progress = *stored;
  }
  reloader.setReloadProgressTime(progress);
}

void BirdPusher01::update() {
  if (!baseObj || !player) return;
  const float dt = eng::Time::deltaTime();
  reloader.cycle(dt);
  timeSinceCheckPush += dt;
  // The timer keeps running during the rest, so the distance is checked as soon as the reloader is
  // ready, then every half second while the player is too far.
  if (timeSinceCheckPush <= checkInterval || !reloader.isReloaded()) return;
  timeSinceCheckPush = 0.0f;
  if (ProjectMath::getDistance(player->x, player->y, baseObj->x, baseObj->y) >= distToShoot) return;
  launchBird();
  reloader.onShoot();
}

// Set off out of view so the bird crosses the player's screen ahead of the vehicle.
void BirdPusher01::launchBird() {
  const float heading = ProjectUtils::nextFloat(Instance::GET().random) * 360.0f;
  const float playerRad = ProjectMath::toRadians(player->angle);
  const float rad = ProjectMath::toRadians(heading);
  // With the player facing 0 and the bird 90 degrees, the start is 1.5 cells along x and 8 cells
  // back along y.
  const float x = player->x + LEAD * std::cos(playerRad) - RUN_UP * std::cos(rad);
  const float y = player->y + LEAD * std::sin(playerRad) - RUN_UP * std::sin(rad);
  Bird01::create(x, y, heading);
}

void BirdPusher01::onDestroy() {
  if (baseObj) baseObj->extras[EXTRAS_KEY] = reloader.getProgress();
  BaseBehaviour::onDestroy();
}
