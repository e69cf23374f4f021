/*
 * Paints object and ground images, builds regions from them with scripted random draws, and
 * compares the records with places, turns and counts worked out by hand. A test usually paints the
 * fixture's images, fills the scripts, calls build, then picks records by kind with ofType. One
 * generator decides whether decor, stones, wood and birds appear; the other gives headings and
 * quarter turns. Scripts are read in order, so one draw more or less in the build shifts the
 * meaning of each later entry. Expected positions come from cellPos, with 31 added where a record
 * sits half a cell further on.
 */
#include "game/world/RegionsLoader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Log.h"
#include "game/core/ScriptedRandom.h"
#include "game/world/ObjFactory.h"
#include "game/world/RegionTestImages.h"

namespace {

using F = ObjFactory;

// The defaults describe the open-world region (0, 0) with a default player, so a test sets only
// what it is about.
struct BuildArgs {
  std::string scene = "GameScene";
  int rx = 0, ry = 0;
  RegionBuildPlayer player;
};

BuildArgs at(std::string scene, int rx, int ry) {
  BuildArgs args;
  args.scene = std::move(scene);
  args.rx = rx;
  args.ry = ry;
  return args;
}

// Open-world builds with scripted generators; "no decor" by default (draws of 99 never
// place stones, wood or birds, though ground decor still appears once the chance is 100).
class RegionsLoaderTest : public ::testing::Test {
 protected:
  TestImage obj;
  TestImage ground{F::GRASS_01};
  // The number in braces is what a generator returns once its script has run out.
  ScriptedRandom rnd{0};
  ScriptedRandom decorRnd{99};

