/*
 * Keeps a pushable object and its record in step. The record gives the starting angle; after that,
 * each update of a living object limits its position and then reports it to the record.
 */
#include "game/actors/DecorStone.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "game/actors/ObjVisibility.h"
#include "game/objects/BaseObj.h"

void DecorStone::start() {
  rb = gameObject().getComponent<eng::Rigidbody2D>();
  collider2d = gameObject().getComponent<eng::Collider2D>();
  bottomRenderer = gameObject().getComponent<eng::Renderer>();
  if (baseObj) transform().setRotation(baseObj->rotation);
  checkDeathState();
}

void DecorStone::update() {
  checkDeathState();
  if (!baseObj || baseObj->isDeath) return;
  limitPositionByRegion(transform(), rb.get(), eng::BodyType::Dynamic);
  notifyBaseObjPosition(transform());
}

void DecorStone::onDeath() {
  setRenderersVisible(gameObject(), false);
  // With the collider off, a hidden stone no longer stands in anyone's way.
  if (eng::Collider2D* c = collider2d.get()) c->setEnabled(false);
}

void DecorStone::onResurrect() {
  setRenderersVisible(gameObject(), true);
  if (eng::Collider2D* c = collider2d.get()) c->setEnabled(true);
  moveTransformToXY(transform());
}
