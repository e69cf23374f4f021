/*
 * Both setters end in setAngleRad, which refreshes cosine and sine, so the three stored values
 * stay in step.
 */
#include "game/core/Direction.h"

#include <cmath>

#include "game/core/ProjectMath.h"

void Direction::setAngle(float value) { setAngleRad(ProjectMath::toRadians(value)); }

void Direction::setAngleRad(float value) {
  angleRad = value;
  cos = std::cos(value);
  sin = std::sin(value);
}

float Direction::getAngle() const { return ProjectMath::fromRadians(angleRad); }
