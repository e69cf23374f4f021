// Weapons that fly as a small drone around their carrier and shoot from where the drone
// is. The drone itself is only a drawing: its position is an offset from the carrier,
// and the drawn object removes itself once the weapon stops confirming it.
#pragma once

#include <memory>

#include "engine/core/Handle.h"
#include "game/weapons/Gun.h"
#include "game/core/Direction.h"

class DestroyIfDetachedChecker;
class GameRandom;
class PrefabCache;

class WeaponDroneBase : public Gun {
 public:
  static constexpr float MAX_FROM_OWNER = 1.2f * C;
  static constexpr float SPEED = 1.2f * C;
  static constexpr float ROTATION_SPEED = 180.0f;
  // The drone keeps off the carrier's centre and counts a point this close as reached.
  static constexpr float NEAR_DIST = 0.5f * C;

  WeaponDroneBase(std::shared_ptr<BaseObj> baseObj, float attackDist, PrefabCache& drawable);

  void cycle(float deltaTime) override;
  float getProjStartX(const BaseObj& target) const override;
  float getProjStartY(const BaseObj& target) const override;

  void movement(float deltaTime);
  bool needNewTarget() const;
  void destroyDrawableIfDeath();
  void createDrawableIfAlive();
  void updateDrawableIfHas();

  GameRandom& random;
  float xFromOwner = 0.0f;
  float yFromOwner = 0.0f;
  float xTarget = 0.0f;
  float yTarget = 0.0f;
  Direction currentDirection;
  Direction directionToTarget;
  eng::Ref<DestroyIfDetachedChecker> drawableObjectScript;

 private:
  PrefabCache& drawable;
};

// Fires 40 bullets with a spread; enemies give it their own reload.
class WeaponDrone40 : public WeaponDroneBase {
 public:
  static PrefabCache prefab;

  WeaponDrone40(std::shared_ptr<BaseObj> baseObj, float attackDist,
                std::unique_ptr<ReloaderContract> newReloader = nullptr);
  BaseProj* createProjectile(float x, float y, float angle, const std::shared_ptr<BaseObj>& target) override;
};

// Hits at once with a beam.
class WeaponDroneLaser : public WeaponDroneBase {
 public:
  static PrefabCache prefab;

  WeaponDroneLaser(std::shared_ptr<BaseObj> baseObj, float attackDist);
  BaseProj* createProjectile(float x, float y, float angle, const std::shared_ptr<BaseObj>& target) override;

  float damage = 12.0f;
};

// Fires frost bullets that slow instead of damaging.
class WeaponDroneFrost : public WeaponDroneBase {
 public:
  static PrefabCache prefab;

  WeaponDroneFrost(std::shared_ptr<BaseObj> baseObj, float attackDist);
  BaseProj* createProjectile(float x, float y, float angle, const std::shared_ptr<BaseObj>& target) override;
};
