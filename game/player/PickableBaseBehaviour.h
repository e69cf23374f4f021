// Base of the things the player drives over to collect. Every fifth frame a pickup
// looks through the nearest cache for a taker; any unit can take it, but only the
// player gains from it, so a pickup an enemy drives over is lost until it comes back.
#pragma once

#include "game/objects/BaseBehaviour.h"
#include "game/world/Cell.h"

class PickableBaseBehaviour : public BaseBehaviour {
 public:
  static constexpr int CHECK_EVERY_FRAMES = 5;

  int framesSinceCheck = 0;
  float pickUpDist = 0.8f * static_cast<float>(Cell::POINTS_IN_CELL);

  virtual void onStarted() {}
  // Runs after the pickup has died.
  virtual void onPickUp(BaseObj& /*another*/) {}

  void onDeath() override;
  void onResurrect() override;

  void start() override;
  void update() override;

 protected:
  // The first record in reach that may take the pickup, or none.
  std::shared_ptr<BaseObj> findTaker() const;
};
