// A point that calls in a bomber run on whoever comes near: three heavy shells in a
// line along a random run, at most once per reload. It never dies.
#pragma once

#include <memory>

#include "game/objects/BaseBehaviour.h"
#include "game/weapons/Reloader.h"
#include "game/world/Cell.h"

class MapMineAirStrike : public BaseBehaviour {
 public:
  static constexpr float C = static_cast<float>(Cell::POINTS_IN_CELL);

  MapMineAirStrike();

  Reloader reloader{5.0f};
  float distToShoot = 4.0f * C;
  float checkInterval = 0.2f;
  float timeSinceCheckShoot = 0.0f;

  void checkNearestToShoot();
  bool needAttack(const BaseObj& another) const;
  void shoot(const BaseObj& target);
  void createBullet(float startX, float startY, float angle, float cos, float sin, float flyDist, float targetX,
                    float targetY, float delay);

  void start() override;
  void update() override;
};
