// The loaded regions of the current scene, in load order and by index.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "game/world/Region.h"

class RegionsCache {
 public:
  static constexpr int MAX_INDEX = 30;

  // Throws std::out_of_range for an index outside 0..29.
  std::shared_ptr<Region> get(int x, int y) const;
  void add(const std::shared_ptr<Region>& region);
  // A second region for the same indices is ignored.
  void addIfNotContains(const std::shared_ptr<Region>& region);
  const std::vector<std::shared_ptr<Region>>& getList() const { return list; }
  int getCount() const { return static_cast<int>(list.size()); }
  void clear();

 private:
  using Grid = std::array<std::array<std::shared_ptr<Region>, MAX_INDEX>, MAX_INDEX>;
  static void checkIndex(int x, int y);

  std::vector<std::shared_ptr<Region>> list;
  Grid array;
};
