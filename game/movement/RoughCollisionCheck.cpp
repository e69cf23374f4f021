/*
 * Finds the chunk holding a point and reports whether a living, routing-relevant record in it is
 * too close.
 */
#include "game/movement/RoughCollisionCheck.h"

#include <cmath>

#include "game/objects/BaseObj.h"
#include "game/core/Instance.h"
#include "game/world/Chunk.h"

bool RoughCollisionCheck::hasCollisionSimple(float x, float y) {
  const Chunk* chunk = Instance::GET().gameData.getChunkForIndex(Chunk::globalChunkIndexForPosition(x),
                                                                 Chunk::globalChunkIndexForPosition(y));
  return chunk && hasCollisionInChunk(x, y, *chunk);
}

bool RoughCollisionCheck::hasCollisionInChunk(float x, float y, const Chunk& chunk) {
  for (const auto& obj : chunk.objects())
    if (obj->shouldCheckRoutingCollision && !obj->isDeath && hasRoughCollision(x, y, *obj)) return true;
  return false;
}

// With 0.8 of a cell, an obstacle centred on a grid point blocks that point but leaves the
// neighbours a full cell away free.
bool RoughCollisionCheck::hasRoughCollision(float x, float y, const BaseObj& baseObj) {
  return std::fabs(x - baseObj.x) < collisionDist && std::fabs(y - baseObj.y) < collisionDist;
}
