/*
 * Flies an aircraft from its record. Attaching a record fits one rocket launcher and hands the
 * record to the movement; start then gives the movement its transform. Each update of a living
 * aircraft moves it, limits the position, reports that to the record and runs the weapons last.
 */
#include "game/actors/Airplane01.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "game/actors/ActorWeapons.h"
#include "game/actors/ObjVisibility.h"
#include "game/combat/BaseObj.h"
#include "game/combat/Guns.h"
#include "game/combat/WeaponRange.h"

namespace {

constexpr ActorWeapon kWeapons[] = {{makeWeapon<RocketLauncher2>, WeaponRange::MEDIUM, false}};

}  // namespace

void Airplane01::onBaseAttached() {
  fitActorWeapons(kWeapons, weapons, baseObj);
  movement.initBase(baseObj);
}

void Airplane01::start() {
  topRenderer = gameObject().getComponent<eng::Renderer>();
  rb = gameObject().getComponent<eng::Rigidbody2D>();
  movement.initBody(transform());
  if (baseObj) transform().setRotation(baseObj->rotation);
  checkDeathState();
}

void Airplane01::update() {
  onUpdate1();
  checkDeathState();
  lifeIndicator.onObjectCycle(baseObj.get());
  // The death check and the life bar come before this return, so both go on for a dead record.
  if (!baseObj || baseObj->isDeath) return;
  movement.cycle();
  limitPositionByRegion(transform(), rb.get(), eng::BodyType::Dynamic);
  notifyBaseObjPosition(transform());
  weapons.cycle();
}

void Airplane01::onDeath() { setRenderersVisible(gameObject(), false); }

void Airplane01::onResurrect() {
  setRenderersVisible(gameObject(), true);
  moveTransformToXY(transform());
}

void Airplane01::onDestroy() {
  lifeIndicator.destroyBar();
  BaseBehaviour::onDestroy();
}
