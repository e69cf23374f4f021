// The repair kit: restores some HP to whoever takes it.
#pragma once

#include "engine/core/Math.h"
#include "game/player/PickableBaseBehaviour.h"

class Aid : public PickableBaseBehaviour {
 public:
  static constexpr float value = 20.0f;
  static constexpr eng::Color bubbleTextColor{0.0f, 1.0f, 0.0f, 1.0f};

  void onPickUp(BaseObj& another) override;
};
