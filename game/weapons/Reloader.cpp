/*
 * Time refills the magazine, while movement loads the distance reloader, one step per cycle.
 */
#include "game/weapons/Reloader.h"

#include <cmath>

void MagazineReloader::cycle(float deltaTime) {
  reloaded += deltaTime;
  if (capacityCurrent < capacityFull && reloaded >= reloadTimeFull) capacityCurrent = capacityFull;
}

void MagazineReloader::onShoot() {
  capacityCurrent -= 1;
  reloaded = 0.0f;
}

void DistanceReloader::cycle(float x, float y) {
  // Both axes are summed: a move of 3 and 4 adds 7, not 5.
  traveledDist += std::fabs(x - xPrev) + std::fabs(y - yPrev);
  xPrev = x;
  yPrev = y;
  reloaded = traveledDist > distToReload;
}

void DistanceReloader::reset(float x, float y) {
  reloaded = false;
  traveledDist = 0.0f;
  xPrev = x;
  yPrev = y;
}
