// The regions quests may send the player to; the list grows with the artifacts held,
// as the borders they open let the player further out.
#pragma once

#include <vector>

#include "game/world/XY.h"

struct QuestTargets {
  static const std::vector<XYInt>& possibleRegions1();
  static const std::vector<XYInt>& possibleRegions2();
  static const std::vector<XYInt>& possibleRegions3();
  // More than 4 artifacts: the third list; fewer than 3 (the first border's price): the
  // first; otherwise the second.
  static const std::vector<XYInt>& forArtifacts(int artifacts);
};
