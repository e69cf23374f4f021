/*
 * Supplies the level generator with its pattern order and its lists of object kinds. Each accessor
 * builds one static table on its first call and returns a const reference to that same table
 * afterwards, so every caller shares it. Enemy lists pass through expand(), which turns short
 * tokens into kind strings with the help of tankSeries() and tokenKinds(); the other kind lists
 * name ObjFactory constants through kinds(). Rows count from 0 while levels count from 1, so level
 * n sits at n - 1. Nothing here checks an index, so callers must stay on the last row for later
 * levels.
 */
#include "game/world/LvlsTables.h"

#include <string_view>
#include <unordered_map>

#include "game/world/ObjFactory.h"

namespace {

using F = ObjFactory;

// The enemy lists are written in short tokens: "S5" is the first five of the tank
// series, "07" is TANK_07, "W50" a 50 tower and so on.
const std::vector<std::string_view>& tankSeries() {
  // The order is what gives an S token its meaning, and the _2 variants take places too: S5 ends
  // at TANK_04 and S10 at TANK_09. A kind inserted in the middle shifts every S token that reaches
  // that far; one added at the end changes nothing until a token counts up to it. TANK_02_3 and
  // TANK_14 to TANK_19 are not in the series, so a level has to name them one by one.
  static const std::vector<std::string_view> series = {F::TANK_02, F::TANK_02_2, F::TANK_03, F::TANK_03_2, F::TANK_04,
                                                       F::TANK_05, F::TANK_06,   F::TANK_07, F::TANK_08,   F::TANK_09,
                                                       F::TANK_10, F::TANK_11,   F::TANK_12, F::TANK_13};
  return series;
}

// Single-kind tokens, matched exactly. No key starts with S; a new one that did would be taken by
// expand() for a series count and would not reach this map.
const std::unordered_map<std::string_view, std::string_view>& tokenKinds() {
  // Keys and values are views of string literals, which live as long as the process, so the map
  // owns no text.
  static const std::unordered_map<std::string_view, std::string_view> kinds = {{"02", F::TANK_02},
                                                                               {"02_2", F::TANK_02_2},
                                                                               {"02_3", F::TANK_02_3},
                                                                               {"03", F::TANK_03},
                                                                               {"03_2", F::TANK_03_2},
                                                                               {"04", F::TANK_04},
                                                                               {"05", F::TANK_05},
                                                                               {"06", F::TANK_06},
                                                                               {"07", F::TANK_07},
                                                                               {"08", F::TANK_08},
                                                                               {"09", F::TANK_09},
                                                                               {"10", F::TANK_10},
                                                                               {"11", F::TANK_11},
                                                                               {"12", F::TANK_12},
                                                                               {"13", F::TANK_13},
                                                                               {"14", F::TANK_14},
                                                                               {"15", F::TANK_15},
                                                                               {"16", F::TANK_16},
                                                                               {"17", F::TANK_17},
                                                                               {"18", F::TANK_18},
                                                                               {"19", F::TANK_19},
                                                                               {"W50", F::ENEMY_50_TOWER},
                                                                               {"W50_2", F::ENEMY_50_TOWER_2},
                                                                               {"W50_3", F::ENEMY_50_TOWER_3},
                                                                               {"WR", F::ENEMY_ROCKET_TOWER},
                                                                               {"W150", F::ENEMY_150_TOWER},
                                                                               {"WT2", F::ENEMY_TOWER_2},
                                                                               {"AS", F::AIRSHIP_01}};
  return kinds;
}

// Keeps the order of the tokens and does not drop repeats. Level 2 is S2, 02_3, 03, W50 and
// becomes TANK_02, TANK_02_2, TANK_02_3, TANK_03, ENEMY_50_TOWER: five kinds from four tokens. A
// token that overlaps the series, such as S3 together with 03, would put that kind in the list
// twice.
KindList expand(std::initializer_list<std::string_view> tokens) {
  KindList out;
  for (std::string_view t : tokens) {
    // The length test keeps a lone S out of the number parser; it goes to the map lookup instead
    // and throws there.
    if (t.size() > 1 && t[0] == 'S') {
      // std::stoul takes a std::string, hence the copy of the view. It throws if no digit follows
      // the S.
      size_t n = std::stoul(std::string(t.substr(1)));
      // The index is not checked, so n must not exceed the 14 entries of the series; S14 is the
      // whole of it. emplace_back is needed because a std::string is made from a string_view only
      // explicitly.
      for (size_t i = 0; i < n; ++i) out.emplace_back(tankSeries()[i]);
    } else {
      // at() throws std::out_of_range on a mistyped token. That happens while the enemy table is
      // being built, so the error shows on the first call of lvlsEmenies() and not at the level
      // concerned.
      out.emplace_back(tokenKinds().at(t));
    }
  }
  return out;
}

// The range constructor copies each view into an owned string; a KindList cannot be braced
// straight from string_views, since that conversion is explicit.
KindList kinds(std::initializer_list<std::string_view> list) { return KindList(list.begin(), list.end()); }

}  // namespace

