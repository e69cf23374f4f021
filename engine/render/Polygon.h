// Splits a simple polygon (either winding, convex or not) into triangles for drawing.
#pragma once

#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

// Indices into `points`, three per triangle; empty for fewer than three points or a
// polygon that crosses itself badly enough that no ear is left.
std::vector<int> triangulate(std::span<const Vec2> points);

}  // namespace eng
