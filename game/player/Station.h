// A station: where the vehicle is refitted (the STATION prompt opens the configuration
// screen) and, in the open world, the point the vehicle returns to after its destruction
// once the player has driven past it.
#pragma once

#include "engine/core/Handle.h"
#include "game/objects/BaseBehaviour.h"
#include "game/world/Cell.h"
#include "game/world/XY.h"

class Station : public BaseBehaviour {
 public:
  static constexpr float C = static_cast<float>(Cell::POINTS_IN_CELL);
  static constexpr float WINDMILL_DEGREES_PER_SECOND = -90.0f;
  // The return point sits this far below the station.
  static constexpr float RETURN_POINT_BELOW = 1.5f * C;

  XY xy;
  eng::ObjRef windmill;
  float interactionDist = 2.5f * C;
  // Negative: the station never moves the return point.
  float changeStationDist = 4.5f * C;
  eng::ObjRef textBubble;

  void start() override;
  void update() override;
  void onDestroy() override;
};
