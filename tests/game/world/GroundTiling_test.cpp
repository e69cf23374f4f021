#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/core/ScriptedRandom.h"
#include "game/world/ObjFactory.h"
#include "game/world/RegionTestImages.h"
#include "game/world/RegionsLoader.h"

namespace {

using F = ObjFactory;
using Tile = std::pair<std::string, float>;  // kind, rotation

// Builds an open-world region from a ground image alone and reads back the tiles.
class GroundTiling : public ::testing::Test {
 protected:
  TestImage ground{F::GRASS_01};
  TestImage objects;

  void build() {
    ScriptedRandom rnd(99);
    ScriptedRandom decorRnd(99);  // no birds, stones or wood
    region = RegionsLoader::build("GameScene", objects.pixels, ground.pixels, 0, 0, LvlInfo{}, RegionBuildPlayer{}, rnd,
                                  &decorRnd);
  }

  // Tile records laid at the cell's own grid point (ground decor left out).
  std::vector<Tile> tilesAt(int x, int y) const {
    std::vector<Tile> out;
    for (const auto& r : region->chunks[x / 2][y / 2].decor)
      if (r.originX() == cellPos(0, x) && r.originY() == cellPos(0, y) && !r.type().starts_with("GROUND_DECOR_"))
        out.emplace_back(r.type(), r.originRotation());
    return out;
  }
  std::vector<Tile> bigTilesOf(int chunkX, int chunkY) const {
    std::vector<Tile> out;
    for (const auto& r : region->chunks[chunkX][chunkY].decor)
      if (r.type().ends_with("_2x2")) out.emplace_back(r.type(), r.originRotation());
    return out;
  }

