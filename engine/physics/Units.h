// Points against metres, degrees against radians. Templates, so this stays free of
// Box2D's headers: toMeters<b2Vec2>(p).
#pragma once

#include <cmath>

#include "engine/core/Math.h"

namespace eng {

inline constexpr float kPointsPerMeter = 62.0f;
inline constexpr float kDegreesPerRadian = 57.29578f;

constexpr float toMeters(float points) { return points / kPointsPerMeter; }
constexpr float toPoints(float meters) { return meters * kPointsPerMeter; }

template <class V>
V toMeters(Vec2 p) {
  return V(toMeters(p.x), toMeters(p.y));
}
template <class V>
Vec2 toPoints(const V& m) {
  return {toPoints(m.x), toPoints(m.y)};
}

// Into [0, 360).
inline float normalizedDegrees(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0.0f) d += 360.0f;
  return d >= 360.0f ? 0.0f : d;
}

}  // namespace eng
