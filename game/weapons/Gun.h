// The shared weapon cycle: reload, search, aim, and fire a projectile once loaded,
// with a target, the turret within 10 degrees of it and the carrier out of smoke.
// Members differ in what they fire and how they reload.
#pragma once

#include <memory>

#include "game/weapons/AbsWeapon.h"
#include "game/weapons/Reloader.h"
#include "game/combat/TargetSearcher.h"
#include "game/world/Cell.h"

class BaseProj;

class Gun : public AbsWeapon {
 public:
  static constexpr float C = static_cast<float>(Cell::POINTS_IN_CELL);
  // A turret weapon fires only once the turret is this close to the target's direction.
  static constexpr float FOCUS_ANGLE = 10.0f;

  // carrier required; attackDist in world points.
  Gun(std::shared_ptr<BaseObj> baseObj, float attackDist);

  std::shared_ptr<BaseObj> getTarget() const override { return target; }
  void cycle(float deltaTime) override;
  bool inFocused() const;
  void shoot(const std::shared_ptr<BaseObj>& target);

  // The projectile fired from (x, y) at angle degrees, or null (the laser hits at once).
  virtual BaseProj* createProjectile(float x, float y, float angle, const std::shared_ptr<BaseObj>& target) = 0;
  virtual float getProjStartX(const BaseObj& target) const;
  virtual float getProjStartY(const BaseObj& target) const;

  // Muzzle offsets: along the carrier's heading, then along the shot.
  float baseOffset = 0.0f;
  float gunOffset = 0.4f * C;
  std::unique_ptr<ReloaderContract> reloader;
  bool needShootSmoke = true;
  // Full width in degrees of the random spread.
  float maxDeviationAngle = 0.0f;
  // Where the search runs, relative to the carrier (drones search from their drawing).
  float xCorrectionForTargetSearch = 0.0f;
  float yCorrectionForTargetSearch = 0.0f;
  TargetSearcher targetSearcher;
  std::shared_ptr<BaseObj> target;

 protected:
  // High-arc shells land where the target stands now, growing and shrinking on the way.
  static void aimHighArc(BaseProj& proj, float x, float y, const BaseObj& target);
};
