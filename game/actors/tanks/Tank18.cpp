/*
 * Extends the common tank with a ram drive and a drill. The HP raise happens when the record is
 * attached, the drill behaviour is created on start, and the drill's picture follows death and
 * return.
 */
#include "game/actors/tanks/Tank18.h"

#include "engine/core/GameObject.h"
#include "game/objects/BaseObj.h"
#include "game/weapons/WeaponDrillBehaviour.h"
#include "game/core/Instance.h"
#include "game/world/ObjFactory.h"

Tank18::Tank18() : Tank18(TankKinds::of("Tank18")) {}

Tank18::Tank18(const TankKind& kind) : Tank05(kind) {}

void Tank18::onBaseAttached() {
  BaseObj* r = baseObj.get();
  if (r && r->type == ObjFactory::TANK_18 && !r->isStrong && Instance::GET().player.requestedLvl > 3) {
    const float catalogue = ObjFactory::getMaxHp(ObjFactory::TANK_18);
    const float raised = catalogue * HP_MULT_AFTER_LVL_3;
    if (r->hpMax != raised) r->hpMax = raised;
    // Only a full record is lifted: with a catalogue value of 100, 100 HP becomes 120 while 60
    // stays 60.
    if (r->hp == catalogue) r->hp = raised;
  }
  Tank05::onBaseAttached();
  driveIntoTarget();
}

void Tank18::start() {
  newSprite = gameObject().findChild("New Sprite");
  Tank05::start();
  WeaponDrillBehaviour::create(baseObj);
}

void Tank18::onDeath() {
  Tank05::onDeath();
  if (eng::GameObject* drill = newSprite.get()) drill->setActive(false);
}

void Tank18::onResurrect() {
  Tank05::onResurrect();
  if (eng::GameObject* drill = newSprite.get()) drill->setActive(true);
}
