/*
 * Sums movement over windows of just over 0.4 seconds and starts a 0.3 second back-up when the sum
 * is below the threshold.
 */
#include "game/movement/StandingDetector.h"

#include <cmath>

#include "engine/core/Time.h"

void StandingDetector::cycle(float x, float y) {
  const float dt = eng::Time::deltaTime();
  if (backTimer > 0.0f) {
    backTimer -= dt;
    // The previous position is left alone, so the first sample afterwards includes the distance
    // backed up.
    return;
  }
  sinceCheck += dt;
  diff += std::fabs(prevX - x) + std::fabs(prevY - y);
  prevX = x;
  prevY = y;
  if (sinceCheck > CHECK_WINDOW) {
    if (diff < threshold) backTimer = BACK_TIME;
    diff = 0.0f;
    sinceCheck = 0.0f;
  }
}
