/*
 * Triangulates by cutting off one corner at a time. The signed area fixes the winding first,
 * because the ear test takes a positive turn to mean a convex corner. Corners then leave the ring
 * until three remain, which form the last triangle.
 */
#include "engine/render/Polygon.h"

#include <cmath>

namespace eng {
namespace {

float cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Points on an edge count as inside, so a corner that touches a candidate ear blocks it.
bool inside(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return cross(a, b, p) >= 0.0f && cross(b, c, p) >= 0.0f && cross(c, a, p) >= 0.0f;
}

}  // namespace

std::vector<int> triangulate(std::span<const Vec2> points) {
  std::vector<int> out;
  int n = static_cast<int>(points.size());
  if (n < 3) return out;
  float area = 0.0f;
  for (int i = 0; i < n; ++i) area += cross({}, points[i], points[(i + 1) % n]);
  // Ear clipping over a counter-clockwise ring.
  std::vector<int> ring(n);
  for (int i = 0; i < n; ++i) ring[i] = area >= 0.0f ? i : n - 1 - i;
  // Bounds the search, since a ring without an ear would otherwise be circled forever.
  size_t guard = ring.size() * ring.size();
  for (size_t i = 0; ring.size() > 3 && guard > 0; --guard) {
    size_t m = ring.size();
    int ia = ring[(i + m - 1) % m], ib = ring[i % m], ic = ring[(i + 1) % m];
    Vec2 a = points[ia], b = points[ib], c = points[ic];
    float turn = cross(a, b, c);
    if (std::abs(turn) < 1e-6f) {  // b lies on the edge a-c: drop it, no triangle
      ring.erase(ring.begin() + static_cast<long>(i % m));
      continue;
    }
    bool ear = turn > 0.0f;
    for (size_t k = 0; ear && k < m; ++k) {
      int j = ring[k];
      if (j != ia && j != ib && j != ic && inside(points[j], a, b, c)) ear = false;
    }
    if (ear) {
      // For the square (0,0), (1,0), (1,1), (0,1) the first ear is {3, 0, 1}, leaving {1, 2, 3}.
      // After the erase, i already refers to the next corner.
      out.insert(out.end(), {ia, ib, ic});
      ring.erase(ring.begin() + static_cast<long>(i % m));
    } else {
      ++i;
    }
  }
  if (ring.size() != 3) return {};
  out.insert(out.end(), {ring[0], ring[1], ring[2]});
  return out;
}

}  // namespace eng