  std::shared_ptr<Region> region;
};

TEST_F(GroundTiling, UniformChunkGetsOneBigTileAtItsCentre) {
  ground.rect(10, 10, 11, 11, F::SNOW);
  build();
  const Chunk& chunk = region->chunks[5][5];
  EXPECT_TRUE(chunk.isBigGround);
  ASSERT_EQ(bigTilesOf(5, 5), (std::vector<Tile>{{std::string(F::SNOW_2x2), 0.0f}}));
  for (const auto& r : chunk.decor)
    if (r.type() == F::SNOW_2x2) {
      EXPECT_EQ(r.originX(), 10 * 62 + 31);
      EXPECT_EQ(r.originY(), 10 * 62 + 31);
    }
  for (auto [x, y] : {std::pair{10, 10}, {11, 10}, {10, 11}, {11, 11}})
    for (const Tile& t : tilesAt(x, y)) EXPECT_NE(t.first, F::SNOW) << x << "," << y;
}

// Trees on all four cells leave no room for ground decor: the big tile is all the chunk lays.
TEST_F(GroundTiling, AChunkWhoseOnlyTileIsItsBigTileKeepsIt) {
  ground.rect(14, 14, 15, 15, F::SNOW);
  objects.rect(14, 14, 15, 15, F::TREE);
  build();
  const DecorList& decor = region->chunks[7][7].decor;
  ASSERT_EQ(decor.size(), 1u);
  EXPECT_EQ(decor[0].type(), "SNOW_2x2");
  EXPECT_EQ(decor[0].originX(), 14 * 62 + 31);
  EXPECT_EQ(decor[0].originY(), 14 * 62 + 31);
}

TEST_F(GroundTiling, ChunkWithADifferentTopRightCellTilesEachCell) {
  ground.rect(10, 10, 11, 11, F::SNOW).set(11, 11, F::DIRT);
  build();
  EXPECT_FALSE(region->chunks[5][5].isBigGround);
  EXPECT_TRUE(bigTilesOf(5, 5).empty());
  for (auto [x, y, kind] : {std::tuple{10, 10, F::SNOW}, {11, 10, F::SNOW}, {10, 11, F::SNOW}, {11, 11, F::DIRT}})
    EXPECT_EQ(tilesAt(x, y).front(), (Tile{std::string(kind), 0.0f})) << x << "," << y;
}

TEST_F(GroundTiling, BigGroundTestReadsPresenceNotJustKind) {
  // A present non-ground pixel continues the ground; a missing one does not.
  ground.set(21, 20, "123456FF");
  ground.set(31, 31, "");
  build();
  EXPECT_TRUE(region->chunks[10][10].isBigGround);
  EXPECT_FALSE(region->chunks[15][15].isBigGround);
}

TEST_F(GroundTiling, HigherNeighbourDrawsItsEdgeOverTheLowerCell) {
  ground.set(10, 10, F::SAND);
  build();
  EXPECT_EQ(tilesAt(9, 10).back(), (Tile{std::string(F::SAND_ADJ_LEFT), 180.0f}));
  // The sand cell itself gets only its base tile: grass is lower.
  EXPECT_EQ(tilesAt(10, 10), (std::vector<Tile>{{std::string(F::SAND), 0.0f}}));
}

TEST_F(GroundTiling, FirstMatchingRowDecidesEvenWhenItsAltitudeTestFails) {
  struct Case {
    std::string_view cell, right, top;
    std::vector<Tile> adjoin;
  };
  const std::vector<Case> cases = {
      // Tiles-low differs from grass although it is lower: row 1 (right and top).
      {F::GRASS_01, F::SAND, F::TILES_LOW, {{std::string(F::SAND_ADJ_BOT_RIGHT), 90.0f}}},
      // Dirt on the right is lower than sand: row 1 fails and snow above is never tried.
      {F::SAND, F::DIRT, F::SNOW, {}},
      // Grass has no adjoin set of its own: the plain grass kind stands in.
      {F::TILES_LOW, F::GRASS_01, F::TILES_LOW, {{std::string(F::GRASS_01), 180.0f}}},
  };
  for (const Case& c : cases) {
    ground = TestImage(c.cell);
    ground.set(21, 20, c.right).set(20, 21, c.top);
    build();
    std::vector<Tile> tiles = tilesAt(20, 20);
    // Base tile first (the chunk is not uniform), then the adjoin tile if any.
    ASSERT_FALSE(tiles.empty());
    EXPECT_EQ(tiles.front(), (Tile{std::string(c.cell), 0.0f}));
    EXPECT_EQ(std::vector<Tile>(tiles.begin() + 1, tiles.end()), c.adjoin) << c.cell << " " << c.right;
  }
}

// Neighbours of (20, 20) by their offsets.
struct Around {
  int dx, dy;
  const char* code;
};

TEST_F(GroundTiling, EveryAdjoinRowWithItsTileAndRotation) {
  struct Case {
    const char* row;
    const char* cell;
    std::vector<Around> around;
    std::vector<Tile> adjoin;
  };
  // Grass 00FF0055 (0) < dirt A0550055 (2) < sand FFDD0055 (3) < snow FFFFFF55 (5).
  const std::vector<Case> cases = {
      {"1", "00FF0055", {{1, 0, "FFDD0055"}, {0, 1, "A0550055"}}, {{"SAND_ADJ_BOT_RIGHT", 90.0f}}},
      {"2", "00FF0055", {{1, 0, "FFDD0055"}, {0, -1, "A0550055"}}, {{"SAND_ADJ_BOT_RIGHT", 0.0f}}},
      {"3", "00FF0055", {{1, 0, "FFDD0055"}}, {{"SAND_ADJ_LEFT", 180.0f}}},
      {"4", "00FF0055", {{-1, 0, "FFDD0055"}, {0, 1, "A0550055"}}, {{"SAND_ADJ_BOT_RIGHT", 180.0f}}},
      {"5", "00FF0055", {{-1, 0, "FFDD0055"}, {0, -1, "A0550055"}}, {{"SAND_ADJ_BOT_RIGHT", -90.0f}}},
      {"6", "00FF0055", {{-1, 0, "FFDD0055"}}, {{"SAND_ADJ_LEFT", 0.0f}}},
      {"7", "00FF0055", {{0, -1, "A0550055"}}, {{"DIRT_ADJ_LEFT", 90.0f}}},
      {"8", "00FF0055", {{0, 1, "A0550055"}}, {{"DIRT_ADJ_LEFT", -90.0f}}},
      {"9", "00FF0055", {{1, 1, "FFFFFF55"}}, {{"SNOW_ADJ_BOT_RIGHT_S", 90.0f}}},
      {"10", "00FF0055", {{1, -1, "FFFFFF55"}}, {{"SNOW_ADJ_BOT_RIGHT_S", 0.0f}}},
      {"11", "00FF0055", {{-1, -1, "FFFFFF55"}}, {{"SNOW_ADJ_BOT_RIGHT_S", -90.0f}}},
      {"12", "00FF0055", {{-1, 1, "FFFFFF55"}}, {{"SNOW_ADJ_BOT_RIGHT_S", 180.0f}}},
      // Rows 2 and 5 test the bottom's altitude, though the tile is the side's.
      {"2 on a higher bottom", "FFDD0055", {{1, 0, "A0550055"}, {0, -1, "FFFFFF55"}}, {{"DIRT_ADJ_BOT_RIGHT", 0.0f}}},
      {"5 on a higher bottom",
       "FFDD0055",
       {{-1, 0, "A0550055"}, {0, -1, "FFFFFF55"}},
       {{"DIRT_ADJ_BOT_RIGHT", -90.0f}}},
      // A failed altitude test ends the search: the later row that would lay snow is never tried.
      {"2 fails", "FFDD0055", {{1, 0, "FFFFFF55"}, {0, -1, "00FF0055"}}, {}},
      {"3 fails", "FFDD0055", {{1, 0, "A0550055"}, {-1, 0, "FFFFFF55"}}, {}},
      {"4 fails", "FFDD0055", {{-1, 0, "A0550055"}, {0, 1, "FFFFFF55"}}, {}},
      {"5 fails", "FFDD0055", {{-1, 0, "FFFFFF55"}, {0, -1, "00FF0055"}}, {}},
      {"6 fails", "FFDD0055", {{-1, 0, "A0550055"}, {0, -1, "FFFFFF55"}, {0, 1, "FFFFFF55"}}, {}},
      {"7 fails", "FFDD0055", {{0, -1, "A0550055"}, {0, 1, "FFFFFF55"}}, {}},
      {"8 fails", "FFDD0055", {{0, 1, "A0550055"}, {1, 1, "FFFFFF55"}}, {}},
      {"9 fails", "FFDD0055", {{1, 1, "A0550055"}, {1, -1, "FFFFFF55"}}, {}},
      {"10 fails", "FFDD0055", {{1, -1, "A0550055"}, {-1, -1, "FFFFFF55"}}, {}},
      {"11 fails", "FFDD0055", {{-1, -1, "A0550055"}, {-1, 1, "FFFFFF55"}}, {}},
      {"12 fails", "FFDD0055", {{-1, 1, "A0550055"}}, {}},
      // A neighbour that is not a ground kind neither differs nor adds a tile.
      {"not ground", "00FF0055", {{1, 0, "123456FF"}, {0, 1, "FFC44BFF"}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("row ") + c.row);
    ground = TestImage(c.cell);
    for (const Around& a : c.around) ground.set(20 + a.dx, 20 + a.dy, a.code);
    build();
    std::vector<Tile> tiles = tilesAt(20, 20);
    // The base tile, unless the chunk is uniform enough for a big one.
    if (!tiles.empty() && tiles.front() == Tile{c.cell, 0.0f}) tiles.erase(tiles.begin());
    EXPECT_EQ(tiles, c.adjoin);
  }
}

TEST_F(GroundTiling, AnAdjoinTileIsFoundAnywhereInTheImage) {
  // The neighbours of all cells are looked at in passes over the whole image: the first
  // cells, the middle, and the last cells of the top row, which the pass reaches last.
  const std::pair<int, int> cells[] = {{1, 0},   {1, 1},   {20, 20}, {44, 49}, {45, 49},
                                       {47, 49}, {48, 49}, {49, 49}, {49, 48}};
  // Kinds are numbered in the order the image shows them: a sand pixel in the first cell
  // makes sand the first kind, grass the second.
  for (bool sandFirst : {false, true})
    for (auto [x, y] : cells) {
      if (sandFirst && y < 2) continue;
      SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y) + (sandFirst ? ", sand first" : ""));
      ground = TestImage(F::GRASS_01);
      ground.set(x - 1, y, F::SAND);
      if (sandFirst) ground.set(0, 0, F::SAND);
      build();
      std::vector<Tile> tiles = tilesAt(x, y);
      ASSERT_FALSE(tiles.empty());
      EXPECT_EQ(tiles.back(), (Tile{"SAND_ADJ_LEFT", 0.0f}));
      EXPECT_EQ(tilesAt(x - 1, y).back().first, "FFDD0055") << "the higher sand lays no adjoin";
    }
}

