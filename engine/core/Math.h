// Small value types shared by every engine module: 2-D vectors, rectangles, colours.
#pragma once

#include <cmath>
#include <cstdint>

namespace eng {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Exact comparison per component, with no tolerance, so results of rounding may differ from the
  // value expected.
  constexpr bool operator==(const Vec2&) const = default;

  float length() const { return std::sqrt(x * x + y * y); }
  // Avoids the square root; enough for comparing distances, as long as the limit is squared too:
  // within 5 means at most 25.
  constexpr float sqrLength() const { return x * x + y * y; }
  Vec2 normalized() const {
    float l = length();
    // Vectors of length 1e-6 or less become zero instead of being divided by almost nothing, so
    // callers may get a result without unit length.
    return l > 1e-6f ? Vec2{x / l, y / l} : Vec2{};
  }
  static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
  static constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  // Rotates counter-clockwise by the angle in degrees.
  Vec2 rotated(float degrees) const {
    // Converts degrees to radians, the unit std::cos and std::sin take. Rotating (1, 0) by 90
    // gives about (0, 1).
    float r = degrees * 0.017453292f;
    float c = std::cos(r), s = std::sin(r);
    return {x * c - y * s, x * s + y * c};
  }
};

constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Rect {
  float x = 0.0f;  // left
  float y = 0.0f;  // bottom
  float width = 0.0f;
  float height = 0.0f;

  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Both edges count as inside: with x 10 and width 5, 10 and 15 both match, so two touching
  // rectangles share their border. A negative width or height contains nothing.
  constexpr bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

// Colour channels as floats in 0..1, like the game's image reads.
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  constexpr bool operator==(const Color&) const = default;
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
  // t isn't clamped: from 0.2 to 0.6, 0.5 gives 0.4, but 2 gives 1.0 and larger values leave the
  // 0..1 range.
  static constexpr Color lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
};

// 8-bit colour as stored in images.
struct Color32 {
  // Defaults to transparent black, unlike Color, which starts as opaque white.
  uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Color32&) const = default;
};

}  // namespace eng