// Holds 41 entries: two passes that each use every pattern from 1 to 20 once, in different orders,
// then one more 14. Index 0 gives pattern 2, index 20 starts the second pass with 6, and index 40
// is the last.
const std::vector<int>& LvlsOrder::order() {
  static const std::vector<int> table = {2,  5, 1, 6, 9, 3, 4,  7,  10, 8, 11, 12, 14, 17, 13, 18, 15, 19, 16, 20, 6,
                                         11, 1, 9, 2, 3, 4, 15, 14, 8,  5, 12, 10, 17, 13, 18, 7,  19, 16, 20, 14};
  return table;
}

// Has 49 rows, and the number at the end of a row is the level, one more than its index. A row
// appended here becomes the list for all later levels, and a row inserted in the middle moves
// every level after it.
const std::vector<KindList>& LvlsEnemies::lvlsEmenies() {
  // No row repeats a kind. Level 49 is the longest at 24 kinds: the 14 of the series, four more
  // tanks, five towers and the airship.
  static const std::vector<KindList> table = {
      expand({"02_3", "02", "W50"}),                                                         // 1
      expand({"S2", "02_3", "03", "W50"}),                                                   // 2
      expand({"S4", "W50"}),                                                                 // 3
      expand({"S5", "18", "W50", "W50_2"}),                                                  // 4
      expand({"S5", "W50", "W50_2"}),                                                        // 5
      expand({"S6", "W50", "W50_2"}),                                                        // 6
      expand({"S6", "18", "W50", "W50_2"}),                                                  // 7
      expand({"05", "W50", "W50_2"}),                                                        // 8
      expand({"S7", "18", "W50", "W50_2"}),                                                  // 9
      expand({"05", "15", "W50", "W50_2"}),                                                  // 10
      expand({"S7", "W50", "W50_2"}),                                                        // 11
      expand({"S8", "18", "W50", "W50_2", "W50_3"}),                                         // 12
      expand({"S8", "W50", "W50_2", "W50_3"}),                                               // 13
      expand({"S8", "15", "W50", "W50_2", "W50_3"}),                                         // 14
      expand({"04", "07", "15", "W50", "W50_2", "W50_3"}),                                   // 15
      expand({"S9", "19", "W50", "W50_2", "W50_3"}),                                         // 16
      expand({"S9", "11", "W50", "W50_2", "W50_3"}),                                         // 17
      expand({"S9", "15", "W50", "W50_2", "W50_3"}),                                         // 18
      expand({"S10", "19", "W50", "W50_2", "W50_3"}),                                        // 19
      expand({"S10", "W50", "W50_2", "W50_3"}),                                              // 20
      expand({"S10", "15", "18", "W50", "W50_2", "W50_3"}),                                  // 21
      expand({"09", "W50_3"}),                                                               // 22
      expand({"S10", "11", "19", "W50", "W50_2", "W50_3", "AS"}),                            // 23
      expand({"S10", "W50", "W50_2", "W50_3", "AS"}),                                        // 24
      expand({"04", "05", "06", "07", "08", "09", "15", "W50", "W50_2", "W50_3", "AS"}),     // 25
      expand({"S11", "17", "W50_2", "W50_3", "WR"}),                                         // 26
      expand({"S11", "18", "W50_2", "W50_3", "WR"}),                                         // 27
      expand({"03", "03_2", "15", "W50_2", "W50_3", "WR"}),                                  // 28
      expand({"08", "09", "10", "W50_2", "W50_3", "WR"}),                                    // 29
      expand({"S12", "18", "W50_2", "W50_3", "WR", "W150"}),                                 // 30
      expand({"03_2", "04", "05", "15", "W50_2", "W50_3", "WR", "W150"}),                    // 31
      expand({"S12", "17", "W50_2", "W50_3", "WR", "W150"}),                                 // 32
      expand({"03_2", "04", "05", "06", "15", "W50_2", "WR", "W150"}),                       // 33
      expand({"S13", "19", "W50_2", "W50_3", "WR", "W150"}),                                 // 34
      expand({"03_2", "05", "15", "W150"}),                                                  // 35
      expand({"S13", "W50_2", "W50_3", "WR", "W150"}),                                       // 36
      expand({"11", "09", "W150"}),                                                          // 37
      expand({"S14", "18", "19", "W50_2", "W50_3", "WR", "W150"}),                           // 38
      expand({"S14", "17", "W50_2", "W50_3", "WR", "W150"}),                                 // 39
      expand({"S14", "19", "W50_2", "W50_3", "WR", "W150"}),                                 // 40
      expand({"11", "12", "09", "W150"}),                                                    // 41
      expand({"S14", "17", "14", "W50_2", "W50_3", "WR", "W150", "WT2"}),                    // 42
      expand({"07", "08", "13", "WT2"}),                                                     // 43
      expand({"S14", "17", "14", "19", "W50_2", "W50_3", "WR", "W150", "WT2"}),              // 44
      expand({"15", "16", "WT2"}),                                                           // 45
      expand({"S14", "17", "14", "W50_2", "W50_3", "WR", "W150", "WT2", "AS"}),              // 46
      expand({"S14", "15", "19", "W50_2", "W50_3", "WR", "W150", "WT2", "AS"}),              // 47
      expand({"S14", "17", "14", "W50_2", "W50_3", "WR", "W150", "WT2", "AS"}),              // 48
      expand({"S14", "14", "15", "17", "19", "W50_2", "W50_3", "WR", "W150", "WT2", "AS"}),  // 49
  };
  return table;
}