TEST_F(GroundTiling, AnAdjoinTileTakesThePlaceOfGroundDecor) {
  // Decor draws of 0 always place decor; a cell with an adjoin tile draws none.
  ground.set(21, 20, "FFDD0055");
  ScriptedRandom rnd(99);
  ScriptedRandom decorRnd(0);
  region = RegionsLoader::build("GameScene", TestImage().pixels, ground.pixels, 0, 0, LvlInfo{}, RegionBuildPlayer{},
                                rnd, &decorRnd);
  auto decorAt = [&](int x, int y) {
    int n = 0;
    for (const auto& r : region->chunks[x / 2][y / 2].decor)
      if (r.originX() == cellPos(0, x) && r.originY() == cellPos(0, y) && r.type().rfind("GROUND_DECOR_", 0) == 0) ++n;
    return n;
  };
  EXPECT_EQ(decorAt(20, 20), 0);
  EXPECT_EQ(decorAt(19, 20), 1);
  EXPECT_EQ(decorAt(21, 20), 1) << "the sand cell lays no adjoin tile";
}

TEST_F(GroundTiling, CornerTilesTakeTheHorizontalNeighboursGround) {
  // Row 2: right and bottom differ, the altitude test is on the bottom (snow), the tile from the right (dirt).
  ground.set(21, 20, F::DIRT).set(20, 19, F::SNOW);
  build();
  EXPECT_EQ(tilesAt(20, 20).back(), (Tile{std::string(F::DIRT_ADJ_BOT_RIGHT), 0.0f}));
}

