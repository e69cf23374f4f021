// A market: offers the MARKET prompt (the market dialog) while the player is near.
#pragma once

#include "engine/core/Handle.h"
#include "game/objects/BaseBehaviour.h"
#include "game/world/Cell.h"
#include "game/world/XY.h"

class Market : public BaseBehaviour {
 public:
  static constexpr float C = static_cast<float>(Cell::POINTS_IN_CELL);

  XY xy;
  float interactionDist = 1.8f * C;
  eng::ObjRef textBubble;

  void start() override;
  void update() override;
  void onDestroy() override;
};
