// Publishes the heads-up canvas's scale factor (screen pixels per canvas unit) for code
// that places things on the screen without a canvas of its own. Sits on any object of
// the canvas; the factor is read every half second.
#pragma once

#include "engine/core/Component.h"
#include "game/core/Tasks.h"

class CanvasTracker : public eng::Component {
 public:
  static constexpr float CHECK_PERIOD = 0.5f;

  static inline float cachedScale = 1.0f;

  CanvasTracker();

  PeriodicTask<float> scaleTask;

  static float getScale() { return cachedScale; }

  void update() override;

  // Back to the first start's value (tests).
  static void reset() { cachedScale = 1.0f; }
};