TEST_F(GroundTiling, DiagonalNeighboursLaySmallCorners) {
  ground.set(21, 21, F::DARK_GROUND);
  build();
  EXPECT_EQ(tilesAt(20, 20).back(), (Tile{std::string(F::DARK_GROUND_ADJ_BOT_RIGHT_S), 90.0f}));
}

TEST_F(GroundTiling, ImageEdgesCastNoShadow) {
  build();
  for (auto [x, y] : {std::pair{0, 0}, {49, 49}, {0, 25}, {25, 49}}) {
    EXPECT_TRUE(tilesAt(x, y).empty()) << x << "," << y;  // only the chunk's big tile, at its centre
  }
}

TEST_F(GroundTiling, ShadowsFollowWhichSidesHaveGround) {
  struct Case {
    std::vector<std::pair<int, int>> holes;  // cleared around (20, 20)
    Tile shadow;
  };
  const std::vector<Case> cases = {
      {{{19, 20}, {20, 21}, {20, 19}}, {std::string(F::CELL_SHADOW_LEFT_TOP_0), 0.0f}},
      {{{19, 20}, {20, 19}}, {std::string(F::CELL_SHADOW_LEFT_TOP_0), 90.0f}},
      {{{19, 20}}, {std::string(F::CELL_SHADOW_LEFT_0), 0.0f}},
      {{{20, 21}}, {std::string(F::CELL_SHADOW_LEFT_0), 270.0f}},
      {{{20, 19}}, {std::string(F::CELL_SHADOW_LEFT_0), 90.0f}},
      {{{21, 20}, {20, 21}}, {std::string(F::CELL_SHADOW_LEFT_TOP_0), 270.0f}},
      {{{21, 20}, {20, 19}}, {std::string(F::CELL_SHADOW_LEFT_TOP_0), 180.0f}},
      {{{21, 20}}, {std::string(F::CELL_SHADOW_LEFT_0), 180.0f}},
      {{{19, 21}}, {std::string(F::CELL_SHADOW_LEFT_TOP_SMALL_0), 0.0f}},
      {{{19, 19}}, {std::string(F::CELL_SHADOW_LEFT_TOP_SMALL_0), 90.0f}},
      {{{21, 21}}, {std::string(F::CELL_SHADOW_LEFT_TOP_SMALL_0), 270.0f}},
      {{{21, 19}}, {std::string(F::CELL_SHADOW_LEFT_TOP_SMALL_0), 180.0f}},
  };
  for (const Case& c : cases) {
    ground = TestImage(F::GRASS_01);
    for (auto [x, y] : c.holes) ground.set(x, y, "");
    build();
    EXPECT_EQ(tilesAt(20, 20).back(), c.shadow) << c.shadow.first << " " << c.shadow.second;
  }
}

