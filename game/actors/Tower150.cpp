/*
 * Runs a fixed gun with a turning turret. Attaching a record rebuilds the weapons through the
 * virtual setupWeapon, and start finds the parts and sets the turret's first angle. Update, for a
 * living tower, runs the weapons and then turns the turret toward the target they hold.
 */
#include "game/actors/Tower150.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "game/actors/ObjVisibility.h"
#include "game/objects/BaseObj.h"
#include "game/weapons/GunsHighArc.h"
#include "game/weapons/WeaponRange.h"
#include "game/core/Instance.h"

void Tower150::onBaseAttached() {
  // Emptied first, so attaching a record again does not add a second gun to the old one.
  weapons.clean();
  setupWeapon();
}

void Tower150::setupWeapon() { weapons.add(std::make_unique<Gun150>(baseObj, WeaponRange::EXTRA_LARGE())); }

float Tower150::startTopAngle() const { return static_cast<float>(Instance::GET().random.range(0, 360)); }

void Tower150::start() {
  top = gameObject().findChild("top");
  rb = gameObject().getComponent<eng::Rigidbody2D>();
  collider2d = gameObject().getComponent<eng::Collider2D>();
  bottomRenderer = gameObject().getComponent<eng::Renderer>();
  if (eng::GameObject* t = top.get()) {
    topRenderer = t->getComponent<eng::Renderer>();
    t->transform().setRotation(startTopAngle());
  }
  checkDeathState();
}

void Tower150::update() {
  onUpdate1();
  checkDeathState();
  lifeIndicator.onObjectCycle(baseObj.get());
  if (!baseObj || baseObj->isDeath) return;
  weapons.cycle(1.0f);
  // A tower without a "top" child still runs its weapons; just the turning is skipped.
  if (eng::GameObject* t = top.get()) {
    weapons.attachTopTransform(t->transform());
    updateTopAngle(weapons.getTargetOfTopWeapon().get(), t->transform(), transform());
  }
}

void Tower150::onDeath() {
  setRenderersVisible(gameObject(), false);
  if (eng::Collider2D* c = collider2d.get()) c->setEnabled(false);
}

void Tower150::onResurrect() {
  setRenderersVisible(gameObject(), true);
  // Undoes onDeath; the position is left alone, as the tower does not move.
  if (eng::Collider2D* c = collider2d.get()) c->setEnabled(true);
}

void Tower150::onDestroy() {
  lifeIndicator.destroyBar();
  BaseBehaviour::onDestroy();
}
