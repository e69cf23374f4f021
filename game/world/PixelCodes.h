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
  int idAt(int i) const { return cells_[static_cast<size_t>(i)].id; }
  // Present and one of the eight ground kinds.
  bool isGroundKindAt(int i) const { return cells_[static_cast<size_t>(i)].flags & GROUND_KIND; }
  // Alpha is not 0.
  bool presentAt(int i) const { return cells_[static_cast<size_t>(i)].flags & PRESENT; }
  // 0 < alpha < 1: a ground-image pixel.
  bool isGroundPixelAt(int i) const { return cells_[static_cast<size_t>(i)].flags & GROUND_PIXEL; }
  // Alpha exactly 1: an object-image pixel.
  bool isObjectPixelAt(int i) const { return cells_[static_cast<size_t>(i)].flags & OBJECT_PIXEL; }

  // Any coordinates, clamped to the image like RegionPixels reads.
  int id(int x, int y) const { return idAt(clamped(x, y)); }
  bool present(int x, int y) const { return presentAt(clamped(x, y)); }
  bool isGroundPixel(int x, int y) const { return isGroundPixelAt(clamped(x, y)); }
  bool isObjectPixel(int x, int y) const { return isObjectPixelAt(clamped(x, y)); }
  bool isGroundKind(int x, int y) const { return isGroundKindAt(clamped(x, y)); }

  const std::string& codeOf(int id) const { return codes_[static_cast<size_t>(id)]; }
  const std::string& code(int x, int y) const { return codeOf(id(x, y)); }
  int idCount() const { return static_cast<int>(codes_.size()); }

 private:
  enum : uint8_t { PRESENT = 1, GROUND_PIXEL = 2, OBJECT_PIXEL = 4, GROUND_KIND = 8 };
  struct Entry {
    int32_t id = 0;  // 0: the empty code of a transparent pixel
    uint8_t flags = 0;
  };
  int clamped(int x, int y) const {
    return at(x < 0 ? 0 : (x >= width_ ? width_ - 1 : x), y < 0 ? 0 : (y >= height_ ? height_ - 1 : y));
  }

  int width_;
  int height_;
  int stride_;
  std::vector<Entry> cells_;
  std::vector<std::string> codes_;
};
