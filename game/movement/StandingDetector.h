// Notices a mover that has hardly moved for a while and makes it back up briefly.
#pragma once

#include "game/world/Cell.h"

class StandingDetector {
 public:
  // Movement (summed over both axes) below this in one window counts as stuck.
  static constexpr float threshold = 0.05f * static_cast<float>(Cell::POINTS_IN_CELL);
  static constexpr float CHECK_WINDOW = 0.4f;
  static constexpr float BACK_TIME = 0.3f;

  // Once per frame with the mover's position.
  void cycle(float x, float y);
  bool heedGoBack() const { return backTimer > 0.0f; }

  float backTimer = 0.0f;
  float prevX = 0.0f;
  float prevY = 0.0f;
  float diff = 0.0f;
  float sinceCheck = 0.0f;
};
