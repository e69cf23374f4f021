// The drones the player's launchers place: allied flyers that go out to where their
// target stood, fight there and leave the world when their short life runs out,
// blinking through their last seconds.
#pragma once

#include "engine/core/Handle.h"
#include "game/objects/BaseBehaviour.h"
#include "game/objects/LifeIndicator.h"
#include "game/weapons/WeaponModule.h"
#include "game/movement/FollowEnemyMovement2.h"
#include "game/world/Cell.h"

class DemoWeapon;

namespace eng {
class Renderer;
class Rigidbody2D;
}  // namespace eng

// The attack drone: a hull gun, circling its target like the enemy drones.
class DronePlaced01 : public BaseBehaviour {
 public:
  static constexpr float C = static_cast<float>(Cell::POINTS_IN_CELL);
  // Seconds of life left when the blinking starts; it switches every BLINK_MS.
  static constexpr float BLINK_TIME = 2.5f;
  static constexpr int BLINK_MS = 250;
  static constexpr float BLINK_ALPHA = 0.35f;

  eng::Ref<eng::Renderer> topRenderer;
  eng::Ref<eng::Rigidbody2D> rb;
  WeaponModule weapons;
  FollowEnemyMovement2 movement;
  LifeIndicator lifeIndicator;
  float color_r = 1.0f;
  float color_g = 1.0f;
  float color_b = 1.0f;
  float color_a = 1.0f;

  void onBaseAttached() override;
  void onDeath() override;
  void onResurrect() override;
  virtual void setupWeapon();
  // The object is ready: the kind's speeds and chase settings.
  virtual void setupMovement();

  void start() override;
  void update() override;
  void onDestroy() override;

  // The sprite's alpha with this much life left.
  static float blinkAlpha(float lifeTimeRemains);

 private:
  // False once the life has run out and the record is gone.
  bool countDownLife();
};

// The demolition drone: flies straight onto its target and blows up, also when shot down.
class DronePlacedDemo : public DronePlaced01 {
 public:
  static constexpr float DEMO_RANGE = 0.6f * C;
  static constexpr float DEMO_SPLASH = 1.25f * C;

  // Owned by the weapon module.
  DemoWeapon* demoWeapon = nullptr;

  void setupWeapon() override;
  void setupMovement() override;
  void onBeforeDeathByExternalDamage() override;
};
