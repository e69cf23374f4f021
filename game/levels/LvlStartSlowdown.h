// The start of a stage: the world stands still for 1.5 s of real time, "Go!" shows over
// the player, then the clock winds up to normal speed. Dialogs opened meanwhile set
// `disabled`, so the slowdown stops touching the clock.
#pragma once

#include "engine/core/Component.h"

class LvlStartSlowdown : public eng::Component {
 public:
  static inline bool disabled = false;

  static constexpr float WAIT_UNSCALED = 1.5f;
  static constexpr float GO_CELLS_UP = 1.0f;
  static constexpr float GO_LIFETIME = 1.5f;
  static constexpr float RAISE_PER_SECOND = 2.0f;

  enum class Stage { Created, Waiting, Raising, Finished };

  Stage stage = Stage::Created;
  float waited = 0.0f;

  // A dialog that freezes the level: the slowdown keeps off the clock and all time stops.
  // Whoever opens one resets the time controller however it closes.
  static void freezeForDialog();

  void awake() override;
  void update() override;
  void onDestroy() override;
};
