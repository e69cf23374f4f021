// What a region build reads from the player's record. Copied on the main thread when
// the build is dispatched, so a build on a worker never touches the live record.
#pragma once

#include <vector>

#include "game/player/PlayerBuildings.h"
#include "game/world/Cell.h"
#include "game/world/Region.h"

class Player;

struct RegionBuildPlayer {
  float x = 0.0f;
  float y = 0.0f;
  int lvlGroundCombination = 0;
  float playerLevelsGameStartX = 3.5f * Region::POINTS_IN_REGION;
  float playerLevelsGameStartY = 3.0f * Region::POINTS_IN_REGION + 10.0f * Cell::POINTS_IN_CELL;
  std::vector<PlayerBuilding> buildings;

  static RegionBuildPlayer from(const Player& player);
};
