// Slowing ground: a round area that slows more near its centre, and a square one with a
// single strength. The slow-down lasts a little past each check, so it ends soon after
// the record leaves (the record's life cycle restores the speed).
#pragma once

#include "game/objects/BaseBehaviour.h"
#include "game/world/Cell.h"

class SlowArea : public BaseBehaviour {
 public:
  static constexpr float C = static_cast<float>(Cell::POINTS_IN_CELL);

  float slowDownEffectLow = 0.55f;
  float slowDownEffectFull = 0.35f;
  float distToEffect = 1.05f * C;
  float distToEffectFull = 0.75f * C;
  float interval = 0.2f;
  float timeSinceCheck = 0.0f;

  void update() override;
};

class SlowArea2 : public BaseBehaviour {
 public:
  static constexpr float C = static_cast<float>(Cell::POINTS_IN_CELL);

  float slowDownEffect = 0.4f;
  float distToEffect = 0.7f * C;
  float interval = 0.2f;
  float timeSinceCheck = 0.0f;

  void update() override;
};
