// The kind text of every pixel of one region image, computed once per build so the
// neighbour tests of the builder do not convert colours again. The grid has a border of
// one cell that repeats the edge, so the eight neighbours of any pixel are plain offsets
// (`at`, `stride`) and read like clamped reads of the image.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/world/RegionPixels.h"

class PixelCodes {
 public:
  explicit PixelCodes(const RegionPixels& pixels);

  int width() const { return width_; }
  int height() const { return height_; }
  // Grid index of (x, y) for -1 <= x <= width and -1 <= y <= height.
  int at(int x, int y) const { return (x + 1) + (y + 1) * stride_; }
  // From one grid row to the next.
  int stride() const { return stride_; }

  // Equal ids mean equal codes: a region has few colours, so each text is made once.
  int idAt(int i) const { return ids_[static_cast<size_t>(i)]; }
  // Alpha is not 0.
  bool presentAt(int i) const { return flags_[static_cast<size_t>(i)] & PRESENT; }
  // 0 < alpha < 1: a ground-image pixel.
  bool isGroundPixelAt(int i) const { return flags_[static_cast<size_t>(i)] & GROUND_PIXEL; }
  // Alpha exactly 1: an object-image pixel.
  bool isObjectPixelAt(int i) const { return flags_[static_cast<size_t>(i)] & OBJECT_PIXEL; }

  // The whole grid, for passes over every cell at once: a flag byte per cell, and a
  // byte that is 0 for a cell of no ground kind and tells the ground kinds of the
  // image apart otherwise (equal bytes, equal codes).
  enum : uint8_t { PRESENT = 1, GROUND_PIXEL = 2, OBJECT_PIXEL = 4 };
  const uint8_t* flags() const { return flags_.data(); }
  const uint8_t* groundKinds() const { return groundKinds_.data(); }
  int cellCount() const { return static_cast<int>(flags_.size()); }

  // Any coordinates, clamped to the image like RegionPixels reads.
  int id(int x, int y) const { return idAt(clamped(x, y)); }
  bool present(int x, int y) const { return presentAt(clamped(x, y)); }
  bool isGroundPixel(int x, int y) const { return isGroundPixelAt(clamped(x, y)); }
  bool isObjectPixel(int x, int y) const { return isObjectPixelAt(clamped(x, y)); }

  const std::string& codeOf(int id) const { return codes_[static_cast<size_t>(id)]; }
  const std::string& code(int x, int y) const { return codeOf(id(x, y)); }
  int idCount() const { return static_cast<int>(codes_.size()); }

 private:
  int clamped(int x, int y) const {
    return at(x < 0 ? 0 : (x >= width_ ? width_ - 1 : x), y < 0 ? 0 : (y >= height_ ? height_ - 1 : y));
  }

  int width_;
  int height_;
  int stride_;
  // Id 0 is the empty code of a transparent pixel.
  std::vector<int32_t> ids_;
  std::vector<uint8_t> flags_;
  std::vector<uint8_t> groundKinds_;
  std::vector<std::string> codes_;
};
