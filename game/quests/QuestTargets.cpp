/*
 * Holds three fixed lists of region indices and picks one by artifact count. Each list contains
 * the one before it, so gaining artifacts never takes a region away.
 */
#include "game/quests/QuestTargets.h"

const std::vector<XYInt>& QuestTargets::possibleRegions1() {
  static const std::vector<XYInt> list = {{10, 11}, {10, 12}, {11, 11}, {11, 12}};
  return list;
}

const std::vector<XYInt>& QuestTargets::possibleRegions2() {
  static const std::vector<XYInt> list = {{10, 11}, {10, 12}, {11, 11}, {11, 12}, {11, 13},
                                          {11, 14}, {12, 12}, {12, 13}, {12, 14}, {13, 12}};
  return list;
}

const std::vector<XYInt>& QuestTargets::possibleRegions3() {
  // Starts from a copy of the second list, so regions added there appear here too: 10 + 2 = 12.
  static const std::vector<XYInt> list = [] {
    std::vector<XYInt> l = possibleRegions2();
    l.push_back({13, 13});
    l.push_back({13, 14});
    return l;
  }();
  return list;
}

const std::vector<XYInt>& QuestTargets::forArtifacts(int artifacts) {
  if (artifacts > 4) return possibleRegions3();
  if (artifacts < 3) return possibleRegions1();
  return possibleRegions2();
}
