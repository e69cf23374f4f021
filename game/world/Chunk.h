// Two by two cells of one region: the unit that gets live engine objects near the player.
#pragma once

#include <memory>
#include <vector>

#include "game/core/ProjectMath.h"
#include "game/world/Cell.h"
#include "game/world/DecorTile.h"
#include "game/world/RegionListAllocator.h"

class BaseObj;

class Chunk {
 public:
  using ObjectList = std::vector<std::shared_ptr<BaseObj>, RegionListAllocator<std::shared_ptr<BaseObj>>>;
  using DecorList = std::vector<DecorTile, RegionListAllocator<DecorTile>>;

  static constexpr int CELLS_IN_CHUNK = 2;
  static constexpr int POINTS_IN_CHUNK = CELLS_IN_CHUNK * Cell::POINTS_IN_CELL;

  static int globalChunkIndexForPosition(float worldPosition) {
    return ProjectMath::truncate(worldPosition / static_cast<float>(POINTS_IN_CHUNK));
  }

  int inRegionIndexX = 0;
  int inRegionIndexY = 0;
  bool isActive = false;
  bool isBigGround = false;
  // Everything that acts, blocks or can be picked up; re-filed as it moves.
  ObjectList objects;
  // Ground tiles and other look-only records; they never move.
  DecorList decor;

  // Compared by identity.
  void addIfNotContains(const std::shared_ptr<BaseObj>& obj);
};
