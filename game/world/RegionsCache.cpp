/*
 * Keeps each region both in a list in load order and in a grid for lookup by index.
 */
#include "game/world/RegionsCache.h"

#include <stdexcept>
#include <string>

void RegionsCache::checkIndex(int x, int y) {
  if (x < 0 || x >= MAX_INDEX || y < 0 || y >= MAX_INDEX)
    throw std::out_of_range("region " + std::to_string(x) + ", " + std::to_string(y) + " is outside the cache");
}

std::shared_ptr<Region> RegionsCache::get(int x, int y) const {
  checkIndex(x, y);
  // Null when no region is loaded there.
  return array[static_cast<size_t>(x)][static_cast<size_t>(y)];
}

void RegionsCache::add(const std::shared_ptr<Region>& region) {
  // Checked first, so a bad index throws before either container changes.
  checkIndex(region->globalIndexX, region->globalIndexY);
  // The list grows even when the grid slot is replaced.
  list.push_back(region);
  array[static_cast<size_t>(region->globalIndexX)][static_cast<size_t>(region->globalIndexY)] = region;
}

void RegionsCache::addIfNotContains(const std::shared_ptr<Region>& region) {
  if (!get(region->globalIndexX, region->globalIndexY)) add(region);
}

void RegionsCache::clear() {
  list.clear();
  array = Grid{};
}
