// The resource and technology pickups. Inside a level what they give counts towards
// the level (with its bonus) and reaches the totals only when the level is finished.
#pragma once

#include "engine/core/Math.h"
#include "game/player/PickableBaseBehaviour.h"

class ResourcesObjBehaviour : public PickableBaseBehaviour {
 public:
  static constexpr eng::Color bubbleColor{1.0f, 0.8f, 0.0f, 1.0f};

  // Gives the player amount resources (plus the level bonus inside a level), plays the
  // take sound and shows what was given at (x, y); returns it.
  static int reward(int amount, float x, float y);

  void onPickUp(BaseObj& another) override;
};

class ResTechObjBehaviour : public PickableBaseBehaviour {
 public:
  static constexpr eng::Color bubbleColor{0.0f, 0.15f, 1.0f, 1.0f};

  static int reward(int amount, float x, float y);

  void onPickUp(BaseObj& another) override;
};
