/*
 * Holds a drill in front of its carrier and turns trigger overlaps into timed damage. Each frame,
 * update destroys the drill if the carrier's engine object is gone, hides it while the carrier is
 * dead, and otherwise advances the timers, sparks, spin and position. The trigger callback resets
 * the same two timers, which is how contact starts the sparks and how hits are spaced. Both do
 * nothing until create has bound a carrier.
 */
#include "game/weapons/WeaponDrillBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Template.h"
#include "game/objects/BaseBehaviour.h"
#include "game/objects/BaseObj.h"
#include "game/combat/HitController.h"
#include "game/presentation/Sounds.h"

PrefabCache WeaponDrillBehaviour::prefab("prefabs/weapon-drill");

WeaponDrillBehaviour* WeaponDrillBehaviour::create(std::shared_ptr<BaseObj> baseObj) {
  eng::Scene* scene = eng::SceneManager::activeScene();
  if (!baseObj || scene == nullptr) return nullptr;
  eng::GameObject* obj = eng::instantiate(prefab.get(), *scene, eng::Vec2{baseObj->x, baseObj->y}, baseObj->rotation);
  WeaponDrillBehaviour* drill = obj != nullptr ? obj->getComponent<WeaponDrillBehaviour>() : nullptr;
  if (drill == nullptr) return nullptr;
  // Read before the move on the next line, which leaves the parameter empty.
  drill->carrierObj = baseObj->gameObj;
  drill->baseObj = std::move(baseObj);
  drill->findParts();
  return drill;
}

void WeaponDrillBehaviour::findParts() {
  rb = gameObject().getComponent<eng::Rigidbody2D>();
  collider2d = gameObject().getComponent<eng::Collider2D>();
  eng::GameObject* sprite = gameObject().findChild("New Sprite");
  rendererObj = sprite;
  sr = sprite != nullptr ? sprite->getComponent<eng::Renderer>() : nullptr;
  eng::GameObject* sparks = gameObject().findChild("Particle System");
  particles = sparks != nullptr ? sparks->getComponent<eng::ParticleSystem>() : nullptr;
}

void WeaponDrillBehaviour::update() {
  if (!baseObj) return;
  if (carrierObj.get() == nullptr) {
    eng::destroy(&gameObject());
    return;
  }
  if (baseObj->isDeath) {
    hide();
    return;
  }
  show();
  const float dt = eng::Time::deltaTime();
  sinceLastDamage += dt;
  sinceLastTouchEnemy += dt;
  updateTouchEffects();
  if (eng::GameObject* sprite = rendererObj.get())
    sprite->transform().setLocalRotation(sprite->transform().localRotation() + SPIN_SPEED * dt);
  followCarrier();
}

void WeaponDrillBehaviour::hide() {
  eng::Renderer* renderer = sr.get();
  // The renderer's enabled flag doubles as the hidden state, so the collider and the sparks are
  // switched once per change, not on each frame.
  if (renderer == nullptr || !renderer->enabled()) return;
  renderer->setEnabled(false);
  if (eng::Collider2D* c = collider2d.get()) c->setEnabled(false);
  if (eng::ParticleSystem* p = particles.get()) p->stop();
}

// Leaves the sparks off; updateTouchEffects starts them again at the next touch.
void WeaponDrillBehaviour::show() {
  eng::Renderer* renderer = sr.get();
  if (renderer == nullptr || renderer->enabled()) return;
  renderer->setEnabled(true);
  if (eng::Collider2D* c = collider2d.get()) c->setEnabled(true);
}

void WeaponDrillBehaviour::updateTouchEffects() {
  eng::ParticleSystem* p = particles.get();
  if (sinceLastTouchEnemy > TOUCH_TIMEOUT) {
    if (p != nullptr && p->isPlaying()) p->stop();
    if (eng::GameObject* sound = lastDrillSound.get(); sound != nullptr && sound->activeInHierarchy())
      eng::destroy(sound);
  } else if (p != nullptr && !p->isPlaying()) {
    p->play();
  }
}

void WeaponDrillBehaviour::followCarrier() {
  cosSin.update(baseObj->rotation);
  transform().setRotation(baseObj->rotation);
  transform().setPosition(eng::Vec2{baseObj->x + offset * cosSin.cosX, baseObj->y + offset * cosSin.sinY});
}

void WeaponDrillBehaviour::onTriggerStay2D(eng::Collider2D& other) {
  if (!baseObj) return;
  BaseBehaviour* behaviour = BaseBehaviour::tryGetBaseFromCollider(other);
  if (behaviour == nullptr || !behaviour->baseObj) return;
  BaseObj& victim = *behaviour->baseObj;
  if (!Alliance::needAttack(baseObj->alliance, victim.alliance)) return;
  // Reset on each hostile contact, before the interval check. If only hits reset it, 0.5 s apart,
  // the sparks would stop 0.2 s after each one.
  sinceLastTouchEnemy = 0.0f;
  // The timer starts at 999, so the first contact hits without a wait.
  if (sinceLastDamage <= damageInterval) return;
  sinceLastDamage = 0.0f;
  // One hit carries the damage of a whole interval: 0.5 s * 24 = 12.
  HitController::hit(damageInterval * dps, victim, DamageOwner::from(baseObj.get()), true);
  lastDrillSound = DrillSound::createIfNeeded(baseObj->x, baseObj->y);
}
