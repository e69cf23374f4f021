/*
 * Prepares the chunk grid and finds chunks in it. Global lookups are reduced to local ones, so a
 * single range check covers both.
 */
#include "game/world/Region.h"

#include <stdexcept>
#include <string>

Region::Region(int globalIndexX, int globalIndexY) : globalIndexX(globalIndexX), globalIndexY(globalIndexY) {
  for (int i = 0; i < CHUNKS_IN_REGION; ++i)
    for (int j = 0; j < CHUNKS_IN_REGION; ++j) {
      Chunk& chunk = chunks[i][j];
      chunk.inRegionIndexX = i;
      chunk.inRegionIndexY = j;
      // Chunks keep this address, so listMemory must outlive them.
      chunk.useListMemory(&listMemory);
    }
}

Chunk& Region::getChunkForGlobalIndex(int globalChunkX, int globalChunkY) {
  // Region 2 turns global chunk 60 into 60 - 2 * 25 = 10; region -1 turns -25 into 0.
  return getChunkForLocalIndex(globalChunkX - globalIndexX * CHUNKS_IN_REGION,
                               globalChunkY - globalIndexY * CHUNKS_IN_REGION);
}

Chunk& Region::getChunkForLocalIndex(int localIndexX, int localIndexY) {
  if (localIndexX < 0 || localIndexX >= CHUNKS_IN_REGION || localIndexY < 0 || localIndexY >= CHUNKS_IN_REGION)
    throw std::out_of_range("chunk " + std::to_string(localIndexX) + ", " + std::to_string(localIndexY) +
                            " is outside the region");
  return chunks[static_cast<size_t>(localIndexX)][static_cast<size_t>(localIndexY)];
}
