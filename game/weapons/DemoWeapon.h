// The weapon of self-destroying attackers (the exploding tank, the demolition drones):
// once a target is in reach the carrier dies and blows up, hitting the target fully
// and everything else hostile nearby less with distance.
#pragma once

#include <cstdint>

#include "game/weapons/AbsWeapon.h"
#include "game/combat/TargetSearcher.h"
#include "game/world/Cell.h"

class DemoWeapon : public AbsWeapon {
 public:
  static constexpr float C = static_cast<float>(Cell::POINTS_IN_CELL);

  DemoWeapon(std::shared_ptr<BaseObj> baseObj, float attackDist);
  DemoWeapon(std::shared_ptr<BaseObj> baseObj, float attackDist, bool canHitFly, float damage, float explosionScale);

  std::shared_ptr<BaseObj> getTarget() const override { return target; }
  void cycle(float deltaTime) override;
  void explodeEvenInSmoke(BaseObj& target);
  // For the carrier's onBeforeDeathByExternalDamage: blows up when shot down too.
  void justSplashDamageWithExplosion();

  float splashDist = 1.6f * C;
  float damage = 70.0f;
  float explosionScale = 12.0f;
  TargetSearcher targetSearcher;
  std::shared_ptr<BaseObj> target;

 private:
  void splashAndExplosion(const BaseObj* ignored);
};
