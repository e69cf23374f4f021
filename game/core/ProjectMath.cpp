/*
 * Angle, distance and clamp helpers without state. Turning builds on normalize and the shortest
 * signed difference, while the angle functions go through atan2 and convert to degrees last.
 */
#include "game/core/ProjectMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

float ProjectMath::normalize(float angle) {
  if (angle > 0.0f && angle < 360.0f) return angle;
  if (!std::isfinite(angle)) return std::numeric_limits<float>::quiet_NaN();
  // Same result as stepping by 360 (each step is exact below 2^26), without the steps:
  // from above, a multiple of 360 stops at 360; from below, at 0.
  if (angle > 360.0f) {
    // 725 gives 5, while 720 leaves no remainder and gives 360.
    float r = std::fmod(angle, 360.0f);
    return r == 0.0f ? 360.0f : r;
  }
  if (angle < 0.0f) {
    // fmod keeps the sign: -30 becomes 330, and -360 becomes 0.
    float r = std::fmod(angle, 360.0f);
    return r < 0.0f ? r + 360.0f : 0.0f;
  }
  return angle;
}

float ProjectMath::getClosestRotationToTarget(float currentAngle, float target) {
  float d = normalize(target) - normalize(currentAngle);
  if (d == 0.0f) return 0.0f;
  // From 10 to 350 the difference is 340, so the short way is -20. Exactly 180 either way is kept
  // with its sign.
  if (d > 180.0f) return d - 360.0f;
  if (d < -180.0f) return d + 360.0f;
  return d;
}

float ProjectMath::rotateToTargetWithSpeedLimit(float current, float target, float rotationSpeed) {
  if (current == target) return current;
  float turn = getClosestRotationToTarget(current, target);
  // rotationSpeed is the largest turn for this one call and must not be negative, as clamp needs
  // ordered bounds.
  return current + std::clamp(turn, -rotationSpeed, rotationSpeed);
}

// Gives the middle of the angle's quadrant. The input is not normalised here, so anything outside
// [0, 270) gives 315.
float ProjectMath::getNearestSkewAngle(float angle) {
  if (angle >= 0.0f && angle < 90.0f) return 45.0f;
  if (angle >= 90.0f && angle < 180.0f) return 135.0f;
  if (angle >= 180.0f && angle < 270.0f) return 225.0f;
  return 315.0f;
}

float ProjectMath::getTriangleLongSide(float side1, float side2) { return std::sqrt(side1 * side1 + side2 * side2); }

float ProjectMath::getDistance(float x1, float y1, float x2, float y2) { return getTriangleLongSide(x1 - x2, y1 - y2); }

float ProjectMath::calcAngleByDiffAndDistance(float diffX, float diffY, float distance) {
  // Avoids 0 / 0, which would make the angle NaN.
  if (diffX == 0.0f && diffY == 0.0f) return 0.0f;
  return std::atan2(diffY / distance, diffX / distance);
}

float ProjectMath::calcAngleByDiff(float diffX, float diffY) {
  return calcAngleByDiffAndDistance(diffX, diffY, getTriangleLongSide(diffX, diffY));
}

float ProjectMath::calcAngleByDiffDegree(float diffX, float diffY) {
  return fromRadians(calcAngleByDiff(diffX, diffY));
}

// Tests a square, not a circle, and so needs no root: with dist 5, offsets of 4 and 4 are near
// although about 5.66 away.
bool ProjectMath::isNearRough(float x1, float y1, float x2, float y2, float dist) {
  float dx = x1 - x2;
  float dy = y1 - y2;
  return dx > -dist && dx < dist && dy > -dist && dy < dist;
}

float ProjectMath::plusWithLimit(float value, float plus, float max) {
  // A value already above max is kept, not cut down to it.
  if (value >= max) return value;
  return std::min(max, value + plus);
}

// NaN fails both tests and is returned unchanged.
float ProjectMath::limit(float src, float min, float max) {
  if (src < min) return min;
  if (src > max) return max;
  return src;
}

int ProjectMath::limit(int src, int min, int max) {
  if (src < min) return min;
  if (src > max) return max;
  return src;
}
