// The level-scene pass over the two pattern images before the builder reads them:
// recolours the ground to the level's pair, turns stones into trees on green levels
// and fills some of the pattern's enemy spots with the level's enemies.
#pragma once

#include "game/world/LvlInfo.h"
#include "game/world/RegionPixels.h"

class GameRandom;

struct LvlPreparation {
  int lvlGroundCount = 0;
  bool lavaCanBeAdded = false;
  bool isLastStage = false;

  // Changes both images in place.
  static LvlPreparation prepare(RegionPixels& pixelsObj, RegionPixels& pixelsGround, const LvlInfo& lvlInfo,
                                int lvlGroundCombination, GameRandom& rnd);
};
