/*
 * Keeps a world record, its engine object and its place in the chunk lists in step. A position
 * change runs through updateBaseChunk, which moves the record from one chunk's list to another's
 * and then destroys or makes the engine object depending on whether the new chunk is active.
 * getOrCreate and destroy bound the engine object's life and change the object and behaviour
 * references together. The record survives destroy, so a later getOrCreate builds a fresh object
 * at the record's current position.
 */
#include "game/objects/BaseObj.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/objects/BaseBehaviour.h"
#include "game/core/Instance.h"
#include "game/core/Settings.h"

#include "game/world/Chunk.h"
#include "game/world/ObjFactory.h"
#include "game/world/Region.h"

BaseObj::BaseObj(std::string_view type, float originX, float originY)
    : type(type),
      originRegionX(Region::getIndexForWorldPosition(originX)),
      originRegionY(Region::getIndexForWorldPosition(originY)),
      originX(originX),
      originY(originY),
      x(originX),
      y(originY) {}

bool BaseObj::isActiveDecorType(std::string_view type) {
  return type == ObjFactory::DECOR_STONE || type == ObjFactory::DECOR_WOOD;
}

// Stores the indices without filing the record, so updateBaseChunk then returns early until the
// position crosses into another chunk.
void BaseObj::justUpdateChunkIndex() {
  chunkIndexX = Chunk::globalChunkIndexForPosition(x);
  chunkIndexY = Chunk::globalChunkIndexForPosition(y);
}

eng::GameObject* BaseObj::getOrCreate() {
  if (eng::GameObject* live = gameObj.get()) return live;
  eng::GameObject* created = ObjFactory::createGameObj(type, x, y);
  gameObj = created;
  // Cleared before the null check, so a failed creation leaves no behaviour of an earlier object
  // behind.
  baseBehavoiur.reset();
  if (!created) return nullptr;
  if (BaseBehaviour* behaviour = created->getComponent<BaseBehaviour>()) {
    baseBehavoiur = behaviour;
    // lock() yields null when no shared_ptr owns the record, where shared_from_this() would throw.
    behaviour->attach(weak_from_this().lock());
  }
  // Added to the rotation the template gives the object, not put in its place.
  if (originRotation != 0.0f) {
    eng::Transform& t = created->transform();
    t.setLocalRotation(t.localRotation() + originRotation);
  }
  return created;
}

void BaseObj::destroy() {
  eng::GameObject* live = gameObj.get();
  if (!live) {
    gameObj.reset();
    return;
  }
  // The behaviour is told first, while its reference still resolves and the object has not yet
  // been handed to the engine for destruction.
  if (BaseBehaviour* behaviour = baseBehavoiur.get()) behaviour->onDestroy1();
  baseBehavoiur.reset();
  eng::destroy(live);
  gameObj.reset();
  respBlockedUntilOut = false;
}

void BaseObj::updatePosition(float xNew, float yNew) {
  x = xNew;
  y = yNew;
  updateBaseChunk(false);
}

void BaseObj::updatePositionAndRotation(float xNew, float yNew, float rotationNew) {
  x = xNew;
  y = yNew;
  rotation = rotationNew;
  updateBaseChunk(false);
}

void BaseObj::updateBaseChunk(bool createIfNeeded) {
  const int newX = Chunk::globalChunkIndexForPosition(x);
  const int newY = Chunk::globalChunkIndexForPosition(y);
  if (newX == chunkIndexX && newY == chunkIndexY) return;
  // The old list may hold the last reference to this record.
  std::shared_ptr<BaseObj> self = weak_from_this().lock();
  removeFromCurrentChunk();
  if (Chunk* chunk = Instance::GET().gameData.getChunkForIndex(newX, newY)) {
    if (self) chunk->addIfNotContains(self);
    // An inactive chunk only ever destroys and an active one only ever creates, so at most one of
    // these two lines acts.
    if (!chunk->isActive && !isPlayer) destroy();
    if (createIfNeeded && chunk->isActive && !isPlayer) getOrCreate();
  }
  chunkIndexX = newX;
  chunkIndexY = newY;
}

void BaseObj::removeFromCurrentChunk() {
  if (Chunk* chunk = Instance::GET().gameData.getChunkForIndex(chunkIndexX, chunkIndexY)) {
    auto& list = chunk->objects();
    // Matches by identity. The erase may drop the last shared reference while the index writes
    // below still touch this record, so the caller must hold a reference of its own, as
    // updateBaseChunk does.
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& o) { return o.get() == this; });
    if (it != list.end()) list.erase(it);
  }
  chunkIndexX = NO_CHUNK;
  chunkIndexY = NO_CHUNK;
}

void BaseObj::onBeforeDeathByExternalDamage() {
  if (BaseBehaviour* behaviour = baseBehavoiur.get()) behaviour->onBeforeDeathByExternalDamage();
}

bool Alliance::needAttack(int32_t src, int32_t candidate) {
  if (src == DEFAULT || candidate == DEFAULT) return false;
  // Equal sides never fight, so two ATTACK_ALL records leave each other alone, while PLAYER (1)
  // against ENEMY (2) gives true unless noWar is set.
  return !Settings::noWar && src != candidate;
}

int32_t DamageOwner::from(const BaseObj* baseObj) {
  if (!baseObj) return EMPTY;
  if (baseObj->isPlayer || baseObj->type == ObjFactory::MAP_MINE_GUN_PLAYER ||
      baseObj->type == ObjFactory::PLACED_DRONE_PLAYER || baseObj->type == ObjFactory::PLACED_DRONE_PLAYER_D)
    return PLAYER;
  return EMPTY;
}
