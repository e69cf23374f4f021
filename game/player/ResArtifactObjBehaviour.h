// An artifact: taken once for good. Its record stays in the world, but while the
// player owns its kind no engine object is kept for it.
#pragma once

#include "engine/core/Math.h"
#include "game/player/PickableBaseBehaviour.h"

class ResArtifactObjBehaviour : public PickableBaseBehaviour {
 public:
  static constexpr eng::Color bubbleColor{1.0f, 0.8f, 0.0f, 1.0f};
  static constexpr float bubbleScale = 0.7f;

  void onStarted() override;
  // The vehicle sees the larger set and refits for the extra HP on its next frame.
  void onPickUp(BaseObj& another) override;
};
