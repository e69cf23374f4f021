/*
 * Turns the player's distance from a point fixed at start into near and far calls, made only when
 * the state changes.
 */
#include "game/ui/hud/BaseTip.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/core/Instance.h"
#include "game/core/ProjectMath.h"

BaseTip::BaseTip() : player(Instance::GET().player) {}

void BaseTip::start() {
  const eng::Vec2 p = transform().position();
  x = p.x;
  y = p.y;
  onStarted();
}

void BaseTip::update() {
  const float dt = eng::Time::deltaTime();
  if (startupDelay > 0.0f) {
    startupDelay -= dt;
    return;
  }
  sinceCheck += dt;
  // With frames of 0.1 s and the default interval, the check runs on every second frame (0.2 >
  // 0.15).
  if (sinceCheck <= checkInterval) return;
  sinceCheck = 0.0f;
  const bool near = ProjectMath::getDistance(x, y, player.x, player.y) < triggerDist;
  if (near && !playerWasNear) {
    playerWasNear = true;
    onPlayerBecomeNear();
  } else if (!near && playerWasNear) {
    playerWasNear = false;
    onPlayerBecomeFar();
  }
}
