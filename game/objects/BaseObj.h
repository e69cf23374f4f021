// The plain record of one world object. The record is the truth: it outlives the
// engine object made for it near the player and is what the world save stores.
#pragma once

#include <any>
#include <memory>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Handle.h"

class BaseBehaviour;

// Who fights whom.
struct Alliance {
  static constexpr int32_t DEFAULT = 0;
  static constexpr int32_t PLAYER = 1;
  static constexpr int32_t ENEMY = 2;
  static constexpr int32_t ATTACK_ALL = 3;

  // Neutral scenery never fights; otherwise different sides do, unless war is off.
  static bool needAttack(int32_t src, int32_t candidate);
};

class BaseObj;

// Whether damage counts as the player's (multiplied by the player's bonus, earning experience).
struct DamageOwner {
  static constexpr int32_t EMPTY = 0;
  static constexpr int32_t PLAYER = 1;

  static int32_t from(const BaseObj* baseObj);
};

class BaseObj : public std::enable_shared_from_this<BaseObj> {
 public:
  static constexpr int32_t NO_CHUNK = -9999;
  static constexpr float LIFETIME_UNLIMITED = 999999.0f;

  BaseObj(std::string_view type, float originX, float originY);

  // Scenery that can be pushed about and destroyed.
  static bool isActiveDecorType(std::string_view type);

  bool isInSmoke() const { return smokeCounter > 0; }
  // Chunk indices of the current position, without touching any chunk list.
  void justUpdateChunkIndex();

  // The live engine object, made from the kind's template when there is none (a
  // reference to an object of a scene that has gone counts as none).
  eng::GameObject* getOrCreate();
  void destroy();
  void updatePosition(float xNew, float yNew);
  void updatePositionAndRotation(float xNew, float yNew, float rotationNew);
  // Re-files the record in the chunk of its position; leaving the active window
  // destroys the engine object of anything but the player.
  void updateBaseChunk(bool createIfNeeded = false);
  void removeFromCurrentChunk();
  void onBeforeDeathByExternalDamage();

  std::string type;
  int32_t originRegionX;
  int32_t originRegionY;
  float originX;
  float originY;
  float x;
  float y;
  float rotation = 0.0f;
  float originRotation = 0.0f;
  int32_t alliance = Alliance::DEFAULT;
  bool isInteractable = false;
  bool isMovable = false;
  bool isPlayer = false;
  bool removeOnDeath = false;
  float lifeTimeRemains = LIFETIME_UNLIMITED;
  // Attachments of effects by name ("TimeEffect", "DefPointEffect", "bird_push").
  std::unordered_map<std::string, std::any> extras;
  bool shouldCheckRoutingCollision = false;
  float hp = 0.0f;
  float hpMax = 0.0f;
  float hpRegen = 0.0f;
  float shield = 0.0f;
  float shieldMax = 0.0f;
  float shieldRegen = 0.0f;
  // Wall-clock milliseconds.
  int64_t lastDeathTime = 0;
  bool respBlockedUntilOut = false;
  int64_t respInterval = 5000;
  bool isDeath = false;
  bool isFlying = false;
  float slowDownEffect = 1.0f;
  float slowDownEffectRemains = 0.0f;
  int32_t smokeCounter = 0;
  float extraHitDist = 0.0f;
  bool isStrong = false;
  eng::ObjRef gameObj;
  eng::Ref<BaseBehaviour> baseBehavoiur;
  int32_t chunkIndexX = NO_CHUNK;
  int32_t chunkIndexY = NO_CHUNK;
};
