/*
 * Checks how a level number and stage turn into a populated region. The pattern number comes from
 * an order table; LvlPreparation then recolours the ground image and fills enemy markers in the
 * object image, and RegionsLoader::build makes records out of both. The later tests call the four
 * scatter steps directly, with a free-cell list, a list of cells already taken and a region that
 * the steps share, so region and taken cells have to be renewed together between runs. Random
 * sources are seeded or scripted, which keeps the expected counts and places repeatable.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "game/core/BuildConfig.h"
#include "game/core/ScriptedRandom.h"
#include "game/world/LvlPreparation.h"
#include "game/world/LvlsTables.h"
#include "game/world/ObjFactory.h"
#include "game/world/RegionTestImages.h"
#include "game/world/RegionsLoader.h"

namespace {

using F = ObjFactory;

// With five stages a level, 9/1 gives index 1 + 5 * 8 - 1 = 40, the last entry of the order table
// (14), and 9/2 gives 41, which wraps to the first entry (2). 17/2 gives 81, and 81 modulo 41 is
// 40 again.
TEST(LvlPatterns, ChosenByLevelAndStage) {
  struct Case {
    int lvl, stage, pattern;
  };
  for (Case c : std::vector<Case>{{1, 1, 2}, {1, 5, 9}, {2, 1, 3}, {2, 5, 8}, {9, 1, 14}, {9, 2, 2}, {17, 2, 14}}) {
    EXPECT_EQ(RegionsLoader::generateLvlPatternNum(LvlInfo{c.lvl, c.stage, 5}), c.pattern) << c.lvl << "/" << c.stage;
  }
  // A bad level number wraps instead of indexing before the table.
  int pattern = RegionsLoader::generateLvlPatternNum(LvlInfo{0, 1, 5});
  // Level 0 gives 1 + 5 * -1 - 1 = -5, and the C++ remainder keeps the minus sign, so a plain
  // modulo would not be enough. Just the range is pinned here, not which pattern comes out.
  EXPECT_GE(pattern, 1);
  EXPECT_LE(pattern, RegionsLoader::LVL_PATTERNS_CNT);
}

TEST(LvlTables, ShapesAndSpotChecks) {
  // This size is also the modulus of the pattern lookup, so adding or removing an entry shifts the
  // pattern of each stage past the first round.
  EXPECT_EQ(LvlsOrder::order().size(), 41u);
  const auto& enemies = LvlsEnemies::lvlsEmenies();
  // The lists are indexed from 0, so enemies[3] belongs to level 4 and enemies[48] to level 49.
  // The assertion stops the test before an index could run past a shorter table.
  ASSERT_EQ(enemies.size(), 49u);
  EXPECT_EQ(enemies[0], (KindList{"FF0016FF", "FF0002FF", "FFAA06FF"}));
  EXPECT_EQ(enemies[3],
            (KindList{"FF0002FF", "FF0009FF", "FF0003FF", "FF000EFF", "FF0004FF", "FF0014FF", "FFAA06FF", "FFAA07FF"}));
  EXPECT_EQ(enemies[21], (KindList{"FF000AFF", "FFAA08FF"}));
  EXPECT_EQ(enemies[48].size(), 14u + 10u);
  EXPECT_EQ(enemies[48].back(), F::AIRSHIP_01);
  EXPECT_EQ(LvlsObstacles::lvlsObstacles()[1].size(), 5u);
  EXPECT_EQ(LvlsObstacles::lvlsObstacles()[2].back(), F::MAP_MINE_AIR_STRIKE);
  EXPECT_EQ(LvlsResources::res()[3].back(), F::UNDEFINED_BOX);
  EXPECT_EQ(LvlsDecorBuildings::decorBuildings()[0].size(), 12u);
  EXPECT_EQ(RegionsLoader::lvlGroundCombinations().size(), 14u);
}

// Pins the whole tables, with kinds written as literals instead of through F, so a changed
// constant in ObjFactory is noticed here as well as a changed list. Vector equality also covers
// the order of the entries and how often a kind is repeated.
TEST(LvlTables, EveryTableInFull) {
  EXPECT_EQ(LvlsOrder::order(),
            (std::vector<int>{2,  5, 1, 6, 9, 3, 4,  7,  10, 8, 11, 12, 14, 17, 13, 18, 15, 19, 16, 20, 6,
                              11, 1, 9, 2, 3, 4, 15, 14, 8,  5, 12, 10, 17, 13, 18, 7,  19, 16, 20, 14}));
  const std::vector<KindList> enemies = {
      {"FF0016FF", "FF0002FF", "FFAA06FF"},                                                              // 1
      {"FF0002FF", "FF0009FF", "FF0016FF", "FF0003FF", "FFAA06FF"},                                      // 2
      {"FF0002FF", "FF0009FF", "FF0003FF", "FF000EFF", "FFAA06FF"},                                      // 3
      {"FF0002FF", "FF0009FF", "FF0003FF", "FF000EFF", "FF0004FF", "FF0014FF", "FFAA06FF", "FFAA07FF"},  // 4
      {"FF0002FF", "FF0009FF", "FF0003FF", "FF000EFF", "FF0004FF", "FFAA06FF", "FFAA07FF"},              // 5
      {"FF0002FF", "FF0009FF", "FF0003FF", "FF000EFF", "FF0004FF", "FF0005FF", "FFAA06FF", "FFAA07FF"},  // 6
      {"FF0002FF", "FF0009FF", "FF0003FF", "FF000EFF", "FF0004FF", "FF0005FF", "FF0014FF", "FFAA06FF",
       "FFAA07FF"},                          // 7
      {"FF0005FF", "FFAA06FF", "FFAA07FF"},  // 8
      {"FF0002FF", "FF0009FF", "FF0003FF", "FF000EFF", "FF0004FF", "FF0005FF", "FF0006FF", "FF0014FF", "FFAA06FF",
       "FFAA07FF"},                                      // 9
      {"FF0005FF", "FF0011FF", "FFAA06FF", "FFAA07FF"},  // 10
      {"FF0002FF", "FF0009FF", "FF0003FF", "FF000EFF", "FF0004FF", "FF0005FF", "FF0006FF", "FFAA06FF",
       "FFAA07FF"},  // 11
      {"FF0002FF", "FF0009FF", "FF0003FF", "FF000EFF", "FF0004FF", "FF0005FF", "FF0006FF", "FF0007FF", "FF0014FF",
       "FFAA06FF", "FFAA07FF", "FFAA08FF"},  // 12
      {"FF0002FF", "FF0009FF", "FF0003FF", "FF000EFF", "FF0004FF", "FF0005FF", "FF0006FF", "FF0007FF", "FFAA06FF",
       "FFAA07FF", "FFAA08FF"},  // 13
      {"FF0002FF", "FF0009FF", "FF0003FF", "FF000EFF", "FF0004FF", "FF0005FF", "FF0006FF", "FF0007FF", "FF0011FF",
       "FFAA06FF", "FFAA07FF", "FFAA08FF"},                                      // 14
      {"FF0004FF", "FF0007FF", "FF0011FF", "FFAA06FF", "FFAA07FF", "FFAA08FF"},  // 15
      {"FF0002FF", "FF0009FF", "FF0003FF", "FF000EFF", "FF0004FF", "FF0005FF", "FF0006FF", "FF0007FF", "FF0008FF",
       "FF0015FF", "FFAA06FF", "FFAA07FF", "FFAA08FF"},  // 16
      {"FF0002FF", "FF0009FF", "FF0003FF", "FF000EFF", "FF0004FF", "FF0005FF", "FF0006FF", "FF0007FF", "FF0008FF",
       "FF000CFF", "FFAA06FF", "FFAA07FF", "FFAA08FF"},  // 17
      {"FF0002FF", "FF0009FF", "FF0003FF", "FF000EFF", "FF0004FF", "FF0005FF", "FF0006FF", "FF0007FF", "FF0008FF",
       "FF0011FF", "FFAA06FF", "FFAA07FF", "FFAA08FF"},  // 18
      {"FF0002FF", "FF0009FF", "FF0003FF", "FF000EFF", "FF0004FF", "FF0005FF", "FF0006FF", "FF0007FF", "FF0008FF",
       "FF000AFF", "FF0015FF", "FFAA06FF", "FFAA07FF", "FFAA08FF"},  // 19
      {"FF0002FF", "FF0009FF", "FF0003FF", "FF000EFF", "FF0004FF", "FF0005FF", "FF0006FF", "FF0007FF", "FF0008FF",
       "FF000AFF", "FFAA06FF", "FFAA07FF", "FFAA08FF"},  // 20
      {"FF0002FF", "FF0009FF", "FF0003FF", "FF000EFF", "FF0004FF", "FF0005FF", "FF0006FF", "FF0007FF", "FF0008FF",
       "FF000AFF", "FF0011FF", "FF0014FF", "FFAA06FF", "FFAA07FF", "FFAA08FF"},  // 21
      {"FF000AFF", "FFAA08FF"},                                                  // 22
      {"FF0002FF", "FF0009FF", "FF0003FF", "FF000EFF", "FF0004FF", "FF0005FF", "FF0006FF", "FF0007FF", "FF0008FF",
       "FF000AFF", "FF000CFF", "FF0015FF", "FFAA06FF", "FFAA07FF", "FFAA08FF", "FF0022FF"},  // 23
      {"FF0002FF", "FF0009FF", "FF0003FF", "FF000EFF", "FF0004FF", "FF0005FF", "FF0006FF", "FF0007FF", "FF0008FF",
       "FF000AFF", "FFAA06FF", "FFAA07FF", "FFAA08FF", "FF0022FF"},  // 24
      {"FF0004FF", "FF0005FF", "FF0006FF", "FF0007FF", "FF0008FF", "FF000AFF", "FF0011FF", "FFAA06FF", "FFAA07FF",
       "FFAA08FF", "FF0022FF"},  // 25
      {"FF0002FF", "FF0009FF", "FF0003FF", "FF000EFF", "FF0004FF", "FF0005FF", "FF0006FF", "FF0007FF", "FF0008FF",
       "FF000AFF", "FF000BFF", "FF0013FF", "FFAA07FF", "FFAA08FF", "FFAA03FF"},  // 26
      {"FF0002FF", "FF0009FF", "FF0003FF", "FF000EFF", "FF0004FF", "FF0005FF", "FF0006FF", "FF0007FF", "FF0008FF",
       "FF000AFF", "FF000BFF", "FF0014FF", "FFAA07FF", "FFAA08FF", "FFAA03FF"},  // 27
      {"FF0003FF", "FF000EFF", "FF0011FF", "FFAA07FF", "FFAA08FF", "FFAA03FF"},  // 28
      {"FF0008FF", "FF000AFF", "FF000BFF", "FFAA07FF", "FFAA08FF", "FFAA03FF"},  // 29
      {"FF0002FF", "FF0009FF", "FF0003FF", "FF000EFF", "FF0004FF", "FF0005FF", "FF0006FF", "FF0007FF", "FF0008FF",
       "FF000AFF", "FF000BFF", "FF000CFF", "FF0014FF", "FFAA07FF", "FFAA08FF", "FFAA03FF", "FFAA05FF"},  // 30
      {"FF000EFF", "FF0004FF", "FF0005FF", "FF0011FF", "FFAA07FF", "FFAA08FF", "FFAA03FF", "FFAA05FF"},  // 31
      {"FF0002FF", "FF0009FF", "FF0003FF", "FF000EFF", "FF0004FF", "FF0005FF", "FF0006FF", "FF0007FF", "FF0008FF",
       "FF000AFF", "FF000BFF", "FF000CFF", "FF0013FF", "FFAA07FF", "FFAA08FF", "FFAA03FF", "FFAA05FF"},  // 32
      {"FF000EFF", "FF0004FF", "FF0005FF", "FF0006FF", "FF0011FF", "FFAA07FF", "FFAA03FF", "FFAA05FF"},  // 33
      {"FF0002FF", "FF0009FF", "FF0003FF", "FF000EFF", "FF0004FF", "FF0005FF", "FF0006FF", "FF0007FF", "FF0008FF",
       "FF000AFF", "FF000BFF", "FF000CFF", "FF000DFF", "FF0015FF", "FFAA07FF", "FFAA08FF", "FFAA03FF",
       "FFAA05FF"},                                      // 34
      {"FF000EFF", "FF0005FF", "FF0011FF", "FFAA05FF"},  // 35
      {"FF0002FF", "FF0009FF", "FF0003FF", "FF000EFF", "FF0004FF", "FF0005FF", "FF0006FF", "FF0007FF", "FF0008FF",
       "FF000AFF", "FF000BFF", "FF000CFF", "FF000DFF", "FFAA07FF", "FFAA08FF", "FFAA03FF", "FFAA05FF"},  // 36
      {"FF000CFF", "FF000AFF", "FFAA05FF"},                                                              // 37
      {"FF0002FF", "FF0009FF", "FF0003FF", "FF000EFF", "FF0004FF", "FF0005FF", "FF0006FF",
       "FF0007FF", "FF0008FF", "FF000AFF", "FF000BFF", "FF000CFF", "FF000DFF", "FF000FFF",
       "FF0014FF", "FF0015FF", "FFAA07FF", "FFAA08FF", "FFAA03FF", "FFAA05FF"},  // 38
      {"FF0002FF", "FF0009FF", "FF0003FF", "FF000EFF", "FF0004FF", "FF0005FF", "FF0006FF", "FF0007FF", "FF0008FF",
       "FF000AFF", "FF000BFF", "FF000CFF", "FF000DFF", "FF000FFF", "FF0013FF", "FFAA07FF", "FFAA08FF", "FFAA03FF",
       "FFAA05FF"},  // 39
      {"FF0002FF", "FF0009FF", "FF0003FF", "FF000EFF", "FF0004FF", "FF0005FF", "FF0006FF", "FF0007FF", "FF0008FF",
       "FF000AFF", "FF000BFF", "FF000CFF", "FF000DFF", "FF000FFF", "FF0015FF", "FFAA07FF", "FFAA08FF", "FFAA03FF",
       "FFAA05FF"},                                      // 40
      {"FF000CFF", "FF000DFF", "FF000AFF", "FFAA05FF"},  // 41
      {"FF0002FF", "FF0009FF", "FF0003FF", "FF000EFF", "FF0004FF", "FF0005FF", "FF0006FF",
       "FF0007FF", "FF0008FF", "FF000AFF", "FF000BFF", "FF000CFF", "FF000DFF", "FF000FFF",
       "FF0013FF", "FF0010FF", "FFAA07FF", "FFAA08FF", "FFAA03FF", "FFAA05FF", "FEAA08FF"},  // 42
      {"FF0007FF", "FF0008FF", "FF000FFF", "FEAA08FF"},                                      // 43
      {"FF0002FF", "FF0009FF", "FF0003FF", "FF000EFF", "FF0004FF", "FF0005FF", "FF0006FF", "FF0007FF",
       "FF0008FF", "FF000AFF", "FF000BFF", "FF000CFF", "FF000DFF", "FF000FFF", "FF0013FF", "FF0010FF",
       "FF0015FF", "FFAA07FF", "FFAA08FF", "FFAA03FF", "FFAA05FF", "FEAA08FF"},  // 44
      {"FF0011FF", "FF0012FF", "FEAA08FF"},                                      // 45
      {"FF0002FF", "FF0009FF", "FF0003FF", "FF000EFF", "FF0004FF", "FF0005FF", "FF0006FF", "FF0007FF",
       "FF0008FF", "FF000AFF", "FF000BFF", "FF000CFF", "FF000DFF", "FF000FFF", "FF0013FF", "FF0010FF",
       "FFAA07FF", "FFAA08FF", "FFAA03FF", "FFAA05FF", "FEAA08FF", "FF0022FF"},  // 46
      {"FF0002FF", "FF0009FF", "FF0003FF", "FF000EFF", "FF0004FF", "FF0005FF", "FF0006FF", "FF0007FF",
       "FF0008FF", "FF000AFF", "FF000BFF", "FF000CFF", "FF000DFF", "FF000FFF", "FF0011FF", "FF0015FF",
       "FFAA07FF", "FFAA08FF", "FFAA03FF", "FFAA05FF", "FEAA08FF", "FF0022FF"},  // 47
      {"FF0002FF", "FF0009FF", "FF0003FF", "FF000EFF", "FF0004FF", "FF0005FF", "FF0006FF", "FF0007FF",
       "FF0008FF", "FF000AFF", "FF000BFF", "FF000CFF", "FF000DFF", "FF000FFF", "FF0013FF", "FF0010FF",
       "FFAA07FF", "FFAA08FF", "FFAA03FF", "FFAA05FF", "FEAA08FF", "FF0022FF"},  // 48
      {"FF0002FF", "FF0009FF", "FF0003FF", "FF000EFF", "FF0004FF", "FF0005FF", "FF0006FF", "FF0007FF",
       "FF0008FF", "FF000AFF", "FF000BFF", "FF000CFF", "FF000DFF", "FF000FFF", "FF0010FF", "FF0011FF",
       "FF0013FF", "FF0015FF", "FFAA07FF", "FFAA08FF", "FFAA03FF", "FFAA05FF", "FEAA08FF", "FF0022FF"},  // 49
  };
  // The sizes must agree before the loop indexes both tables with the same i. The level named in a
  // failure is i + 1, matching the numbers beside the rows above.
  ASSERT_EQ(LvlsEnemies::lvlsEmenies().size(), enemies.size());
  for (size_t i = 0; i < enemies.size(); ++i) EXPECT_EQ(LvlsEnemies::lvlsEmenies()[i], enemies[i]) << "level " << i + 1;

  // Four lists, for levels 1, 2, 3 and 4 upwards. The air strike is in the last two, which is why
  // the scatter test further down expects it from level 3 on.
  const KindList mines = {"FF0090FF", "FF0091FF", "FF00A5FF", "FF0092FF", "FF00B0FF"};
  KindList minesAndStrike = mines;
  minesAndStrike.emplace_back("FF00A8FF");
  EXPECT_EQ(LvlsObstacles::lvlsObstacles(), (std::vector<KindList>{mines, mines, minesAndStrike, minesAndStrike}));
  EXPECT_EQ(LvlsResources::res(),
            (std::vector<KindList>{{"0C00FFFF"},
                                   {"0C00FFFF", "0C00FFFF", "0C00FFFF", "5900FFFF"},
                                   {"0C00FFFF", "0C00FFFF", "0C00FFFF", "5900FFFF"},
                                   {"0C00FFFF", "0C00FFFF", "0C00FFFF", "0C00FFFF", "5900FFFF", "FF00A3FF"}}));
  // The first kind stands three times in a list of five. The repeats are part of the expected
  // data, so a list with the duplicates removed would fail.
  const KindList support = {"0CA05FFF", "0CA05FFF", "0CA05FFF", "0CA06FFF", "0CA07FFF"};
  EXPECT_EQ(LvlsSupport::support(), (std::vector<KindList>{support, support}));
  EXPECT_EQ(LvlsDecorBuildings::decorBuildings(),
            (std::vector<KindList>{{"FFC44BFF", "FFC54BFF", "FFC74BFF", "FFC84BFF", "FFC94BFF", "FFD04BFF", "FFD14BFF",
                                    "FFD24BFF", "FFD44BFF", "FFD34BFF", "FAD24BFF", "FAD25BFF"}}));

  // The position in this array is the groundCombination number passed to LvlPreparation. Number 3,
  // for example, is the pair that the recolouring test expects. Numbers 8 and 10 name the same
  // ground twice, so both placeholder grounds come out alike there.
  const std::pair<const char*, const char*> pairs[] = {
      {"00FF0055", "FFDD0055"}, {"9A938155", "FFDD0055"}, {"00FF0055", "FFFFFF55"}, {"A0550055", "00000055"},
      {"00FF0055", "00FF9055"}, {"A0550055", "FFDD0055"}, {"00FF0055", "A0550055"}, {"A0550055", "FFFFFF55"},
      {"00000055", "00000055"}, {"00FF0055", "00000055"}, {"FFFFFF55", "FFFFFF55"}, {"FFDD0055", "00000055"},
      {"00000055", "FFFFFF55"}, {"9A938155", "FFFFFF55"},
  };
  ASSERT_EQ(RegionsLoader::lvlGroundCombinations().size(), 14u);
  for (size_t i = 0; i < 14; ++i) {
    EXPECT_EQ(RegionsLoader::lvlGroundCombinations()[i].g1, pairs[i].first) << i;
    EXPECT_EQ(RegionsLoader::lvlGroundCombinations()[i].g2, pairs[i].second) << i;
  }
  // These codes are what a pattern image is drawn with before preparation. The enemy marker
  // FF0002FF also stands in the enemy lists as a kind, so after preparation the same code in a
  // spot means a placed enemy and no longer a marker.
  EXPECT_EQ(RegionsLoader::lvlsGround01, std::string("00FF0055"));
  EXPECT_EQ(RegionsLoader::lvlsGround02, std::string("A0550055"));
  EXPECT_EQ(RegionsLoader::lvlsEnemy, std::string("FF0002FF"));
  EXPECT_EQ(RegionsLoader::LVL_PATTERNS_CNT, 20);
}

// The number of stages per level takes part in the index: level 3 stage 1 of 3 gives 1 + 3 * 2 - 1
// = 6 and pattern 4. Level 42 with a single stage gives 41, which wraps to the first entry, while
// level 41 gives 40, the last one.
TEST(LvlPatterns, EveryStageOfTheFirstLevelsAndTheWrap) {
  struct Case {
    int lvl, stage, stageMax, pattern;
  };
  // index = stage + stageMax * (lvl - 1) - 1, modulo 41.
  const Case cases[] = {
      {1, 1, 5, 2}, {1, 2, 5, 5},  {1, 3, 5, 1}, {1, 4, 5, 6},  {1, 5, 5, 9}, {2, 1, 5, 3},  {2, 2, 5, 4},
      {2, 3, 5, 7}, {2, 4, 5, 10}, {2, 5, 5, 8}, {4, 5, 5, 20}, {5, 1, 5, 6}, {8, 5, 5, 20}, {9, 1, 5, 14},
      {9, 2, 5, 2}, {9, 5, 5, 6},  {3, 1, 3, 4}, {3, 3, 3, 10}, {1, 1, 1, 2}, {42, 1, 1, 2}, {41, 1, 1, 14},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RegionsLoader::generateLvlPatternNum(LvlInfo{c.lvl, c.stage, c.stageMax}), c.pattern)
        << c.lvl << "/" << c.stage << " of " << c.stageMax;
}

// A pattern of `groundPixels` ground pixels (in array order) and `spots` enemy markers on row 0.
struct Pattern {
  TestImage obj;
  TestImage ground;

  // Ground fills rows of 50 cells, so 2500 pixels cover the image with (49, 49) as the last cell.
  // The markers do not wrap to a second row, so spots must not exceed 50.
  Pattern(int groundPixels, int spots) {
    for (int i = 0; i < groundPixels; ++i) ground.set(i % 50, i / 50, RegionsLoader::lvlsGround01);
    for (int i = 0; i < spots; ++i) obj.set(i, 0, RegionsLoader::lvlsEnemy);
  }
  // The images are changed in place and the tests read the outcome back from obj and ground, so a
  // test that prepares again needs a new Pattern.
  LvlPreparation prepare(LvlInfo info, int groundCombination, GameRandom& rnd) {
    return LvlPreparation::prepare(*obj.pixels, *ground.pixels, info, groundCombination, rnd);
  }
  // Reads the marker cells back in x order, with an empty string for a spot that got no enemy.
  // Pass the same number of spots as to the constructor; a larger one would read cells that never
  // held a marker.
  std::vector<std::string> spotKinds(int spots) const {
    std::vector<std::string> out;
    for (int i = 0; i < spots; ++i) out.push_back(obj.codeAt(i, 0));
    return out;
  }
  int placed(int spots) const {
    int n = 0;
    for (const std::string& k : spotKinds(spots)) n += !k.empty();
    return n;
  }
};

// The wanted number is ground / 40, one less on stage 1, plus one for each full ten levels beyond
// 49. It is capped at spots - 1 and does not go below 0. So 120 ground on stage 1 gives 3 - 1 = 2,
// 800 ground with 10 spots is cut from 20 to 9, and 400 ground at level 60 stage 2 gives 10 + 1 =
// 11.
TEST(LvlPreparation, EnemyCountFollowsGroundStageAndSpots) {
  struct Case {
    int ground, spots, lvl, stage, expected;
  };
  for (Case c : std::vector<Case>{{800, 10, 3, 2, 9},
                                  {800, 10, 3, 1, 9},
                                  {120, 10, 3, 1, 2},
                                  {800, 1, 3, 2, 0},
                                  {800, 0, 3, 2, 0},
                                  {39, 10, 3, 2, 0},
                                  {400, 20, 49, 2, 10},
                                  {400, 20, 60, 2, 11},
                                  {400, 20, 60, 1, 10},
                                  {400, 20, 58, 2, 10},  // 9 levels beyond the table: no extra yet
                                  {400, 20, 59, 2, 11}}) {
    Pattern p(c.ground, c.spots);
    GameRandom rnd(5);
    LvlPreparation prep = p.prepare(LvlInfo{c.lvl, c.stage, 5}, 0, rnd);
    EXPECT_EQ(prep.lvlGroundCount, c.ground);
    EXPECT_EQ(p.placed(c.spots), c.expected) << c.ground << " " << c.spots << " lvl " << c.lvl << "/" << c.stage;
  }
}

TEST(LvlPreparation, FirstLevelPlacesItsListInOrder) {
  for (int stage : {2, 3}) {
    Pattern p(200, 5);                       // 5 enemies wanted, 4 placed
    // The scripted values are spot numbers, drawn one for each enemy to place. The first kind goes
    // to spot 3, the second to spot 1, the third to spot 0 and the fourth to spot 4, which leaves
    // spot 2 empty.
    ScriptedRandom rnd(0, {3, 3, 1, 0, 4});  // the repeated 3 is redrawn
    p.prepare(LvlInfo{1, stage, 5}, 0, rnd);
    // The list of level 1 has three kinds, so on stage 2 the fourth enemy starts the list over. On
    // stage 3 TANK_18 has been added at the end and takes the fourth place.
    const std::string fourth = stage == 3 ? std::string(F::TANK_18) : std::string(F::TANK_02_3);
    EXPECT_EQ(p.spotKinds(5), (std::vector<std::string>{std::string(F::ENEMY_50_TOWER), std::string(F::TANK_02), "",
                                                        std::string(F::TANK_02_3), fourth}))
        << "stage " << stage;
    // Four placements and one redraw. A spot that is already taken costs a draw but must not use
    // up an enemy.
    EXPECT_EQ(rnd.draws, 5);
  }
}

TEST(LvlPreparation, GreenGroundsTurnStonesIntoTreesAndForbidLava) {
  struct Case {
    int combination;
    bool green;
  };
  // The first ground alone does not decide: combinations 0, 2, 4 and 6 all begin with 00FF0055,
  // yet 0 is not green, and 10 is green without containing it. Check this list when combinations
  // are added or reordered, since the numbers are positions in the table.
  for (Case c : std::vector<Case>{{4, true}, {6, true}, {2, true}, {10, true}, {3, false}, {0, false}, {1, false}}) {
    Pattern p(100, 0);
    // The 100 ground pixels fill rows 0 and 1, so this stone has no ground under it. Its
    // replacement must not depend on the ground pixel in the same cell.
    p.obj.set(5, 5, F::STONE);
    GameRandom rnd(1);
    LvlPreparation prep = p.prepare(LvlInfo{3, 2, 5}, c.combination, rnd);
    EXPECT_EQ(p.obj.codeAt(5, 5), c.green ? F::TREE : F::STONE) << c.combination;
    EXPECT_EQ(prep.lavaCanBeAdded, !c.green) << c.combination;
  }
}

TEST(LvlPreparation, GroundIsRecolouredToTheLevelsPair) {
  Pattern p(0, 0);
  // The new colour of the first pixel, A0550055, is also the code of lvlsGround02. Each pixel
  // therefore has to be recoloured once from its old value; replacing one code after the other
  // over the whole image would turn (0, 0) into DARK_GROUND. Sand is neither placeholder and takes
  // the pair's first ground.
  p.ground.set(0, 0, RegionsLoader::lvlsGround01).set(1, 0, RegionsLoader::lvlsGround02).set(2, 0, F::SAND);
  p.ground.set(3, 0, F::STONE);  // not a ground pixel: kept and not counted
  GameRandom rnd(1);
  LvlPreparation prep = p.prepare(LvlInfo{4, 5, 5}, 3, rnd);  // DIRT, DARK_GROUND
  EXPECT_EQ(prep.lvlGroundCount, 3);
  EXPECT_TRUE(prep.isLastStage);
  EXPECT_EQ(p.ground.codeAt(0, 0), F::DIRT);
  EXPECT_EQ(p.ground.codeAt(1, 0), F::DARK_GROUND);
  EXPECT_EQ(p.ground.codeAt(2, 0), F::DIRT);
  EXPECT_EQ(p.ground.codeAt(3, 0), F::STONE);
}

// Full level builds.
class LvlBuild : public ::testing::Test {
 protected:
  // IS_LEVELS is global and one of the tests changes it, so it is put back even when that test
  // fails halfway.
  void TearDown() override { BuildConfig::reset(); }

  // Combination 3 is not a green one, so stones stay stones and lava is allowed unless a test asks
  // otherwise. Decor draws of 99 keep most decor away. The region is (3, 3), so expected positions
  // have to be computed with cellPos(3, ...).
  std::shared_ptr<Region> build(Pattern& p, LvlInfo info, int combination = 3, int decorDraws = 99) {
    RegionBuildPlayer player;
    player.lvlGroundCombination = combination;
    GameRandom rnd(9);
    ScriptedRandom decorRnd(decorDraws);
    return RegionsLoader::build("Levels_GameScene", p.obj.pixels, p.ground.pixels, 3, 3, info, player, rnd, &decorRnd);
  }
};

TEST_F(LvlBuild, LastStageStrengthensOnlyTheFirstEnemyInScanOrder) {
  for (bool levels : {true, false}) {
    // Run with both values because the expectations below are the same for both: the strengthening
    // depends on the stage, not on this switch.
    BuildConfig::IS_LEVELS = levels;
    for (int stage : {4, 5}) {
      Pattern p(2500, 0);
      // The pattern has no markers, so the three enemies are the ones set here. The tree and the
      // passive target lie next to the first tower and must not take the strengthening in its
      // place.
      p.obj.set(0, 0, F::TREE).set(0, 1, F::ENEMY_50_TOWER).set(5, 5, F::ENEMY_50_TOWER).set(1, 0, F::PASSIVE_TARGET);
      auto region = build(p, LvlInfo{3, stage, 5});
      const float hp = ObjFactory::getMaxHp(F::ENEMY_50_TOWER);
      for (const auto& t : ofType(allRecords(*region, true, false), F::ENEMY_50_TOWER)) {
        // The two towers stand in rows 1 and 5, so the row is enough to tell them apart.
        bool first = t->y == cellPos(3, 1);
        bool strong = stage == 5 && first;
        EXPECT_EQ(t->isStrong, strong);
        EXPECT_EQ(t->hpMax, strong ? 4.0f * hp : hp);
        EXPECT_EQ(t->hp, t->hpMax);
      }
      EXPECT_EQ(region->enemiesCount, 3);  // towers and the passive target count
    }
  }
}

TEST_F(LvlBuild, EnemySpotsBecomeEnemiesAndCountTowardsTheStage) {
  Pattern p(2500, 0);
  // Ten markers on every second cell from x = 10 to 28. The ground asks for far more enemies than
  // that, so the number of spots is what limits the result.
  for (int i = 0; i < 10; ++i) p.obj.set(10 + 2 * i, 20, RegionsLoader::lvlsEnemy);
  auto region = build(p, LvlInfo{1, 1, 5});
  auto records = allRecords(*region, true, false);
  int enemies = 0;
  for (const auto& r : records) enemies += ObjFactory::isEnemy(r->type);
  EXPECT_EQ(enemies, 9);  // 2500 / 40 - 1 wanted, one spot always stays empty
  EXPECT_EQ(region->enemiesCount, 9);
}

// The ground alone would ask for 2500 / 40 = 62 enemies, but they go to markers only, so without
// markers the count must be 0 and not negative. TANK_02 is looked for by name because its kind is
// in the list of level 1.
TEST_F(LvlBuild, PatternWithoutSpotsGetsNoEnemies) {
  Pattern p(2500, 0);
  auto region = build(p, LvlInfo{1, 2, 5});
  EXPECT_TRUE(ofType(allRecords(*region, true, false), F::TANK_02).empty());
  EXPECT_EQ(region->enemiesCount, 0);
}

// A cell that took ground decor is not free: with decor drawn on every cell the scatter finds
// nowhere to go; with the draws that give decor on every third cell only, it places things.
TEST_F(LvlBuild, CellsThatTookDecorAreNotFreeForTheScatter) {
  for (int decorDraws : {0, 99}) {
    Pattern p(2500, 0);
    auto region = build(p, LvlInfo{1, 1, 5}, 3, decorDraws);
    size_t scattered = 0;
    // Birds come from the decor draws and not from the scatter, so they are left out; otherwise
    // the run with draws of 0 could count them.
    for (const auto& r : allRecords(*region, true, false)) scattered += r->type != F::BIRD_01;
    if (decorDraws == 0)
      EXPECT_EQ(scattered, 0u);
    else
      EXPECT_GT(scattered, 100u);
  }
}

// The scatter steps on their own: 1,000 free cells far from the level start.
class LvlScatter : public ::testing::Test {
 protected:
  // The start lies so far off that the distance rule bars no cell. The cells fill 20 rows of 50
  // and are all different, so the count limits can be tested on their own.
  LvlScatter() {
    player.playerLevelsGameStartX = -100000;
    player.playerLevelsGameStartY = -100000;
    for (int i = 0; i < 1000; ++i) freeCells.emplace_back(i % 50, i / 50);
  }

  // Runs the four steps one after the other on the same random stream, free cells and list of
  // taken cells, so a later step has to avoid what an earlier one placed. With 2000 ground they
  // want 50, 50, 33 and 16 objects, well below the cap of 1000 / 4 = 250.
  void scatterAll(const LvlInfo& info, bool lava, uint32_t seed) {
    GameRandom rnd(seed);
    RegionsLoader::addLvlObstacles(info, 2000, freeCells, added, *region, 0, 0, lava, player, rnd);
    RegionsLoader::addLvlRes(info, 2000, freeCells, added, *region, 0, 0, player, rnd);
    RegionsLoader::addLvlSupport(info, 2000, freeCells, added, *region, 0, 0, player, rnd);
    RegionsLoader::addLvlDecorBuildings(info, 2000, freeCells, added, *region, 0, 0, player, rnd);
  }
  // Adds up the records of each kind in turn, so a kind listed twice in the argument would be
  // counted twice.
  size_t count(const std::vector<std::string_view>& kinds) const {
    size_t n = 0;
    for (std::string_view k : kinds) n += ofType(allRecords(*region, true, false), k).size();
    return n;
  }

  RegionBuildPlayer player;
  std::vector<XYIntStruct> freeCells;
  // The cells already used, filled by the scatter steps. Clear it whenever region is replaced, or
  // cells taken in the old region would stay blocked in the new one.
  std::vector<XYIntStruct> added;
  std::unique_ptr<Region> region = std::make_unique<Region>(0, 0);
};

TEST_F(LvlScatter, CapsPerStepAndNeverTwoInOneCell) {
  for (bool lava : {false, true}) {
    for (uint32_t seed : {1u, 2u, 3u}) {
      region = std::make_unique<Region>(0, 0);
      added.clear();
      scatterAll(LvlInfo{4, 2, 5}, lava, seed);
      auto records = allRecords(*region, true, false);
      // Positions of all four steps go into one set, so two objects in a cell are found even when
      // different steps placed them.
      std::set<std::pair<float, float>> cells;
      for (const auto& r : records) {
        EXPECT_TRUE(cells.emplace(r->x, r->y).second) << r->type << " at " << r->x << "," << r->y;
        EXPECT_EQ(r->chunkIndexX, Chunk::globalChunkIndexForPosition(r->x));
      }
      EXPECT_EQ(count({F::MAP_MINE, F::MAP_MINE_GUN, F::SMOKE_MINE, F::MAP_MINE_ROCKET, F::LAVA_POINT_2,
                       F::MAP_MINE_AIR_STRIKE}),
                50u);
      EXPECT_EQ(count({F::RESOURCES, F::TECH, F::UNDEFINED_BOX}), 50u);
      EXPECT_EQ(count({F::AID, F::TIME_SLOW, F::DEF_POINT}), 33u);
      // The 16 are the decor buildings, 2000 / 120 rounded down. They have no count of their own
      // here, so the total is what checks them.
      EXPECT_EQ(records.size(), 50u + 50u + 33u + 16u);
      EXPECT_EQ(added.size(), records.size());
      // Single-object limits: however many obstacles are wanted, one land mine, one air strike
      // and, where lava is allowed, one lava pool is the most a level gets. The other obstacle
      // kinds make up the rest of the 50.
      EXPECT_LE(count({F::MAP_MINE}), 1u);
      EXPECT_LE(count({F::MAP_MINE_AIR_STRIKE}), 1u);
      EXPECT_LE(count({F::LAVA_POINT_2}), lava ? 1u : 0u);
    }
  }
}

TEST_F(LvlScatter, EachLevelScattersTheKindsOfItsOwnLists) {
  struct Case {
    int lvl;
    bool tech, box, airStrike;
  };
  // Level 1: resources only, no air strike; 2 and 3 add technology (3 the air strike);
  // 4 and later a box as well. Levels below 1 count as level 1.
  for (Case c : {Case{1, false, false, false}, Case{0, false, false, false}, Case{2, true, false, false},
                 Case{3, true, false, true}, Case{4, true, true, true}, Case{30, true, true, true}}) {
    SCOPED_TRACE(c.lvl);
    // A kind that a level has may still be missed by a single seed, so the finds are gathered over
    // four seeds. A kind that a level must not have would fail the test if it turned up with just
    // one of them.
    bool tech = false, box = false, strike = false;
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
      region = std::make_unique<Region>(0, 0);
      added.clear();
      scatterAll(LvlInfo{c.lvl, 2, 5}, true, seed);
      tech = tech || count({F::TECH}) > 0;
      box = box || count({F::UNDEFINED_BOX}) > 0;
      strike = strike || count({F::MAP_MINE_AIR_STRIKE}) > 0;
      // Fifty obstacles: the one land mine and the one lava pool always come up.
      EXPECT_EQ(count({F::MAP_MINE}), 1u);
      EXPECT_EQ(count({F::LAVA_POINT_2}), 1u);
      EXPECT_EQ(count({F::AID, F::TIME_SLOW, F::DEF_POINT}), 33u);
      // The support list repeats its first kind three times in five. Over 33 picks that has to
      // show as more AID than DEF_POINT.
      EXPECT_GT(count({F::AID}), count({F::DEF_POINT}));
    }
    EXPECT_EQ(tech, c.tech);
    EXPECT_EQ(box, c.box);
    EXPECT_EQ(strike, c.airStrike);
  }
}

TEST_F(LvlScatter, StartBandsAreNeverUsedAndAFullBandEndsTheSearch) {
  // Level start at cell (25, 10) of region (0, 0); every free cell shares its column.
  player.playerLevelsGameStartX = 25 * 62;
  player.playerLevelsGameStartY = 10 * 62;
  freeCells.clear();
  // Each cell is entered 20 times, giving 1000 entries, so the cap leaves the wanted counts as
  // they are. The steps ask for objects that have nowhere to go and must give up instead of
  // searching on; a search without an end would hang here.
  for (int y = 0; y < 50; ++y)
    for (int k = 0; k < 20; ++k) freeCells.emplace_back(25, y);
  scatterAll(LvlInfo{2, 2, 5}, true, 4);
  EXPECT_TRUE(allRecords(*region, true, false).empty());

  // Two cells beside the start column: too close for obstacles, far enough for support.
  freeCells.clear();
  // Column 27 is 2 cells from the start and the rows are at least 10 away. The 1000 entries are
  // just 25 different cells, so the 33 support objects wanted cannot all fit; the test therefore
  // asks for some objects, all of them support.
  for (int y = 20; y < 45; ++y)
    for (int k = 0; k < 40; ++k) freeCells.emplace_back(27, y);
  scatterAll(LvlInfo{2, 2, 5}, true, 4);
  auto records = allRecords(*region, true, false);
  EXPECT_FALSE(records.empty());
  EXPECT_EQ(count({F::AID, F::TIME_SLOW, F::DEF_POINT}), records.size());
}

// Both axes count: a cell 12 rows away is still refused when its column is too near. At (2, 12)
// support alone may place something, and at (3, 12) all four steps may. The negative offsets check
// that the distance is taken without its sign.
TEST_F(LvlScatter, EachStepKeepsItsOwnDistanceFromTheStartOnBothAxes) {
  // Level start at cell (25, 10); every free cell is the one cell (25 + dx, 10 + dy).
  player.playerLevelsGameStartX = 25 * 62;
  player.playerLevelsGameStartY = 10 * 62;
  struct Step {
    const char* name;
    std::vector<std::string_view> kinds;
    int cells;  // the least distance, in cells, on either axis
  };
  // The position in this list picks the call in the loop below (s == 0 is obstacles), so keep both
  // in the same order. The kinds are those of level 2, hence no air strike and no box.
  const std::vector<Step> steps = {
      {"obstacles", {F::MAP_MINE, F::MAP_MINE_GUN, F::SMOKE_MINE, F::MAP_MINE_ROCKET, F::LAVA_POINT_2}, 3},
      {"resources", {F::RESOURCES, F::TECH}, 3},
      {"support", {F::AID, F::TIME_SLOW, F::DEF_POINT}, 2},
      {"decor",
       {F::BUILDING_002, F::BUILDING_003, F::BUILDING_005, F::BUILDING_006, F::BUILDING_007, F::BUILDING_008,
        F::BUILDING_009, F::BUILDING_WITH_PROPELLER, F::BUILDING_WITH_VENTIL, F::BUILDING_CHIMNEY_FACTORY,
        F::BROKEN_TANK_01, F::BROKEN_TANK_02},
       3},
  };
  struct Case {
    int dx, dy;
  };
  for (Case c : {Case{1, 12}, Case{2, 12}, Case{3, 12}, Case{4, 12}, Case{-2, 12}, Case{-3, 12}, Case{12, 2},
                 Case{12, 3}, Case{12, -2}, Case{12, -3}, Case{2, 2}, Case{3, 3}}) {
    for (size_t s = 0; s < steps.size(); ++s) {
      SCOPED_TRACE(std::string(steps[s].name) + " at " + std::to_string(c.dx) + "," + std::to_string(c.dy));
      region = std::make_unique<Region>(0, 0);
      added.clear();
      freeCells.clear();
      // The same cell 400 times keeps the cap at 100, above what each step wants from 2000 ground.
      // If just one object appears, it is because the cell is taken and not because of the cap.
      for (int k = 0; k < 400; ++k) freeCells.emplace_back(25 + c.dx, 10 + c.dy);
      GameRandom rnd(7);
      const LvlInfo info{2, 2, 5};
      if (s == 0) RegionsLoader::addLvlObstacles(info, 2000, freeCells, added, *region, 0, 0, true, player, rnd);
      if (s == 1) RegionsLoader::addLvlRes(info, 2000, freeCells, added, *region, 0, 0, player, rnd);
      if (s == 2) RegionsLoader::addLvlSupport(info, 2000, freeCells, added, *region, 0, 0, player, rnd);
      if (s == 3) RegionsLoader::addLvlDecorBuildings(info, 2000, freeCells, added, *region, 0, 0, player, rnd);
      const bool farEnough = std::abs(c.dx) >= steps[s].cells && std::abs(c.dy) >= steps[s].cells;
      const size_t placed = allRecords(*region, true, false).size();
      EXPECT_EQ(placed, farEnough ? 1u : 0u) << "one free cell takes one object at most";
      // Makes sure the object came from the lists of the step under test and not from another
      // step's kinds.
      EXPECT_EQ(count(steps[s].kinds), placed);
    }
  }
}

// Examples: 119 ground gives 119 / 40 = 2 obstacles, 119 / 60 = 1 support object and no decor.
// With 2000 ground and 7 free cells the cap is 7 / 4 = 1 for each step. With 8 it is 2 for each,
// which fills all eight cells: the cap is taken from the whole list, not from the cells still
// left.
TEST_F(LvlScatter, EachStepPlacesGroundOverItsDivisorCappedByAQuarterOfTheFreeCells) {
  struct Case {
    int ground;
    int freeCells;
    size_t obstacles, resources, support, decor;
  };
  // Divisors 40, 40, 60 and 120; a cap of free / 4, integer divisions.
  const Case cases[] = {
      {39, 1000, 0, 0, 0, 0},  {40, 1000, 1, 1, 0, 0},  {59, 1000, 1, 1, 0, 0},  {60, 1000, 1, 1, 1, 0},
      {119, 1000, 2, 2, 1, 0}, {120, 1000, 3, 3, 2, 1}, {240, 1000, 6, 6, 4, 2}, {2000, 7, 1, 1, 1, 1},
      {2000, 8, 2, 2, 2, 2},   {2000, 3, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.ground) + " ground, " + std::to_string(c.freeCells) + " free");
    region = std::make_unique<Region>(0, 0);
    added.clear();
    freeCells.clear();
    for (int i = 0; i < c.freeCells; ++i) freeCells.emplace_back(i % 50, i / 50);
    GameRandom rnd(3);
    const LvlInfo info{2, 2, 5};
    RegionsLoader::addLvlObstacles(info, c.ground, freeCells, added, *region, 0, 0, true, player, rnd);
    // Obstacles run first on an empty region, so the total is their count. The decor buildings at
    // the end are checked the same way, as what remains of the total after the three counts before
    // them.
    EXPECT_EQ(allRecords(*region, true, false).size(), c.obstacles);
    RegionsLoader::addLvlRes(info, c.ground, freeCells, added, *region, 0, 0, player, rnd);
    EXPECT_EQ(count({F::RESOURCES, F::TECH}), c.resources);
    RegionsLoader::addLvlSupport(info, c.ground, freeCells, added, *region, 0, 0, player, rnd);
    EXPECT_EQ(count({F::AID, F::TIME_SLOW, F::DEF_POINT}), c.support);
    RegionsLoader::addLvlDecorBuildings(info, c.ground, freeCells, added, *region, 0, 0, player, rnd);
    EXPECT_EQ(allRecords(*region, true, false).size(), c.obstacles + c.resources + c.support + c.decor);
  }
}

}  // namespace

// The heavy TANK_18 joins the lists of the first level's stages 3 and 4 and the second
// level's stage 3 only.
TEST(LvlPreparation, TheHeavyTankJoinsOnlyItsStages) {
  struct Case {
    int lvl, stage;
    bool heavy;
  };
  for (Case c : std::vector<Case>{{1, 2, false},
                                  {1, 3, true},
                                  {1, 4, true},
                                  {1, 5, false},
                                  {2, 2, false},
                                  {2, 3, true},
                                  {2, 4, false},
                                  {3, 3, false}}) {
    // 1200 / 40 gives 30, and the 31st spot stays empty as the cap requires. Level 1 goes through
    // its list in order, so with TANK_18 added the 30 placements run over the four kinds seven
    // times and start again.
    Pattern p(1200, 31);  // 30 enemies
    GameRandom rnd(7);
    p.prepare(LvlInfo{c.lvl, c.stage, 5}, 0, rnd);
    const std::vector<std::string> kinds = p.spotKinds(31);
    const bool heavy = std::find(kinds.begin(), kinds.end(), std::string(F::TANK_18)) != kinds.end();
    // The cases around the three heavy ones matter as much: level 1 stops at stage 4, level 2 has
    // the tank on stage 3 alone, and level 3 shows that stage 3 by itself is not the condition.
    EXPECT_EQ(heavy, c.heavy) << "level " << c.lvl << " stage " << c.stage;
  }
}
