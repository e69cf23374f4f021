// The level and stage a level-scene region is built for, and the ground pairs levels use.
#pragma once

#include <string_view>

struct LvlInfo {
  int lvl = 1;
  int stage = 1;
  int stageMax = 5;
};

struct LvlGroundCombination {
  std::string_view g1;
  std::string_view g2;
};
