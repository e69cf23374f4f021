// One decoded region image: RGBA floats, row 0 at the bottom so image y grows like world y.
#pragma once

#include <vector>

#include "engine/core/Math.h"

class RegionPixels {
 public:
  RegionPixels() = default;
  RegionPixels(std::vector<eng::Color> pixels, int width, int height)
      : pixels(std::move(pixels)), width(width), height(height) {}

  std::vector<eng::Color> pixels;
  int width = 0;
  int height = 0;

  // Coordinates are clamped to the image: reads beyond an edge give the edge pixel.
  eng::Color getPixel(int x, int y) const { return pixels[static_cast<size_t>(calcIndex(x, y))]; }
  void setPixel(int x, int y, eng::Color pixelColor) { pixels[static_cast<size_t>(calcIndex(x, y))] = pixelColor; }
  int calcIndex(int x, int y) const;
};
