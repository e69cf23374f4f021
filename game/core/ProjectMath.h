// Angles in degrees (counter-clockwise from +x) with the game's own conversion factor,
// turning with a speed limit, distances and clamps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <type_traits>

class ProjectMath {
 public:
  // Degrees per radian, rounded: the game's numbers are tuned against this value, not 180/pi.
  static constexpr float DEGREES_IN_RADIAN = 57.2958f;

  static float toRadians(float angle) { return angle / DEGREES_IN_RADIAN; }
  static float fromRadians(float radians) { return radians * DEGREES_IN_RADIAN; }

  // Into [0, 360]; 0 and 360 stay as they are. Constant time for any input; NaN and
  // infinities give NaN.
  static float normalize(float angle);
  // Signed turn of at most 180 degrees from currentAngle to target.
  static float getClosestRotationToTarget(float currentAngle, float target);
  // Not normalised: turning 350 -> 10 by 50 gives 370.
  static float rotateToTargetWithSpeedLimit(float current, float target, float rotationSpeed);
  static float getNearestSkewAngle(float angle);

  static float getTriangleLongSide(float side1, float side2);
  static float getDistance(float x1, float y1, float x2, float y2);
  // Radians; 0 when both differences are 0.
  static float calcAngleByDiffAndDistance(float diffX, float diffY, float distance);
  static float calcAngleByDiff(float diffX, float diffY);
  static float calcAngleByDiffDegree(float diffX, float diffY);
  // Both differences strictly inside (-dist, dist).
  static bool isNearRough(float x1, float y1, float x2, float y2, float dist);

  static float plusWithLimit(float value, float plus, float max);
  static float limit(float src, float min, float max);
  static int limit(int src, int min, int max);

  // Float to int towards zero; NaN gives 0 and values beyond the int range give its ends.
  // Inline: every record made takes four.
  static int truncate(float value) {
    if (value != value) return 0;
    if (value >= 2147483648.0f) return INT32_MAX;
    if (value <= -2147483648.0f) return INT32_MIN;
    return static_cast<int>(value);
  }

  // array[i][j] when both indices are inside, for any nested indexable container.
  template <class Array>
  static auto elementByIndex(int i, int j, const Array& array) -> std::optional<std::decay_t<decltype(array[0][0])>> {
    if (i < 0 || static_cast<size_t>(i) >= std::size(array)) return std::nullopt;
    const auto& column = array[static_cast<size_t>(i)];
    if (j < 0 || static_cast<size_t>(j) >= std::size(column)) return std::nullopt;
    return column[static_cast<size_t>(j)];
  }
  template <class Array, class T>
  static auto elementByIndex(int i, int j, const Array& array, const T& fallback)
      -> std::decay_t<decltype(array[0][0])> {
    return elementByIndex(i, j, array).value_or(fallback);
  }
};
