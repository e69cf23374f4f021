// A pool of lava: burns every side standing in it and, while nobody has stood in it
// for a second, spits blobs at random points around it.
#pragma once

#include "game/objects/BaseBehaviour.h"
#include "game/world/Cell.h"

class LavaPoint : public BaseBehaviour {
 public:
  static constexpr float C = static_cast<float>(Cell::POINTS_IN_CELL);

  // From the template.
  bool isSmall = false;
  float distToDamage = 1.05f * C;
  float dps = 16.0f;
  float damageInterval = 0.25f;
  float timeSinceCheck = 0.0f;
  float timeSinceSomeoneStayInLava = 0.0f;
  float shootInterval = 1.0f;
  float timeSinceShoot = 0.0f;

  void start() override;
  void update() override;

 private:
  void damage();
  void shoot();
};