// Four rows built from two lists: the first two levels get the five basic kinds, and the rows from
// level 3 on add the air strike mine as a sixth.
const std::vector<KindList>& LvlsObstacles::lvlsObstacles() {
  static const std::vector<KindList> table = [] {
    KindList basic = kinds({F::MAP_MINE, F::MAP_MINE_GUN, F::SMOKE_MINE, F::MAP_MINE_ROCKET, F::LAVA_POINT_2});
    // Copied before the append, so basic keeps its five kinds for the first two rows.
    KindList withStrike = basic;
    withStrike.emplace_back(F::MAP_MINE_AIR_STRIKE);
    return std::vector<KindList>{basic, basic, withStrike, withStrike};
  }();
  return table;
}

// Repeats are part of the data and must survive any change of container: the second row holds
// RESOURCES three times and TECH once, the fourth has six entries. TECH first appears at level 2,
// UNDEFINED_BOX at level 4.
const std::vector<KindList>& LvlsResources::res() {
  static const std::vector<KindList> table = {
      kinds({F::RESOURCES}),
      kinds({F::RESOURCES, F::RESOURCES, F::RESOURCES, F::TECH}),
      kinds({F::RESOURCES, F::RESOURCES, F::RESOURCES, F::TECH}),
      kinds({F::RESOURCES, F::RESOURCES, F::RESOURCES, F::RESOURCES, F::TECH, F::UNDEFINED_BOX}),
  };
  return table;
}

// Both rows hold the same five entries, AID three times among them. They stay separate rows so
// that level 1 can be changed without touching the rest.
const std::vector<KindList>& LvlsSupport::support() {
  static const std::vector<KindList> table = {
      kinds({F::AID, F::AID, F::AID, F::TIME_SLOW, F::DEF_POINT}),
      kinds({F::AID, F::AID, F::AID, F::TIME_SLOW, F::DEF_POINT}),
  };
  return table;
}

// The single row mixes ten buildings with two tank wrecks. These kinds are in none of the property
// tables of ObjFactory, so create() gives them no hit points and no side, and they block path
// finding.
const std::vector<KindList>& LvlsDecorBuildings::decorBuildings() {
  static const std::vector<KindList> table = {
      kinds({F::BUILDING_002, F::BUILDING_003, F::BUILDING_005, F::BUILDING_006, F::BUILDING_007, F::BUILDING_008,
             F::BUILDING_009, F::BUILDING_WITH_PROPELLER, F::BUILDING_WITH_VENTIL, F::BUILDING_CHIMNEY_FACTORY,
             F::BROKEN_TANK_01, F::BROKEN_TANK_02}),
  };
  return table;
}
