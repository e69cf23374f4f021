// The time-slow pickup: the world slows down for a few seconds of real time while the
// player keeps moving faster than it; a ring on the player shows how long.
#pragma once

#include <memory>

#include "engine/core/Handle.h"
#include "game/player/PickableBaseBehaviour.h"

class TimeSlow : public PickableBaseBehaviour {
 public:
  // The edition's numbers, read when picked.
  static float slowMult();
  static float fastMult();
  static float lifeTimeUnscaled();

  void onPickUp(BaseObj& another) override;
};

class TimeEffect : public eng::Component {
 public:
  static constexpr const char* key = "TimeEffect";
  static constexpr const char* templatePath = "prefabs/time-effect";
  static constexpr float rotationSpeed = -120.0f;

  static void createOrUpdate(const std::shared_ptr<BaseObj>& target, float lifeTime);

  std::shared_ptr<BaseObj> target;
  // Seconds of real time.
  float lifeTime = 0.0f;
  // What the target's extras hold while this effect is the one attached.
  eng::Ref<TimeEffect> self;

  void start() override;
  void update() override;
  void onDestroy() override;
};
