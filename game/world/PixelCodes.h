// The kind text of every pixel of one region image, computed once per build so the
// neighbour tests of the builder do not convert colours again.
#pragma once

#include <string>
#include <vector>

#include "game/world/RegionPixels.h"

class PixelCodes {
 public:
  explicit PixelCodes(const RegionPixels& pixels);

  int width() const { return width_; }
  int height() const { return height_; }
  // Coordinates clamp to the image, like RegionPixels reads.
  const std::string& code(int x, int y) const { return cells_[index(x, y)].code; }
  // Alpha is not 0.
  bool present(int x, int y) const { return cells_[index(x, y)].alpha != 0.0f; }
  // 0 < alpha < 1: a ground-image pixel.
  bool isGroundPixel(int x, int y) const;
  // Alpha exactly 1: an object-image pixel.
  bool isObjectPixel(int x, int y) const { return cells_[index(x, y)].alpha == 1.0f; }
  // Present and one of the eight ground kinds.
  bool isGroundKind(int x, int y) const { return cells_[index(x, y)].groundKind; }

 private:
  struct Entry {
    std::string code;
    float alpha = 0.0f;
    bool groundKind = false;
  };
  size_t index(int x, int y) const;

  int width_;
  int height_;
  std::vector<Entry> cells_;
};
