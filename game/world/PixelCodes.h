// The kind text of every pixel of one region image, computed once per build so the
// neighbour tests of the builder do not convert colours again.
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
  // Coordinates clamp to the image, like RegionPixels reads.
  const std::string& code(int x, int y) const { return codes_[cells_[index(x, y)].id]; }
  // Equal ids mean equal codes: a region has few colours, so each text is made once.
  int id(int x, int y) const { return cells_[index(x, y)].id; }
  const std::string& codeOf(int id) const { return codes_[static_cast<size_t>(id)]; }
  int idCount() const { return static_cast<int>(codes_.size()); }
  // Alpha is not 0.
  bool present(int x, int y) const { return cells_[index(x, y)].flags & PRESENT; }
  // 0 < alpha < 1: a ground-image pixel.
  bool isGroundPixel(int x, int y) const { return cells_[index(x, y)].flags & GROUND_PIXEL; }
  // Alpha exactly 1: an object-image pixel.
  bool isObjectPixel(int x, int y) const { return cells_[index(x, y)].flags & OBJECT_PIXEL; }
  // Present and one of the eight ground kinds.
  bool isGroundKind(int x, int y) const { return cells_[index(x, y)].flags & GROUND_KIND; }
  // The id when present and one of the eight ground kinds, else -1.
  int groundKindId(int x, int y) const { return cells_[index(x, y)].groundId; }

 private:
  enum : uint8_t { PRESENT = 1, GROUND_PIXEL = 2, OBJECT_PIXEL = 4, GROUND_KIND = 8 };
  struct Entry {
    int id = 0;  // 0: the empty code of a transparent pixel
    int groundId = -1;
    uint8_t flags = 0;
  };
  size_t index(int x, int y) const {
    const int cx = x < 0 ? 0 : (x >= width_ ? width_ - 1 : x);
    const int cy = y < 0 ? 0 : (y >= height_ ? height_ - 1 : y);
    return static_cast<size_t>(cx + cy * width_);
  }

  int width_;
  int height_;
  std::vector<Entry> cells_;
  std::vector<std::string> codes_;
};
