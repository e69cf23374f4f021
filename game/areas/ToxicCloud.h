// Toxic clouds hurt every side standing in them (smoke protects); the periodic one
// pulses between harmful and harmless every three seconds, and the temporary screen
// laid by toxic shells is smaller, spares enemies most of it, and removes itself.
#pragma once

#include "game/objects/BaseBehaviour.h"
#include "game/presentation/Effects.h"
#include "game/world/Cell.h"

class ToxicCloud : public BaseBehaviour {
 public:
  static constexpr float C = static_cast<float>(Cell::POINTS_IN_CELL);

  float dps = 16.0f;
  float distToDamage = 1.35f * C;
  float enemiesDamageMult = 1.0f;
  float damageInterval = 0.25f;
  float timeSinceCheck = 0.0f;

  virtual void onUpdate() {}

  void update() override;

 protected:
  virtual bool isHarmful() const { return true; }

 private:
  void damage();
};

class ToxicCloudPeriodic : public ToxicCloud {
 public:
  static constexpr float stateChangeInterval = 3.0f;
  static constexpr float timeToHalfAlpha = 0.5f;

  bool isInDamageState = false;
  float stateTimer = 0.0f;
  float alpha = 1.0f;
  RendererFade sprite;

  void start() override;
  void onUpdate() override;

 protected:
  bool isHarmful() const override { return isInDamageState; }
};

class ToxicScreenTemp : public ToxicCloud {
 public:
  static constexpr float timeToFullAlpha = 0.5f;
  static constexpr float timeToFade = 4.5f;
  static constexpr float timeToDestroy = 5.0f;

  // A temporary screen at (x, y), removed when it has faded; toxic shells lay it.
  static void place(float x, float y);

  float lifeTime = 0.0f;
  RendererFade sprite;

  void start() override;
  void onUpdate() override;
};
