/*
 * Runs a placed drone from launch to removal. Attaching the record builds the weapons, start
 * collects the sprite and body and sets the movement, and update then counts down the life, moves
 * the drone and fires. The demolition kind reuses this whole flow and replaces just the weapon,
 * the movement settings and the reaction to being shot down.
 */
#include "game/weapons/DronePlaced.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "game/objects/BaseObj.h"
#include "game/weapons/DemoWeapon.h"
#include "game/weapons/Guns.h"
#include "game/combat/HitController.h"
#include "game/weapons/WeaponRange.h"
#include "game/core/Instance.h"
#include "game/core/ProjectMath.h"
#include "game/core/ProjectUtils.h"

namespace {

constexpr float kDroneSpeed = 1100.0f;
constexpr float kDroneRotationSpeed = 20.0f;
constexpr float kDemoSpeed = 800.0f;
constexpr float kDemoRotationSpeed = 30.0f;
constexpr float kDemoCheckInterval = 0.3f;
constexpr float kDemoCheckSpread = 0.2f;

}  // namespace

void DronePlaced01::onBaseAttached() {
  movement.initBase(baseObj);
  setupWeapon();
}

void DronePlaced01::setupWeapon() {
  weapons.clean();
  if (!baseObj) return;
  auto gun = std::make_unique<Gun40>(baseObj, WeaponRange::MEDIUM());
  // Gun40 sets isTop for itself. Left on, the gun would wait for a turret transform, which isn't
  // attached here, and hold its fire.
  gun->isTop = false;
  weapons.add(std::move(gun));
}

void DronePlaced01::setupMovement() {
  movement.setSpeed(kDroneSpeed);
  movement.setRotationSpeed(kDroneRotationSpeed);
  movement.moveRandomNearTarget = true;
  // Launched to where the player fights, which may be across a region border.
  movement.isRegionBounded = false;
}

void DronePlaced01::start() {
  eng::Renderer* sprite = gameObject().getComponent<eng::Renderer>();
  topRenderer = sprite;
  if (sprite != nullptr) {
    const eng::Color c = sprite->color();
    color_r = c.r;
    color_g = c.g;
    color_b = c.b;
    color_a = c.a;
  }
  rb = gameObject().getComponent<eng::Rigidbody2D>();
  movement.initBody(rb.get(), transform());
  // Virtual, so the demolition drone gets its own speeds from this same call.
  setupMovement();
  if (baseObj) transform().setRotation(baseObj->rotation);
  checkDeathState();
}

void DronePlaced01::update() {
  // A false result means the record was just removed, so nothing below may run. A drone already
  // dead skips the countdown and goes on to the death check.
  if (baseObj && !baseObj->isDeath && !countDownLife()) return;
  if (baseObj && baseObj->lifeTimeRemains < BLINK_TIME)
    if (eng::Renderer* sprite = topRenderer.get()) sprite->setAlpha(blinkAlpha(baseObj->lifeTimeRemains));
  onUpdate1();
  checkDeathState();
  lifeIndicator.onObjectCycle(baseObj.get());
  if (!baseObj || baseObj->isDeath) return;
  movement.cycle();
  // Reported between moving and firing, because weapons measure from the record's position, not
  // from the transform.
  notifyBaseObjPosition(transform());
  weapons.cycle();
}

// Needs a non-null baseObj. Exactly zero seconds left already counts as run out.
bool DronePlaced01::countDownLife() {
  baseObj->lifeTimeRemains -= eng::Time::deltaTime();
  if (baseObj->lifeTimeRemains > 0.0f) return true;
  HitController::makeDeath(*baseObj);
  HitController::removeOnDeathIfNeeded(*baseObj);
  return false;
}

float DronePlaced01::blinkAlpha(float lifeTimeRemains) {
  // With 2.4 s left, 2400 / 250 = 9 is odd and gives full alpha; with 2.2 s left, 2200 / 250 = 8
  // is even and gives 0.35.
  const int msLeft = ProjectMath::truncate(lifeTimeRemains * 1000.0f);
  return (msLeft / BLINK_MS) % 2 != 0 ? 1.0f : BLINK_ALPHA;
}

void DronePlaced01::onDeath() {
  if (eng::Renderer* sprite = topRenderer.get()) sprite->setEnabled(false);
}

void DronePlaced01::onResurrect() {
  if (eng::Renderer* sprite = topRenderer.get()) sprite->setEnabled(true);
  moveTransformToXY(transform());
}

void DronePlaced01::onDestroy() {
  lifeIndicator.destroyBar();
  BaseBehaviour::onDestroy();
}

void DronePlacedDemo::setupWeapon() {
  weapons.clean();
  // The module owns the weapon, so the raw pointer is dropped together with it.
  demoWeapon = nullptr;
  if (!baseObj) return;
  auto demo = std::make_unique<DemoWeapon>(baseObj, DEMO_RANGE);
  demo->splashDist = DEMO_SPLASH;
  // Taken before the move, which leaves demo empty.
  demoWeapon = demo.get();
  weapons.add(std::move(demo));
}

void DronePlacedDemo::setupMovement() {
  movement.setSpeed(kDemoSpeed);
  movement.setRotationSpeed(kDemoRotationSpeed);
  movement.moveRandomNearTarget = false;
  movement.isRegionBounded = false;
  movement.enemyStopDistance = 0.0f;
  // The random part keeps drones launched together from checking for targets in step.
  movement.targetCheckInterval =
      kDemoCheckInterval + kDemoCheckSpread * ProjectUtils::nextFloat(Instance::GET().random);
}

void DronePlacedDemo::onBeforeDeathByExternalDamage() {
  // Null when no record was attached at setup.
  if (demoWeapon != nullptr) demoWeapon->justSplashDamageWithExplosion();
}
