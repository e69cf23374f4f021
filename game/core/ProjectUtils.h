// Small shared operations: placing, turning and scaling engine objects, images from
// pixels, and the proximity searches over near-object lists and chunks.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "engine/core/Math.h"
#include "game/objects/BaseObj.h"
#include "game/core/ProjectMath.h"

namespace eng {
class GameObject;
class Image;
class Transform;
}  // namespace eng

class Chunk;
class GameRandom;

class ProjectUtils {
 public:
  // A null object is left alone.
  static void setXY(eng::GameObject* obj, float x, float y);
  static void setAngle(eng::GameObject* obj, float angle);
  static void setAngle(eng::Transform& transform, float angle);
  static void setScale(eng::GameObject* obj, float reqScale);
  static void setScaleMult(eng::GameObject* obj, float scaleMult);

  // [0, 1) from the given generator (the game's shared one on the main thread).
  static float nextFloat(GameRandom& rnd);

  // Pixels row by row from the bottom row; reads past an edge give the edge pixel.
  static eng::Image createTexture(int side, std::span<const eng::Color> pixels);
  static eng::Image createTexture(int w, int h, std::span<const eng::Color> pixels);
  // Nothing for bytes that are not a valid PNG.
  static std::optional<eng::Image> textureFromBytes(std::span<const uint8_t> bytes);

  // Over the near-object list (any range of record pointers): a live enemy closer than
  // noEnemyDist to the player's position.
  template <class NearList>
  static bool haveEnemyNear(float playerX, float playerY, float noEnemyDist, const NearList& nearest) {
    for (const auto& obj : nearest)
      if (obj->alliance == Alliance::ENEMY && !obj->isDeath &&
          ProjectMath::getDistance(obj->x, obj->y, playerX, playerY) < noEnemyDist)
        return true;
    return false;
  }
  // A live record other than the player's within dist on both axes.
  template <class NearList>
  static bool haveInteractableNearRough(float playerX, float playerY, float dist, const NearList& nearest) {
    for (const auto& obj : nearest)
      if (!obj->isDeath && !obj->isPlayer && std::fabs(obj->x - playerX) < dist && std::fabs(obj->y - playerY) < dist)
        return true;
    return false;
  }

  // In the chunk at (x, y) (nullptr when it is not loaded): the first unmovable record
  // within a tenth of a cell on both axes.
  static std::shared_ptr<BaseObj> findUnmovableInPosition(const Chunk* chunk, float x, float y);
  static std::shared_ptr<BaseObj> findTypeInPositionInChunk(const Chunk& objChunk, std::string_view type, float x,
                                                            float y);
};
