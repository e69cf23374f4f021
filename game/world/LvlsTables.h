// Fixed tables of the level generator, built once on first use.
#pragma once

#include <string>
#include <vector>

using KindList = std::vector<std::string>;

class LvlsOrder {
 public:
  // Pattern numbers (1..20) by stage index over all levels.
  static const std::vector<int>& order();
};

class LvlsEnemies {
 public:
  // Enemy kinds of levels 1..49; later levels use the last list.
  static const std::vector<KindList>& lvlsEmenies();
};

class LvlsObstacles {
 public:
  // Levels 1, 2, 3, and 4 on.
  static const std::vector<KindList>& lvlsObstacles();
};

class LvlsResources {
 public:
  // Levels 1, 2, 3, and 4 on.
  static const std::vector<KindList>& res();
};

class LvlsSupport {
 public:
  // Level 1, and 2 on.
  static const std::vector<KindList>& support();
};

class LvlsDecorBuildings {
 public:
  // One list for all levels.
  static const std::vector<KindList>& decorBuildings();
};
