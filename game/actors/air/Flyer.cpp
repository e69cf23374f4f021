/*
 * Runs the frame of a flyer bound to a record: death state and life bar first, then, for a living
 * record, steering, region limit, position report and weapons. Derived classes supply move and
 * call takeParts and finishStart from start.
 */
#include "game/actors/air/Flyer.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "game/actors/ObjVisibility.h"
#include "game/objects/BaseObj.h"

void Flyer::takeParts() {
  topRenderer = gameObject().getComponent<eng::Renderer>();
  rb = gameObject().getComponent<eng::Rigidbody2D>();
}

void Flyer::finishStart() {
  if (baseObj) transform().setRotation(baseObj->rotation);
  checkDeathState();
}

void Flyer::update() {
  onUpdate1();
  checkDeathState();
  lifeIndicator.onObjectCycle(baseObj.get());
  if (!baseObj || baseObj->isDeath) return;
  move();
  // Limited before the report, so the record receives the corrected position.
  limitPositionByRegion(transform(), rb.get(), eng::BodyType::Dynamic);
  notifyBaseObjPosition(transform());
  weapons.cycle();
}

void Flyer::onDeath() { setRenderersVisible(gameObject(), false); }

void Flyer::onResurrect() {
  setRenderersVisible(gameObject(), true);
  moveTransformToXY(transform());
}

void Flyer::onDestroy() {
  lifeIndicator.destroyBar();
  BaseBehaviour::onDestroy();
}
