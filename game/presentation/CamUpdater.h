// Puts the camera over the followed point after all other per-frame work, keeps the
// longer screen side at 1000 world points, and publishes the visible rectangle.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng {
class Camera;
}

class CamUpdater : public eng::Component {
 public:
  static constexpr float LONG_SIDE_HALF = 500.0f;

  // After everything else that moves in a frame.
  int executionOrder() const override { return 1000; }
  void start() override;
  void lateUpdate() override;

  eng::Ref<eng::Camera> cam;
  int lastH = 0;
  int lastW = 0;
};
