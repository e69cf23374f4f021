// The laser: a beam that damages at once, in bursts of three.
#pragma once

#include <cstdint>

#include "game/weapons/Gun.h"

class LaserGun : public Gun {
 public:
  LaserGun(std::shared_ptr<BaseObj> baseObj, float attackDist);

  // Draws and sounds the beam from (x, y) and hits the target; the laser drone uses it too.
  static void createLaserBeam(float damage, float x, float y, float angle, BaseObj& target, int32_t damageOwner);

  // Hits at once: no projectile.
  BaseProj* createProjectile(float x, float y, float angle, const std::shared_ptr<BaseObj>& target) override;

  float damage = 15.0f;
};
