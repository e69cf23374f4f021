// The title scene's camera point: scrolls up by itself over the looping menu regions,
// and a drag moves it.
#pragma once

#include "game/world/Cell.h"
#include "game/world/Region.h"

class MenuSceneCamPosition {
 public:
  static constexpr float X_CENTER = static_cast<float>(Region::POINTS_IN_REGION / 2);
  static constexpr float Y_START = 9.5f * Cell::POINTS_IN_CELL + Region::POINTS_IN_REGION;
  static constexpr float Y_MAX = Y_START + 2.0f * Region::POINTS_IN_REGION;
  static constexpr float SPEED = 1.8f * Cell::POINTS_IN_CELL;

  MenuSceneCamPosition() { reset(); }

  float x = X_CENTER;
  float y = Y_START;
  int startFingerId = -1;
  bool isMouseDown = false;
  float prevMouseY = 0.0f;

  void reset();
  void cycle();
  static int getStartRegionY();
  static int getMaxRegionY();
  // Applies a step with the wrap-around between the start and the maximum.
  void moveBy(float step);
};
