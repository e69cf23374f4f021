// One 50 x 50 cell square of the world, authored as one object image and one ground image.
#pragma once

#include <array>
#include <cmath>

#include "game/core/ProjectMath.h"
#include "game/world/Cell.h"
#include "game/world/Chunk.h"

class Region {
 public:
  static constexpr int CHUNKS_IN_REGION = 25;
  static constexpr int CELLS_IN_REGION = CHUNKS_IN_REGION * Chunk::CELLS_IN_CHUNK;
  static constexpr int POINTS_IN_REGION = CELLS_IN_REGION * Cell::POINTS_IN_CELL;

  static int getIndexForWorldPosition(float worldPosition) {
    return ProjectMath::truncate(worldPosition / static_cast<float>(POINTS_IN_REGION));
  }
  // Remainder with the sign of worldPosition.
  static float getInRegionPosition(float worldPosition) {
    return std::fmod(worldPosition, static_cast<float>(POINTS_IN_REGION));
  }
  static int getChunkLocalIndexForCell(int cellIndex) { return cellIndex / Chunk::CELLS_IN_CHUNK; }

  Region(int globalIndexX, int globalIndexY);

  int globalIndexX;
  int globalIndexY;
  // Where the chunks' lists live; declared first so that it outlives them.
  RegionListMemory listMemory;
  // Indexed [local x][local y].
  std::array<std::array<Chunk, CHUNKS_IN_REGION>, CHUNKS_IN_REGION> chunks;
  int enemiesCount = 0;

  // Throw std::out_of_range when the local index is outside 0..24.
  Chunk& getChunkForGlobalIndex(int globalChunkX, int globalChunkY);
  Chunk& getChunkForLocalIndex(int localIndexX, int localIndexY);
};
