/*
 * Runs a box that the player or another movable object breaks by pushing it. Collision callbacks
 * remember the movable object in contact, and update measures how long it has been pressing and
 * how far the box has shifted. Either limit breaks the box, but only the player gets a reward.
 * Death hides the box and returns its record to the origin, and resurrection shows it there again.
 */
#include "game/player/ResBoxObjBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/actors/ObjVisibility.h"
#include "game/objects/BaseObj.h"
#include "game/combat/HitController.h"
#include "game/core/BuildConfig.h"
#include "game/core/Instance.h"
#include "game/core/ProjectMath.h"
#include "game/player/ResourcesObjBehaviour.h"
#include "game/presentation/Effects.h"
#include "game/world/ObjFactory.h"

// The levels edition draws up to 90 instead of 100, which trims the upper end of the range, where
// rewardPlayer creates a drone.
int ResBoxObjBehaviour::rollReward() { return Instance::GET().random.range(0, BuildConfig::IS_LEVELS ? 90 : 100); }

void ResBoxObjBehaviour::rewardPlayer(int roll, float x, float y) {
  if (roll < TECH_ROLL) {
    ResourcesObjBehaviour::reward(BOX_RESOURCES, x, y);
  } else if (roll < DRONE_ROLL) {
    ResTechObjBehaviour::reward(BOX_RESOURCES, x, y);
  } else {
    auto drone = ObjFactory::create(ObjFactory::DRON_01, x, y);
    drone->removeOnDeath = true;
    drone->updateBaseChunk(true);
  }
}

void ResBoxObjBehaviour::start() {
  collider2d = gameObject().getComponent<eng::Collider2D>();
  rb = gameObject().getComponent<eng::Rigidbody2D>();
  if (baseObj) transform().setRotation(baseObj->rotation);
  checkDeathState();
}

void ResBoxObjBehaviour::update() {
  checkDeathState();
  if (!baseObj || baseObj->isDeath) return;
  limitPositionByRegion(transform(), rb.get(), eng::BodyType::Dynamic);
  notifyBaseObjPosition(transform());
  // Own shared reference for this frame: onDeath clears collidedMovable, yet breakBox still has to
  // ask who did the pushing after it has killed the box.
  collidedRefCopy = collidedMovable;
  if (!collidedRefCopy) return;
  // Adds up over separate contacts, because ending a collision does not reset it; only death does.
  inCollisionTime += eng::Time::deltaTime();
  const float moved = ProjectMath::getDistance(baseObj->x, baseObj->y, baseObj->originX, baseObj->originY);
  if (inCollisionTime > collisionTimeToBreak || moved > distToBreak) breakBox();
  collidedRefCopy.reset();
}

void ResBoxObjBehaviour::breakBox() {
  HitController::makeDeath(*baseObj);
  ExplosionBoxTrash::create(baseObj->x, baseObj->y);
  if (collidedRefCopy->isPlayer) rewardPlayer(rollReward(), baseObj->x, baseObj->y);
}

void ResBoxObjBehaviour::onCollisionEnter2D(const eng::Collision2D& collision) {
  BaseBehaviour* other = tryGetBaseFromCollision(collision);
  // With several movable objects touching, the latest to arrive is the one tracked, and it alone
  // decides whether a reward is given.
  if (other && other->baseObj && other->baseObj->isMovable) collidedMovable = other->baseObj;
}

void ResBoxObjBehaviour::onCollisionExit2D(const eng::Collision2D& collision) {
  BaseBehaviour* other = tryGetBaseFromCollision(collision);
  // The end of contact with some other object must not clear the one being tracked.
  if (other && other->baseObj == collidedMovable) collidedMovable.reset();
}

void ResBoxObjBehaviour::onDeath() {
  setRenderersVisible(gameObject(), false);
  if (eng::Collider2D* c = collider2d.get()) c->setEnabled(false);
  collidedMovable.reset();
  inCollisionTime = 0.0f;
  // Back at the origin the shifted distance is zero, so a revived box does not break at the first
  // touch.
  baseObj->updatePositionAndRotation(baseObj->originX, baseObj->originY, 0.0f);
}

void ResBoxObjBehaviour::onResurrect() {
  setRenderersVisible(gameObject(), true);
  if (eng::Collider2D* c = collider2d.get()) c->setEnabled(true);
  transform().setRotation(0.0f);
  moveTransformToXY(transform());
}