TEST(GroundTilingTables, AltitudesStackInTheirOrder) {
  // Lowest to highest: tiles-low, grass 01, grass 02, dirt, sand, dark ground, snow, tiles.
  const char* order[] = {"9A938155", "00FF0055", "00FF9055", "A0550055",
                         "FFDD0055", "00000055", "FFFFFF55", "9A938055"};
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 8; ++j)
      EXPECT_EQ(RegionsLoader::isAbove(order[i], order[j]), i > j) << order[i] << " over " << order[j];
  for (const char* k : order) {
    EXPECT_FALSE(RegionsLoader::isAbove(k, "123456FF")) << k;
    EXPECT_FALSE(RegionsLoader::isAbove("123456FF", k)) << k;
  }
}

TEST(GroundTilingTables, TileKindsOfEveryGround) {
  struct Row {
    const char* ground;
    const char* big;
    const char* left;
    const char* botRight;
    const char* small;
  };
  const Row rows[] = {
      {"00FF0055", "GRASS_01_2x2", "00FF0055", "00FF0055", "00FF0055"},
      {"00FF9055", "GRASS_02_2x2", "GRASS_02_ADJ_LEFT", "GRASS_02_ADJ_BOT_RIGHT", "GRASS_02_ADJ_BOT_RIGHT_S"},
      {"A0550055", "DIRT_2x2", "DIRT_ADJ_LEFT", "DIRT_ADJ_BOT_RIGHT", "DIRT_ADJ_BOT_RIGHT_S"},
      {"FFDD0055", "SAND_2x2", "SAND_ADJ_LEFT", "SAND_ADJ_BOT_RIGHT", "SAND_ADJ_BOT_RIGHT_S"},
      {"00000055", "DARK_GROUND_2x2", "DARK_GROUND_ADJ_LEFT", "DARK_GROUND_ADJ_BOT_RIGHT",
       "DARK_GROUND_ADJ_BOT_RIGHT_S"},
      {"FFFFFF55", "SNOW_2x2", "SNOW_ADJ_LEFT", "SNOW_ADJ_BOT_RIGHT", "SNOW_ADJ_BOT_RIGHT_S"},
      {"9A938055", "TILES_2x2", "TILES_ADJ_LEFT", "TILES_ADJ_BOT_RIGHT", "TILES_ADJ_BOT_RIGHT_S"},
      {"9A938155", "TILES_2x2", "TILES_ADJ_LEFT", "TILES_ADJ_BOT_RIGHT", "TILES_ADJ_BOT_RIGHT_S"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.ground);
    EXPECT_EQ(RegionsLoader::getBigGroudType(r.ground), r.big);
    EXPECT_EQ(RegionsLoader::getLeftAdjoin(r.ground), r.left);
    EXPECT_EQ(RegionsLoader::getBotRightAdjoin(r.ground), r.botRight);
    EXPECT_EQ(RegionsLoader::getBotRightSmallAdjoin(r.ground), r.small);
    if (std::string(r.ground) == "9A938155") continue;  // its big tile is the high tiles'
    // The big tile of a ground answers as the ground itself.
    EXPECT_EQ(RegionsLoader::getLeftAdjoin(r.big), r.left);
    EXPECT_EQ(RegionsLoader::getBotRightAdjoin(r.big), r.botRight);
    EXPECT_EQ(RegionsLoader::getBotRightSmallAdjoin(r.big), r.small);
  }
}

TEST(GroundTilingTables, AltitudeAndTileKinds) {
  EXPECT_TRUE(RegionsLoader::isAbove(F::GRASS_01, F::TILES_LOW));
  EXPECT_FALSE(RegionsLoader::isAbove(F::SAND, F::SAND));
  EXPECT_FALSE(RegionsLoader::isAbove("123456FF", F::TILES_LOW));
  EXPECT_FALSE(RegionsLoader::isAbove(F::TILES, F::SNOW_2x2));
  EXPECT_EQ(RegionsLoader::getBigGroudType(F::TILES_LOW), F::TILES_2x2);
  EXPECT_EQ(RegionsLoader::getBigGroudType("123456FF"), "123456FF");
  EXPECT_EQ(RegionsLoader::getBigGroudType(F::SAND_2x2), F::SAND_2x2);
  EXPECT_EQ(RegionsLoader::getLeftAdjoin(F::SNOW_2x2), F::SNOW_ADJ_LEFT);
  EXPECT_EQ(RegionsLoader::getBotRightAdjoin(F::GRASS_01), "00FF0055");
  EXPECT_EQ(RegionsLoader::getBotRightSmallAdjoin("whatever"), "00FF0055");
}

}  // namespace
