/*
 * Drives a tank from its TankKind row. Attaching the record fits the weapons and gives the
 * movement its record; start finds the turret and hull and ties body, tracks and movement to the
 * hull. Each update then handles death state and life bar, and for a living record steers, reports
 * the position, runs the weapons and turns the turret.
 */
#include "game/actors/tanks/Tank05.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "game/objects/BaseObj.h"
#include "game/core/Instance.h"
#include "game/core/ProjectUtils.h"
#include "game/core/Settings.h"

namespace {

constexpr float kRamCheckInterval = 0.3f;
constexpr float kRamCheckSpread = 0.2f;

}  // namespace

Tank05::Tank05() : Tank05(TankKinds::of("Tank05")) {}

// Keeps a reference to the row, so a kind passed in must outlive the tank.
Tank05::Tank05(const TankKind& kind) : kind(kind) {}

void Tank05::onBaseAttached() {
  setupWeapon();
  movement.initBase(baseObj);
}

void Tank05::setupWeapon() { TankKinds::setupWeapons(kind, weapons, baseObj); }

void Tank05::onStarted() { movement.setSpeed(kind.speed); }

void Tank05::start() {
  if (!kind.turret.empty()) top = gameObject().findChild(kind.turret);
  eng::GameObject* hull = kind.hull.empty() ? &gameObject() : gameObject().findChild(kind.hull);
  // A hull child that is not found falls back to the root, so bottom is set from here on.
  if (!hull) hull = &gameObject();
  bottom = hull;
  rb = hull->getComponent<eng::Rigidbody2D>();
  collider2d = hull->getComponent<eng::Collider2D>();
  movement.initBody(rb.get(), hull->transform());
  tracks.transform = hull;
  tracks.lifetimeMax = Settings::tracksOnAntoherLifetime;
  if (baseObj) hull->transform().setRotation(baseObj->rotation);
  // Runs after the movement has its body, so an override can already use the hull, body and
  // tracks.
  onStarted();
  checkDeathState();
}

void Tank05::update() {
  onUpdate1();
  checkDeathState();
  lifeIndicator.onObjectCycle(baseObj.get());
  if (!baseObj || baseObj->isDeath) return;
  eng::GameObject* hull = bottom.get();
  if (!hull) return;
  eng::Transform& hullTransform = hull->transform();
  movement.cycle();
  eng::GameObject* turret = top.get();
  // Steering moves the hull, which may be a child of the root, so the turret is set on it by hand.
  if (turret) turret->transform().setPosition(hullTransform.position());
  limitPositionByRegion(hullTransform, rb.get(), eng::BodyType::Dynamic);
  notifyBaseObjPosition(hullTransform);
  tracks.cycle();
  weapons.cycle();
  // A turretless tank is finished here; its weapons have already run.
  if (!turret) return;
  weapons.attachTopTransform(turret->transform());
  // Comes after weapons.cycle, so the turret turns toward the target held after this frame's
  // weapon pass.
  updateTopAngle(weapons.getTargetOfTopWeapon().get(), turret->transform(), hullTransform);
}

void Tank05::onDeath() {
  setVisible(false);
  // Hiding the renderers alone would leave an invisible tank that others still bump into.
  if (eng::Collider2D* c = collider2d.get()) c->setEnabled(false);
}

void Tank05::onResurrect() {
  setVisible(true);
  if (eng::Collider2D* c = collider2d.get()) c->setEnabled(true);
  if (eng::GameObject* hull = bottom.get()) moveTransformToXY(hull->transform());
}

void Tank05::onDestroy() {
  lifeIndicator.destroyBar();
  BaseBehaviour::onDestroy();
}

// Every part of the tank shows or hides together: hull, tracks, turret and barrel.
void Tank05::setVisible(bool visible) {
  std::vector<eng::Renderer*> renderers;
  gameObject().getComponentsInChildren<eng::Renderer>(renderers, true);
  for (eng::Renderer* r : renderers) r->setEnabled(visible);
}

void Tank05::driveIntoTarget() {
  movement.enemyStopDistance = 0.0f;
  // For a draw from 0 to 1 the interval lies between 0.3 and 0.5 s, which keeps rammers from
  // checking in step.
  movement.targetCheckInterval = kRamCheckInterval + kRamCheckSpread * ProjectUtils::nextFloat(Instance::GET().random);
}
