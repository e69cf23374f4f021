// Turret guns firing shells in a high arc onto the point where the target stood.
#pragma once

#include "game/weapons/Gun.h"

// Reaches flying targets only in the levels edition.
class Gun150 : public Gun {
 public:
  Gun150(std::shared_ptr<BaseObj> baseObj, float attackDist);
  BaseProj* createProjectile(float x, float y, float angle, const std::shared_ptr<BaseObj>& target) override;
};

// Its shells lay a smoke screen.
class GunSmoke : public Gun {
 public:
  GunSmoke(std::shared_ptr<BaseObj> baseObj, float attackDist);
  BaseProj* createProjectile(float x, float y, float angle, const std::shared_ptr<BaseObj>& target) override;
};

// Its shells lay a toxic screen; the first shot comes after a random part of the reload.
class GunToxic : public Gun {
 public:
  GunToxic(std::shared_ptr<BaseObj> baseObj, float attackDist);
  BaseProj* createProjectile(float x, float y, float angle, const std::shared_ptr<BaseObj>& target) override;
};
