/*
 * Creates masks as opaque black and stores them twice in the cache: in a grid for lookup by index
 * and in a list for iteration. get returns null for a region not added yet.
 */
#include "game/map/OpenedMapRegion.h"

#include <stdexcept>
#include <string>

#include "game/world/Region.h"

namespace {
constexpr int kSide = Region::CELLS_IN_REGION;
}

OpenedMapRegion::OpenedMapRegion(int globalIndexX, int globalIndexY)
    : globalIndexX(globalIndexX), globalIndexY(globalIndexY), pixels(pixelsBlack(), kSide, kSide) {}

const std::vector<eng::Color>& OpenedMapRegion::pixelsBlack() {
  static const std::vector<eng::Color> black(static_cast<size_t>(kSide * kSide), eng::Color{0.0f, 0.0f, 0.0f, 1.0f});
  return black;
}

void RegionPixelsMapCache::checkIndex(int x, int y) {
  if (x < 0 || x >= MAX_INDEX || y < 0 || y >= MAX_INDEX)
    throw std::out_of_range("map region " + std::to_string(x) + ", " + std::to_string(y) + " is outside the cache");
}

std::shared_ptr<OpenedMapRegion> RegionPixelsMapCache::get(int x, int y) const {
  checkIndex(x, y);
  return array[static_cast<size_t>(x)][static_cast<size_t>(y)];
}

// The region must not be null. The index is checked first, so a throw changes nothing. Duplicates
// are not detected: the grid keeps the newest but the list keeps both, so callers try get
// beforehand.
void RegionPixelsMapCache::add(const std::shared_ptr<OpenedMapRegion>& region) {
  checkIndex(region->globalIndexX, region->globalIndexY);
  list.push_back(region);
  array[static_cast<size_t>(region->globalIndexX)][static_cast<size_t>(region->globalIndexY)] = region;
}

void RegionPixelsMapCache::clear() {
  list.clear();
  array = Grid{};
}
