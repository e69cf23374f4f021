/*
 * Clamps coordinates into a row-major index: in a 50 x 50 image (60, 2) gives 49 + 2 * 50 = 149.
 */
#include "game/world/RegionPixels.h"

#include <algorithm>

int RegionPixels::calcIndex(int x, int y) const {
  int cx = std::clamp(x, 0, width - 1);
  int cy = std::clamp(y, 0, height - 1);
  return cx + cy * width;
}
