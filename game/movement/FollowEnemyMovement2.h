// Movement of tanks, drones and the airship: wander around the birth point, chase a
// hostile that comes within aggression range to a stand-off point (drones: circle it at
// random points), give it up when it gets too far, and turn back near the region edge.
#pragma once

#include <memory>
#include <optional>

#include "game/combat/TargetSearcher.h"
#include "game/movement/Navigator.h"
#include "game/world/Cell.h"
#include "game/world/Region.h"
#include "game/world/XY.h"

class BaseObj;

namespace eng {
class Rigidbody2D;
class Transform;
}  // namespace eng

class FollowEnemyMovement2 {
 public:
  static constexpr int edgeCellsCount = 3;
  static constexpr float C = static_cast<float>(Cell::POINTS_IN_CELL);
  static constexpr float regionEdgeStart = edgeCellsCount * C;
  static constexpr float regionEdgeEnd = static_cast<float>(Region::POINTS_IN_REGION) - edgeCellsCount * C;
  static constexpr float maxOriginDeviation = 1.6f * C;
  // Seconds the edge keeps targets ignored.
  static constexpr float EDGE_IGNORE_TIME = 3.0f;
  static constexpr float ORIGIN_RANDOM_MAX_AGE = 5.0f;
  static constexpr float TARGET_RANDOM_MAX_AGE = 0.75f;

  FollowEnemyMovement2();

  void initBase(std::shared_ptr<BaseObj> record);
  void initBody(eng::Rigidbody2D* rb, eng::Transform& transform) { navigator.setBody(rb, transform); }
  void setSpeed(float speed) { navigator.speed = speed; }
  void setRotationSpeed(float rotationSpeed) { navigator.rotationSpeed = rotationSpeed; }
  // Once per frame while the mover is alive.
  void cycle();

  bool needUpdateOriginRandom() const;
  void updateOriginRandom();
  bool needupdateTargetRandom() const;
  void updateNearTargetRandom();
  void navigateToEnemy(const BaseObj& targetObj);
  static bool isNearRegionEdge(float x, float y);

  bool isRegionBounded = true;
  bool moveRandomNearTarget = false;
  float enemyStopDistance = 1.5f * C;
  float targetCheckInterval;
  std::shared_ptr<BaseObj> baseObj;
  std::optional<TargetSearcher> targetSearcher;
  Navigator navigator;
  std::shared_ptr<BaseObj> lastTargetObj;
  float sinceTargetCheck = 0.0f;
  float agrDist;
  float followDist;
  float edgeDetectedTimer = 0.0f;
  XY nearOriginXY;
  float sinceLastOriginRandom = 0.0f;
  XY nearTargetXY;
  float sinceLastTargetRandom = 9999.0f;

 private:
  void checkTarget();
};
