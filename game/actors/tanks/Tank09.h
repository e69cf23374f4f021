// The kamikaze: drives onto its target and blows up on touching anything its alliance
// must attack, or when shot dead.
#pragma once

#include <memory>

#include "game/actors/tanks/Tank05.h"

class DemoWeapon;

class Tank09 final : public Tank05 {
 public:
  Tank09();

  // The charge, owned by the weapon module.
  DemoWeapon* demo = nullptr;
  // A hostile touched during the physics step; the explosion changes bodies, so it
  // waits for the next update.
  std::shared_ptr<BaseObj> touchedHostile;

  void onBaseAttached() override;
  void onBeforeDeathByExternalDamage() override;
  void setupWeapon() override;

  void update() override;
  void onCollisionEnter2D(const eng::Collision2D& collision) override;
  void onCollisionStay2D(const eng::Collision2D& collision) override;

 private:
  void noteContact(const eng::Collision2D& collision);
};
