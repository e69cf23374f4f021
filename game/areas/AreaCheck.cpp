/*
 * Overwrites any tint still running, so the latest call wins.
 */
#include "game/areas/AreaCheck.h"

#include "game/core/Instance.h"

void area::tintScreen(float time, eng::Color color) {
  Player& p = Instance::GET().player;
  p.screenTintTime = time;
  p.screenTintColor = color;
}
