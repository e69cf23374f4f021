/*
 * Reads both sides on each call; 1920 by 1080 gives 3000.
 */
#include "game/core/ScreenHelper.h"

#include "engine/platform/System.h"

float ScreenHelper::getAverageSize() {
  return static_cast<float>(eng::Screen::height() + eng::Screen::width());
}
