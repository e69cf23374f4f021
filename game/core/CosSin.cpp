/*
 * Converts degrees to radians once per update and stores the angle with its cosine and sine.
 */
#include "game/core/CosSin.h"

#include <cmath>

#include "game/core/ProjectMath.h"

CosSin CosSin::fromAngle(float angle) {
  CosSin result;
  result.update(angle);
  return result;
}

void CosSin::update(float newAngle) {
  angle = newAngle;
  float rad = ProjectMath::toRadians(newAngle);
  cosX = std::cos(rad);
  sinY = std::sin(rad);
}
