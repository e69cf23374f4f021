// Rough obstacle test for grid steps: a box around every immovable record of the one
// chunk that holds the point.
#pragma once

#include "game/world/Cell.h"

class BaseObj;
class Chunk;

class RoughCollisionCheck {
 public:
  // Half-side of the blocked square around an obstacle.
  static constexpr float collisionDist = 0.8f * static_cast<float>(Cell::POINTS_IN_CELL);

  // A point in a chunk that is not loaded is free.
  static bool hasCollisionSimple(float x, float y);
  static bool hasCollisionInChunk(float x, float y, const Chunk& chunk);
  // Strictly inside the square around the record.
  static bool hasRoughCollision(float x, float y, const BaseObj& baseObj);
};