  // The images are passed by pointer and the scripts are used up, so a second build in the same
  // test sees the same pixels but needs its draws set again.
  std::shared_ptr<Region> build(const BuildArgs& args = {}) {
    return RegionsLoader::build(args.scene, obj.pixels, ground.pixels, args.rx, args.ry, LvlInfo{}, args.player, rnd,
                                &decorRnd);
  }
  static std::vector<std::shared_ptr<BaseObj>> objects(const Region& r) { return allRecords(r, true, false); }
  static std::vector<std::shared_ptr<BaseObj>> decor(const Region& r) { return allRecords(r, false, true); }
};

TEST_F(RegionsLoaderTest, ImagePathsPerScene) {
  struct Case {
    std::string scene;
    int rx, ry, pattern;
    std::string obj, ground;
  };
  // The pattern number may show up only in the Levels_GameScene paths; the 7 in the other rows
  // would reveal a mix-up. Menu row 3 reads the images of row 1.
  for (const Case& c : std::vector<Case>{
           {"GameScene", 3, 5, 7, "regions/3_5", "regions/g3_5"},
           {"MenuScene", 0, 2, 7, "regions/menu/0_2", "regions/menu/g0_2"},
           {"MenuScene", 0, 3, 7, "regions/menu/0_1", "regions/menu/g0_1"},
           {"Levels_MenuScene", 3, 4, 7, "regions/levels_menu/3_4", "regions/levels_menu/g3_4"},
           {"Levels_GameScene", 3, 3, 17, "regions/levels_game/patterns/17", "regions/levels_game/patterns/g17"}}) {
    EXPECT_EQ(RegionsLoader::getFilePathObj(c.scene, c.rx, c.ry, c.pattern), c.obj);
    EXPECT_EQ(RegionsLoader::getFilePathGround(c.scene, c.rx, c.ry, c.pattern), c.ground);
  }
  // A scene without region images gives no path at all, rather than an empty string.
  EXPECT_EQ(RegionsLoader::getFilePathObj("MapScene", 1, 1, 1), std::nullopt);
  EXPECT_EQ(RegionsLoader::getFilePathGround("", 1, 1, 1), std::nullopt);
  EXPECT_EQ(RegionsLoader::replaceMaxMenuRegionY(3), 1);
  EXPECT_EQ(RegionsLoader::replaceMaxMenuRegionY(2), 2);
}

TEST_F(RegionsLoaderTest, MissingImageGivesAnEmptyRegion) {
  // Only the object image is taken away. The ground image is still there, yet no ground is laid,
  // while the region keeps its indices.
  obj.pixels = nullptr;
  auto region = build(at("GameScene", 11, 12));
  EXPECT_EQ(region->globalIndexX, 11);
  EXPECT_EQ(region->globalIndexY, 12);
  EXPECT_TRUE(allRecords(*region, true, true).empty());
}

TEST_F(RegionsLoaderTest, ImageOfTheWrongSizeIsRejectedAndLogged) {
  std::vector<std::string> lines;
  // The sink captures a local vector by reference, so the previous sink has to be put back before
  // the test returns.
  auto previous = eng::Log::setSink([&](eng::Log::Level, std::string_view line) { lines.emplace_back(line); });
  for (auto [w, h] : {std::pair{51, 50}, {50, 49}, {64, 64}}) {
    lines.clear();
    // Filled with stones, so a build that accepted the image would leave records behind.
    obj = TestImage(F::STONE, w, h);
    auto region = build();
    EXPECT_TRUE(allRecords(*region, true, true).empty()) << w << "x" << h;
    // Each rejected build logs one line; the list is cleared before every size.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("expected 50 x 50"), std::string::npos) << lines[0];
  }
  // A pixel array that does not match the stated size is just as unsafe.
  obj = TestImage();
  // The stated size stays 50 x 50, but only 100 of the 2500 colours remain, so checking width and
  // height alone would not catch it.
  obj.pixels->pixels.resize(100);
  EXPECT_TRUE(allRecords(*build(), true, true).empty());
  eng::Log::setSink(previous);
}

TEST_F(RegionsLoaderTest, NeighbouringTreesAreJoinedByMiddlePieces) {
  obj.set(10, 10, F::TREE).set(11, 10, F::TREE);
  obj.rect(20, 20, 21, 21, F::TREE);
  auto records = objects(*build());
  auto middles = ofType(records, F::TREE_2);
  // The pair and the 2 x 2 block make 2 + 4 trees. The pair needs one joining piece and the block
  // four, one for each side; diagonal neighbours get none.
  EXPECT_EQ(ofType(records, F::TREE).size(), 6u);
  ASSERT_EQ(middles.size(), 5u);
  std::set<std::pair<float, float>> at;
  for (const auto& m : middles) at.emplace(m->x, m->y);
  // The piece sits halfway between the trees: cell 10 is at 620 and cell 11 at 682, so x is 651.
  EXPECT_TRUE(at.count({cellPos(0, 10) + 31, cellPos(0, 10)}));
  for (auto p : {std::pair{cellPos(0, 20) + 31, cellPos(0, 20)},
                 {cellPos(0, 20) + 31, cellPos(0, 21)},
                 {cellPos(0, 20), cellPos(0, 20) + 31},
                 {cellPos(0, 21), cellPos(0, 20) + 31}})
    EXPECT_TRUE(at.count(p)) << p.first << "," << p.second;
}

TEST_F(RegionsLoaderTest, EdgeTreeSeesItselfAsItsNeighbour) {
  // Looking right from column 49 asks for column 50, which clamps back to 49 and finds the tree
  // itself. The joining piece therefore lands past the last cell, at 3100 + 3038 + 31 = 6169.
  obj.set(49, 10, F::TREE);
  auto records = objects(*build(at("GameScene", 1, 0)));
  auto middles = ofType(records, F::TREE_2);
  ASSERT_EQ(middles.size(), 1u);
  EXPECT_EQ(middles[0]->x, cellPos(1, 49) + 31);
  EXPECT_EQ(middles[0]->y, cellPos(0, 10));
}

TEST_F(RegionsLoaderTest, TreeTurnsTowardsTheMissingGround) {
  obj.set(10, 10, F::TREE).set(30, 10, F::TREE).set(40, 10, F::TREE);
  // The tree at 10 lacks ground on its right, the one at 30 on its left, and the one at 40 on both
  // sides.
  ground.set(11, 10, "").set(29, 10, "").set(39, 10, "").set(41, 10, "");
  auto trees = ofType(objects(*build()), F::TREE);
  ASSERT_EQ(trees.size(), 3u);
  for (const auto& t : trees) {
    float expected = t->x == cellPos(0, 30) ? -90.0f : 90.0f;  // right side wins when both are missing
    EXPECT_EQ(t->originRotation, expected) << t->x;
  }
}

TEST_F(RegionsLoaderTest, WaterIsOneRecordPerChunkOrigin) {
  obj.rect(10, 10, 11, 11, F::WATER_2x2);  // aligned to a chunk
  // A chunk is two cells wide, so its origin has even indices on both axes. Of this block's four
  // cells, (21, 21), (21, 22) and (22, 21) have an odd index and lay nothing.
  obj.rect(21, 21, 22, 22, F::WATER_2x2);  // shifted: only (22, 22) is a chunk origin
  auto water = ofType(objects(*build()), F::WATER_2x2);
  ASSERT_EQ(water.size(), 2u);
  std::set<std::pair<float, float>> at;
  for (const auto& w : water) at.emplace(w->x, w->y);
  // The record is placed half a cell in from the origin on both axes: 620 + 31 = 651.
  EXPECT_TRUE(at.count({cellPos(0, 10) + 31, cellPos(0, 10) + 31}));
  EXPECT_TRUE(at.count({cellPos(0, 22) + 31, cellPos(0, 22) + 31}));
}

TEST_F(RegionsLoaderTest, MovableRecordsGetARandomHeadingFromTheSharedGenerator) {
  obj.set(5, 5, F::TANK_02).set(6, 6, F::STONE);
  // The tank takes this one queued heading, and both of its rotation fields get it.
  rnd.push(123);
  auto region = build();
  auto tank = ofType(objects(*region), F::TANK_02).at(0);
  EXPECT_EQ(tank->rotation, 123.0f);
  EXPECT_EQ(tank->originRotation, 123.0f);
  // Cell 5 lies in chunk 5 / 2 = 2; in region 0 the global and local chunk indices are equal.
  EXPECT_EQ(tank->chunkIndexX, 2);
  EXPECT_EQ(ofType(objects(*region), F::STONE).at(0)->rotation, 0.0f);
  EXPECT_EQ(region->enemiesCount, 0);  // counted in levels only
}

// Ground decor of column 0 (no bird draws happen there), by cell y.
std::vector<std::string> decorOfColumn0(const Region& region, int cells) {
  // Cells without decor stay as empty strings, so the result can be compared position by position.
  std::vector<std::string> out(static_cast<size_t>(cells));
  // Two cells share a chunk, so the origin tells them apart. The kind filter drops the ground,
  // adjoin and shadow tiles laid at the same origin.
  for (int y = 0; y < cells; ++y)
    for (const auto& r : region.chunks[0][y / 2].decor)
      if (r.originX() == cellPos(region.globalIndexX, 0) && r.originY() == cellPos(region.globalIndexY, y) &&
          (r.type().starts_with("GROUND_DECOR_") || BaseObj::isActiveDecorType(r.type())))
        out[static_cast<size_t>(y)] = r.type();
  return out;
}

TEST_F(RegionsLoaderTest, DecorChanceCarriesOverFromCellToCell) {
  // The chance starts at 40. A draw below it lays decor, takes one more draw for the kind and sets
  // the chance to 10; any other draw raises it by 30 and is followed by the stone and wood draws.
  // The kind draw counts from 0, so 12 means GROUND_DECOR_13.
  obj.set(0, 3, F::STONE);  // this cell skips the decor step and leaves the chance alone
  decorRnd.script = {
      39, 0,       // cell 0: 39 < 40, decor 1; chance 10
      10, 99, 99,  // cell 1: 10 >= 10, chance 40; no stone, no wood
      40, 99, 99,  // cell 2: chance 70
      99, 99, 99,  // cell 4: chance 100
      99, 12,      // cell 5: certain, decor 13; chance 10
      9,  6,       // cell 6: 9 < 10, decor 7
  };
  auto column = decorOfColumn0(*build(), 7);
  EXPECT_EQ(column, (std::vector<std::string>{"GROUND_DECOR_1", "", "", "", "", "GROUND_DECOR_13", "GROUND_DECOR_7"}));
}

TEST_F(RegionsLoaderTest, TilesGroundTakesFromItsOwnDecorList) {
  ground = TestImage(F::TILES);
  // Both cells lay decor, as 0 is below 40 and then below 10. The kind draws 0 and 6 pick the
  // first and last of the seven entries for tiles.
  decorRnd.script = {0, 0, 0, 6};
  auto column = decorOfColumn0(*build(), 2);
  EXPECT_EQ(column, (std::vector<std::string>{"GROUND_DECOR_4", "GROUND_DECOR_13"}));
}

TEST_F(RegionsLoaderTest, StonesAndWoodSkipThePlayersCell) {
  BuildArgs args;
  // The player stands exactly on the origin of cell 0 in region (0, 0).
  args.player.x = 0;
  args.player.y = 0;
  // Cell 0 is the player's: no stone or wood draws. A failed check would read 99 then 0: wood there.
  decorRnd.script = {99, 99, 0};
  // Stones turn in quarter turns: 3 * 90 = 270.
  rnd.script = {3};
  auto region = build(args);
  auto stones = ofType(objects(*region), F::DECOR_STONE);
  EXPECT_TRUE(ofType(objects(*region), F::DECOR_WOOD).empty());
  ASSERT_EQ(stones.size(), 1u);
  // Cell 0 used only the first 99. Cell 1 then read 99 for decor and 0 for the stone.
  EXPECT_EQ(stones[0]->y, cellPos(0, 1));
  EXPECT_EQ(stones[0]->rotation, 270.0f);
  EXPECT_EQ(stones[0]->originRotation, 270.0f);
  EXPECT_EQ(stones[0]->chunkIndexY, 0);

  // Away from the player: no stone (50), then wood (1).
  decorRnd.script = {99, 50, 1};
  // Wood takes its heading in whole degrees, unlike the quarter turns of stones.
  rnd.script = {200};
  // The y still matches cell 0, so moving away on one axis is enough to free the cell.
  args.player.x = -1000;
  auto wood = ofType(objects(*build(args)), F::DECOR_WOOD);
  ASSERT_EQ(wood.size(), 1u);
  EXPECT_EQ(wood[0]->y, cellPos(0, 0));
  EXPECT_EQ(wood[0]->rotation, 200.0f);
}

TEST_F(RegionsLoaderTest, StoneAndWoodDrawsLeaveTheRaisedChance) {
  BuildArgs args;
  // Keeps the player off the column, so that each cell that lays no decor makes its stone draw.
  args.player.x = -1000;
  // A draw of 1 places a stone or wood and 2 does not. A placed stone ends the cell's draws, which
  // is why cell 0 has two entries and cell 2 has three. Neither one resets the decor chance.
  decorRnd.script = {
      40, 1,       // cell 0: 40 >= 40, chance 70; stone at 1
      69, 2,       // cell 1: 69 < 70 (the stone did not reset it): decor 3; chance 10
      10, 2,  1,   // cell 2: chance 40; no stone at 2, wood at 1
      39, 0,       // cell 3: 39 < 40: decor 1; chance 10
      10, 2,  2,   // cell 4: chance 40; neither at 2
      40, 99, 99,  // cell 5: chance 70
      99, 99, 99,  // cell 6: chance 100
      99, 4,       // cell 7: certain: decor 5
  };
  // The stone of cell 0 takes 1, a turn of 90 degrees, and the wood of cell 2 takes 45.
  rnd.script = {1, 45};
  auto region = build(args);
  // Draws past the range stand for its top: 3 of four quarter turns, 359 of 360 degrees.
  rnd.script = {7, 900};
  // Cell 0 gets a stone and raises the chance to 70, cell 1 lays decor with 0 and 0, and cell 2
  // gets wood after 10, 2, 1. The two capped turns thus go to one stone and one piece of wood.
  decorRnd.script = {40, 1, 0, 0, 10, 2, 1};
  auto far = build(args);
  EXPECT_EQ(ofType(objects(*far), "AB8CFFFF").at(0)->rotation, 270.0f);
  EXPECT_EQ(ofType(objects(*far), "AB8BFFFF").at(0)->rotation, 359.0f);
  EXPECT_EQ(decorOfColumn0(*region, 8),
            (std::vector<std::string>{"", "GROUND_DECOR_3", "", "GROUND_DECOR_1", "", "", "", "GROUND_DECOR_5"}));
  auto stones = ofType(objects(*region), "AB8CFFFF");
  auto wood = ofType(objects(*region), "AB8BFFFF");
  ASSERT_EQ(stones.size(), 1u);
  ASSERT_EQ(wood.size(), 1u);
  EXPECT_EQ(stones[0]->y, cellPos(0, 0));
  EXPECT_EQ(stones[0]->rotation, 90.0f);
  EXPECT_EQ(wood[0]->y, cellPos(0, 2));
  EXPECT_EQ(wood[0]->rotation, 45.0f);
  EXPECT_EQ(wood[0]->originRotation, 45.0f);
}

TEST_F(RegionsLoaderTest, ThePlayersCellIsWithinATenthOfAPointOnBothAxes) {
  struct Case {
    float px, py;
    bool stone;
  };
  // 0.09375 is 3/32, which a float holds exactly, so this case stays clear of rounding around a
  // tenth. The negative values show that the distance counts in both directions.
  for (Case c : {Case{0.1f, 0.0f, true}, Case{0.0f, 0.1f, true}, Case{0.09375f, 0.0f, false},
                 Case{0.0f, -0.09375f, false}, Case{-0.1f, 0.0f, true}}) {
    BuildArgs args;
    args.player.x = c.px;
    args.player.y = c.py;
    // Away from the player, cell 0 reads 99 and then 0, a stone. In the player's cell there is no
    // stone draw, so cell 1 reads the 0 as its decor draw.
    decorRnd.script = {99, 0};
    auto stones = ofType(objects(*build(args)), "AB8CFFFF");
    // The list can be empty when the player's cell was skipped, so its size is checked before the
    // first element is read.
    bool atCell0 = !stones.empty() && stones[0]->y == cellPos(0, 0);
    EXPECT_EQ(atCell0, c.stone) << c.px << " " << c.py;
  }
}

TEST_F(RegionsLoaderTest, MenuLastRowReplaysTheStartRowsDecor) {
  decorRnd.script = {39, 2, 10, 0};  // start row: decor 3 at cell 0, a stone at cell 1
  rnd.script = {1};
  // The start row has to be built first, because its decor is what row 3 replays.
  auto start = build(at("MenuScene", 0, 1));
  ASSERT_EQ(ofType(objects(*start), F::DECOR_STONE).size(), 1u);

  decorRnd.script.clear();
  decorRnd.fallback = 0;  // would place decor everywhere if the last row drew
  auto last = build(at("MenuScene", 0, 3));
  auto column = decorOfColumn0(*last, 3);
  EXPECT_EQ(column[0], "GROUND_DECOR_3");
  // The replayed stone comes back as a decor tile, not as an object, which is why the object list
  // is checked to hold none.
  EXPECT_EQ(column[1], F::DECOR_STONE);
  EXPECT_EQ(column[2], "");
  EXPECT_TRUE(ofType(objects(*last), F::DECOR_STONE).empty());
  for (const auto& r : decor(*last)) {
    if (r->type == F::DECOR_STONE) {
      // The start row's stone had drawn 1, a quarter turn; the replayed one does not carry that
      // turn.
      EXPECT_EQ(r->originRotation, 0.0f);
    }
  }
}

TEST_F(RegionsLoaderTest, BirdsAvoidSandTheEdgesAndEachOther) {
  ground.rect(20, 0, 29, 49, F::SAND);
  decorRnd.fallback = 0;  // every eligible cell tries a bird
  auto birds = ofType(objects(*build(at("GameScene", 2, 2))), F::BIRD_01);
  // With fewer than two birds, the distance check below would compare nothing.
  ASSERT_GE(birds.size(), 2u);
  for (const auto& b : birds) {
    // Taking off the region's origin at 2 * 3100 and dividing by 62 turns the position back into a
    // cell index.
    int cx = static_cast<int>(b->x - 2 * 3100) / 62, cy = static_cast<int>(b->y - 2 * 3100) / 62;
    EXPECT_TRUE(cx > 3 && cx < 47 && cy > 3 && cy < 47) << cx << "," << cy;
    EXPECT_FALSE(cx >= 20 && cx <= 29) << cx;
    for (const auto& other : birds)
      if (other != b) {
        // 620 is ten cells. Birds are too close only when both axes are under it, so two may share
        // a column if they are far apart along it.
        EXPECT_FALSE(std::fabs(other->x - b->x) < 620 && std::fabs(other->y - b->y) < 620);
      }
  }
}

// A bird keeps more than three cells from every edge: cells 4 to 46 of 50 take one.
TEST_F(RegionsLoaderTest, BirdsStayMoreThanThreeCellsFromTheEdges) {
  struct Case {
    int x, y;
    bool bird;
  };
  // Each edge is tested with its last refused cell and its first accepted one, the other axis
  // being held at 20.
  const Case cases[] = {{3, 20, false},  {4, 20, true},  {46, 20, true},  {47, 20, false},
                        {20, 3, false},  {20, 4, true},  {20, 46, true},  {20, 47, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    ground = TestImage(F::SAND);  // birds avoid sand: only the one grass cell can take one
    ground.set(c.x, c.y, F::GRASS_01);
    decorRnd.script.clear();
    decorRnd.fallback = 0;
    EXPECT_EQ(ofType(objects(*build(at("GameScene", 2, 2))), F::BIRD_01).size(), c.bird ? 1u : 0u);
  }
}

TEST_F(RegionsLoaderTest, PlayerBuildingsReplaceTheirBuildPoints) {
  obj.set(10, 12, F::BUILD_POINT).set(30, 30, F::BUILD_POINT);
  BuildArgs args = at("GameScene", 2, 3);
  // The fields are region x and y, cell x and y, then the kind. The first entry lies on a build
  // point and replaces it; the second has none and is placed all the same. The third belongs to
  // region 5, so the point at (30, 30) survives, and the fourth names cell 60, outside the region.
  args.player.buildings = {{2, 3, 10, 12, std::string(F::PLAYER_BUILDING_2)},
                           {2, 3, 20, 20, std::string(F::PLAYER_BUILDING_4)},
                           {5, 3, 30, 30, std::string(F::PLAYER_BUILDING_1)},
                           {2, 3, 60, 10, std::string(F::PLAYER_BUILDING_3)},
                           {2, 3, 0, 0, "8A9953FF"},
                           {2, 3, 49, 49, "8A9953FF"},
                           {2, 3, 50, 0, "8A9953FF"},
                           {2, 3, 0, 50, "8A9953FF"},
                           {2, 3, -1, 0, "8A9953FF"},
                           {2, 3, 0, -1, "8A9953FF"}};
  auto region = build(args);
  auto records = objects(*region);
  auto points = ofType(records, F::BUILD_POINT);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0]->x, cellPos(2, 30));
  auto b2 = ofType(records, F::PLAYER_BUILDING_2);
  ASSERT_EQ(b2.size(), 1u);
  EXPECT_EQ(b2[0]->x, cellPos(2, 10));
  EXPECT_EQ(b2[0]->y, cellPos(3, 12));
  // Chunk indices on records count across the world: two regions of 25 chunks, then cell 10 / 2 =
  // 5.
  EXPECT_EQ(b2[0]->chunkIndexX, 2 * 25 + 5);
  EXPECT_EQ(ofType(region->chunks[5][6].objects(), F::PLAYER_BUILDING_2).size(), 1u);
  EXPECT_EQ(ofType(records, F::PLAYER_BUILDING_4).size(), 1u);
  EXPECT_TRUE(ofType(records, F::PLAYER_BUILDING_1).empty());
  // The region's first and last cells take buildings; a cell past the edge does not.
  auto corners = ofType(records, "8A9953FF");
  // Of the six entries of this kind, only (0, 0) and (49, 49) lie within 0 to 49 on both axes.
  ASSERT_EQ(corners.size(), 2u);
  EXPECT_EQ(ofType(region->chunks[0][0].objects(), "8A9953FF").size(), 1u);
  EXPECT_EQ(ofType(region->chunks[24][24].objects(), "8A9953FF").size(), 1u);
}

