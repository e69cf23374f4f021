// The direct-fire members of the Gun family. Carriers other than the player's vehicle
// construct them with their own ranges (and, where a reloader is taken, their own reload).
#pragma once

#include "game/weapons/Gun.h"

// Turret gun firing 50 bullets; 1 s reload unless given.
class Gun50 : public Gun {
 public:
  Gun50(std::shared_ptr<BaseObj> baseObj, float attackDist, std::unique_ptr<ReloaderContract> newReloader = nullptr);
  BaseProj* createProjectile(float x, float y, float angle, const std::shared_ptr<BaseObj>& target) override;
};

// Twin barrels: shots leave alternately left and right of the barrel axis, first left.
class Gun50_2 : public Gun {
 public:
  Gun50_2(std::shared_ptr<BaseObj> baseObj, float attackDist, std::unique_ptr<ReloaderContract> newReloader = nullptr);
  BaseProj* createProjectile(float x, float y, float angle, const std::shared_ptr<BaseObj>& target) override;

  float offset2 = 0.1f * C;
  bool isEven = false;
};

class Gun40 : public Gun {
 public:
  Gun40(std::shared_ptr<BaseObj> baseObj, float attackDist, std::unique_ptr<ReloaderContract> newReloader = nullptr);
  BaseProj* createProjectile(float x, float y, float angle, const std::shared_ptr<BaseObj>& target) override;
};

// Hull machine gun: bursts of three with a spread.
class Gun20 : public Gun {
 public:
  Gun20(std::shared_ptr<BaseObj> baseObj, float attackDist);
  BaseProj* createProjectile(float x, float y, float angle, const std::shared_ptr<BaseObj>& target) override;
};

class RocketLauncher : public Gun {
 public:
  RocketLauncher(std::shared_ptr<BaseObj> baseObj, float attackDist);
  BaseProj* createProjectile(float x, float y, float angle, const std::shared_ptr<BaseObj>& target) override;
};

// Its rockets home on the target they were fired at.
class RocketLauncher2 : public Gun {
 public:
  RocketLauncher2(std::shared_ptr<BaseObj> baseObj, float attackDist);
  BaseProj* createProjectile(float x, float y, float angle, const std::shared_ptr<BaseObj>& target) override;
};

class WaveGun : public Gun {
 public:
  WaveGun(std::shared_ptr<BaseObj> baseObj, float attackDist);
  BaseProj* createProjectile(float x, float y, float angle, const std::shared_ptr<BaseObj>& target) override;
};

class RGun : public Gun {
 public:
  RGun(std::shared_ptr<BaseObj> baseObj, float attackDist);
  BaseProj* createProjectile(float x, float y, float angle, const std::shared_ptr<BaseObj>& target) override;

  // Cells per second of the bolt when > 0.
  float overrideSpeed = -1.0f;
};

// Tower R-gun: bursts of two fast bolts from alternating barrels.
class RGun2 : public Gun {
 public:
  RGun2(std::shared_ptr<BaseObj> baseObj, float attackDist);
  BaseProj* createProjectile(float x, float y, float angle, const std::shared_ptr<BaseObj>& target) override;

  float offset2 = 0.1f * C;
  bool isEven = false;
};

class PlasmaGun : public Gun {
 public:
  PlasmaGun(std::shared_ptr<BaseObj> baseObj, float attackDist);
  BaseProj* createProjectile(float x, float y, float angle, const std::shared_ptr<BaseObj>& target) override;
};
