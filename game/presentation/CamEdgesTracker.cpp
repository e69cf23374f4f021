/*
 * Derives the visible world rectangle from two opposite screen corners, and the on-screen cell
 * size from its width.
 */
#include "game/presentation/CamEdgesTracker.h"

#include "engine/platform/System.h"
#include "engine/render/Camera.h"
#include "game/world/Cell.h"

void CamEdgesTracker::update(const eng::Camera& camera) {
  eng::Vec2 lowerLeft = camera.screenToWorld({0.0f, 0.0f});
  eng::Vec2 upperRight =
      camera.screenToWorld({static_cast<float>(eng::Screen::width()), static_cast<float>(eng::Screen::height())});
  setRect(lowerLeft.x, lowerLeft.y, upperRight.x, upperRight.y);
}

float CamEdgesTracker::getCellInScreenSide() const {
  // The width is zero until a rectangle has been set, and it is a divisor below.
  if (width <= 0.0f) return 0.0f;
  // A view 1000 points wide on 2000 pixels gives two pixels per point, times the points in a cell.
  return static_cast<float>(eng::Screen::width()) / (width / static_cast<float>(Cell::POINTS_IN_CELL));
}
