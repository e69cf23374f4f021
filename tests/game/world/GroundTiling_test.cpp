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

  void build() {
    ScriptedRandom rnd(99);
    ScriptedRandom decorRnd(99);  // no birds, stones or wood
    region = RegionsLoader::build("GameScene", TestImage().pixels, ground.pixels, 0, 0, LvlInfo{}, RegionBuildPlayer{},
                                  rnd, &decorRnd);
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
