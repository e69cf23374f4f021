// The explored-area mask of one region (one pixel per cell: clear where seen, opaque
// black where not) and the masks known in this process, by region index.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "game/world/RegionPixels.h"

class OpenedMapRegion {
 public:
  // A new mask: everything unexplored.
  OpenedMapRegion(int globalIndexX, int globalIndexY);

  int globalIndexX;
  int globalIndexY;
  RegionPixels pixels;

  // 2500 opaque black pixels, shared by every new mask.
  static const std::vector<eng::Color>& pixelsBlack();
};

class RegionPixelsMapCache {
 public:
  static constexpr int MAX_INDEX = 30;

  // Throws std::out_of_range for an index outside 0..29.
  std::shared_ptr<OpenedMapRegion> get(int x, int y) const;
  void add(const std::shared_ptr<OpenedMapRegion>& region);
  const std::vector<std::shared_ptr<OpenedMapRegion>>& getList() const { return list; }
  int getCount() const { return static_cast<int>(list.size()); }
  void clear();

 private:
  using Grid = std::array<std::array<std::shared_ptr<OpenedMapRegion>, MAX_INDEX>, MAX_INDEX>;
  static void checkIndex(int x, int y);

  std::vector<std::shared_ptr<OpenedMapRegion>> list;
  Grid array;
};
