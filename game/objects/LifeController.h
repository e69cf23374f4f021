// Record-level timers of the nearby world, once per frame: slow-down effects ending,
// shield (and, outside levels, HP) regeneration, and dead records coming back.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "game/world/Cell.h"

class BaseObj;

class LifeController : public eng::Component {
 public:
  static constexpr float respScreenOffset = static_cast<float>(Cell::POINTS_IN_CELL) * 0.7f;

  void update() override;
  // One record's step at wall-clock time `now`, `dt` seconds after the last.
  static void cycleRecord(BaseObj& obj, int64_t now, float dt);
};

// Destroys its own object unless its owner confirms it every frame.
class DestroyIfDetachedChecker : public eng::Component {
 public:
  bool destroyed = false;
  int cyclesFromLastConfirmation = 0;

  void update() override;
  void confirmAttachedOnCycle() { cyclesFromLastConfirmation = 0; }
  bool isDestroyed() const { return destroyed; }
};
