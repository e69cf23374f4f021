// Coordinate pairs used as positions and as keys. The int pairs hash by x only.
#pragma once

#include <cstddef>
#include <functional>

class XY {
 public:
  float x = 0.0f;
  float y = 0.0f;

  static XY create(float x, float y) { return XY{x, y}; }
  void copyFrom(const XY& another) {
    x = another.x;
    y = another.y;
  }
  bool isSame(const XY* another) const { return another && another->x == x && another->y == y; }
};

// Region keys.
class XYInt {
 public:
  int x = 0;
  int y = 0;

  static XYInt create(int x, int y) { return XYInt{x, y}; }
  bool isSame(const XYInt* another) const { return another && *another == *this; }
  bool operator==(const XYInt&) const = default;
};

// Building keys; fixed at construction.
class XYInt2 {
 public:
  XYInt2(int x, int y) : x(x), y(y) {}
  const int x;
  const int y;

  bool isSame(const XYInt2* another) const { return another && *another == *this; }
  bool operator==(const XYInt2& o) const { return x == o.x && y == o.y; }
};

// Cell lists of the region builder; fixed at construction.
struct XYIntStruct {
  constexpr XYIntStruct(int x, int y) : x(x), y(y) {}
  const int x;
  const int y;

  constexpr bool operator==(const XYIntStruct& o) const { return x == o.x && y == o.y; }
};

template <>
struct std::hash<XYInt> {
  size_t operator()(const XYInt& v) const noexcept { return std::hash<int>{}(v.x); }
};
template <>
struct std::hash<XYInt2> {
  size_t operator()(const XYInt2& v) const noexcept { return std::hash<int>{}(v.x); }
};
template <>
struct std::hash<XYIntStruct> {
  size_t operator()(const XYIntStruct& v) const noexcept { return std::hash<int>{}(v.x); }
};