// A five-cell island, worked out cell by cell: every record of the region, each chunk's
// lists in the order they were laid (the ground pass column by column, then the object pass).
TEST_F(RegionsLoaderTest, EveryChunkListsItsRecordsInTheOrderTheyWereLaid) {
  ground = TestImage();
  // The island covers cells (2, 2) to (3, 3), all in chunk (1, 1), and cell (4, 2) in chunk (2,
  // 1).
  ground.set(2, 2, F::GRASS_01).set(2, 3, F::GRASS_01).set(3, 2, F::GRASS_01).set(3, 3, F::SAND);
  ground.set(4, 2, F::GRASS_01);
  obj.set(2, 2, "008204FF").set(3, 2, "008204FF").set(2, 3, "000000FF");
  // Only the sand cell lays no adjoin tile: its draws are 99 (chance 40 -> 70), then 0, a stone.
  decorRnd.script = {99, 0};
  // The stone on the sand cell takes this draw: 3 * 90 = 270.
  rnd.script = {3};
  auto region = build();

  using Laid = std::tuple<std::string, float, float, float>;  // kind, x, y, origin rotation
  auto decorOf = [&](int cx, int cy) {
    std::vector<Laid> out;
    for (const DecorTile& t : region->chunks[cx][cy].decor)
      out.emplace_back(t.type(), t.originX(), t.originY(), t.originRotation());
    return out;
  };
  // Cells follow as (2, 2), (2, 3), (3, 2), (3, 3), and each lays its ground first, then any
  // adjoin tile, then its shadow. The sand cell has no adjoin tile, so the chunk holds 3 * 3 + 2 =
  // 11.
  EXPECT_EQ(decorOf(1, 1), (std::vector<Laid>{{"00FF0055", 124, 124, 0},
                                              {"SAND_ADJ_BOT_RIGHT_S", 124, 124, 90},
                                              {"CELL_SHADOW_LEFT_TOP_0", 124, 124, 90},
                                              {"00FF0055", 124, 186, 0},
                                              {"SAND_ADJ_LEFT", 124, 186, 180},
                                              {"CELL_SHADOW_LEFT_TOP_0", 124, 186, 0},
                                              {"00FF0055", 186, 124, 0},
                                              {"SAND_ADJ_LEFT", 186, 124, -90},
                                              {"CELL_SHADOW_LEFT_0", 186, 124, 90},
                                              {"FFDD0055", 186, 186, 0},
                                              {"CELL_SHADOW_LEFT_TOP_0", 186, 186, 270}}));
  EXPECT_EQ(decorOf(2, 1), (std::vector<Laid>{{"00FF0055", 248, 124, 0},
                                              {"SAND_ADJ_BOT_RIGHT_S", 248, 124, 180},
                                              {"CELL_SHADOW_LEFT_TOP_0", 248, 124, 270}}));

  using Placed = std::tuple<std::string, float, float, float, float>;  // kind, x, y, rotation, origin rotation
  std::vector<Placed> objectsOf11;
  for (const auto& o : region->chunks[1][1].objects()) {
    objectsOf11.emplace_back(o->type, o->x, o->y, o->rotation, o->originRotation);
    EXPECT_EQ(o->chunkIndexX, 1);
    EXPECT_EQ(o->chunkIndexY, 1);
  }
  // The stone comes first because the ground pass laid it. The joining piece at 124 + 31 = 155
  // precedes the tree it starts from. That tree turns to -90, having no ground on its left; the
  // other has ground on both sides and stays at 0.
  EXPECT_EQ(objectsOf11, (std::vector<Placed>{{"AB8CFFFF", 186, 186, 270, 270},
                                              {"TREE_2", 155, 124, 0, 0},
                                              {"008204FF", 124, 124, 0, -90},
                                              {"000000FF", 124, 186, 0, 0},
                                              {"008204FF", 186, 124, 0, 0}}));
  // Nothing anywhere else.
  EXPECT_EQ(allRecords(*region, true, false).size(), 5u);
  // 11 tiles in chunk (1, 1) and 3 in chunk (2, 1).
  EXPECT_EQ(allRecords(*region, false, true).size(), 14u);
}

TEST(RegionsLoaderTables, DecorListsAndBirdSpacing) {
  EXPECT_EQ(RegionsLoader::getDecorIds().size(), 13u);
  EXPECT_EQ(RegionsLoader::getDecorIds().back(), "GROUND_DECOR_13");
  EXPECT_EQ(RegionsLoader::getDecorIdsForTiles(),
            (std::vector<std::string>{"GROUND_DECOR_4", "GROUND_DECOR_5", "GROUND_DECOR_6", "GROUND_DECOR_7",
                                      "GROUND_DECOR_11", "GROUND_DECOR_12", "GROUND_DECOR_13"}));
  // Seen from (1000, 1000) this bird is 619 away on x but 620 on y, and 620 no longer counts as
  // near. The second bird is at 619 on both axes.
  std::vector<std::shared_ptr<BaseObj>> birds = {std::make_shared<BaseObj>("AE8CFFFF", 1619, 1620)};
  EXPECT_FALSE(RegionsLoader::hasAnotherBirdsNear(1000, 1000, birds));
  birds.push_back(std::make_shared<BaseObj>("AE8CFFFF", 1619, 1619));
  EXPECT_TRUE(RegionsLoader::hasAnotherBirdsNear(1000, 1000, birds));
}

}  // namespace
