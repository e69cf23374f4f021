/*
 * Pins the arithmetic of the world grid and the rules of its containers: how positions become
 * cell, chunk and region indices, how chunks and the region cache treat duplicates, and what
 * happens at and past the edges. Lookups differ on purpose in that last respect: pixel access
 * clamps to the nearest edge, while chunk and region lookups throw. The tests share no state; each
 * makes the objects it needs.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <unordered_set>
#include <vector>

#include "game/objects/BaseObj.h"
#include "game/world/Cell.h"
#include "game/world/Chunk.h"
#include "game/world/Region.h"
#include "game/world/RegionPixels.h"
#include "game/world/RegionsCache.h"
#include "game/world/XY.h"

namespace {

TEST(WorldGrid, ConstantsFollowFromTheCellSize) {
  // All four follow from a cell of 62: half of it, two cells to a chunk, and 25 chunks or 50 cells
  // to a region.
  EXPECT_EQ(Cell::HALF_CELL, 31);
  EXPECT_EQ(Chunk::POINTS_IN_CHUNK, 124);
  EXPECT_EQ(Region::CELLS_IN_REGION, 50);
  EXPECT_EQ(Region::POINTS_IN_REGION, 3100);
}

TEST(WorldGrid, ConversionsTruncateTowardsZeroAtEveryEdge) {
  struct Case {
    float position;
    int cell, chunk, region;
  };
  // Truncation makes index 0 twice as wide as the others: positions from just above -62 to just
  // below 62 all fall in cell 0. A floor would give -1 for position -1.
  for (Case c : std::vector<Case>{{0, 0, 0, 0},
                                  {61.9f, 0, 0, 0},
                                  {62, 1, 0, 0},
                                  {123.9f, 1, 0, 0},
                                  {124, 2, 1, 0},
                                  {3099, 49, 24, 0},
                                  {3100, 50, 25, 1},
                                  {-1, 0, 0, 0},
                                  {-61, 0, 0, 0},
                                  {-62, -1, 0, 0},
                                  {-124, -2, -1, 0},
                                  {-3099, -49, -24, 0},
                                  {-3100, -50, -25, -1}}) {
    EXPECT_EQ(Cell::getIndexForPosition(c.position), c.cell) << c.position;
    EXPECT_EQ(Chunk::globalChunkIndexForPosition(c.position), c.chunk) << c.position;
    EXPECT_EQ(Region::getIndexForWorldPosition(c.position), c.region) << c.position;
  }
}

TEST(WorldGrid, InRegionPositionKeepsTheSign) {
  EXPECT_EQ(Region::getInRegionPosition(3100), 0);
  // 6250 - 2 * 3100 = 50. A negative position keeps its sign, so the result can lie below 0.
  EXPECT_EQ(Region::getInRegionPosition(6250), 50);
  EXPECT_EQ(Region::getInRegionPosition(-50), -50);
  EXPECT_EQ(Region::getChunkLocalIndexForCell(49), 24);
  // -1 / 2 truncates to 0, so the cell just before the region maps to its first chunk.
  EXPECT_EQ(Region::getChunkLocalIndexForCell(-1), 0);
}

TEST(WorldGrid, RoundToCellPicksTheNearestGridPoint) {
  // Half a cell is added before truncating: 92 + 31 = 123 is still in cell 1, while 93 + 31 = 124
  // reaches cell 2.
  EXPECT_EQ(Cell::roundToCell(92), 62);
  EXPECT_EQ(Cell::roundToCell(93), 124);
  EXPECT_EQ(Cell::roundToCell(-31), 0);
  EXPECT_EQ(Cell::getPositionForIndex(-2), -124);
}

TEST(Region, ChunksKnowTheirLocalIndices) {
  Region region(11, 12);
  // The region's first chunk is 11 * 25 = 275 on x and 12 * 25 = 300 on y, so these indices are
  // local (1, 0). Below, 274 is one short and throws.
  Chunk& chunk = region.getChunkForGlobalIndex(276, 300);
  EXPECT_EQ(chunk.inRegionIndexX, 1);
  EXPECT_EQ(chunk.inRegionIndexY, 0);
  EXPECT_EQ(&region.getChunkForLocalIndex(24, 24), &region.chunks[24][24]);
  EXPECT_FALSE(region.chunks[3][4].isActive);
  EXPECT_THROW(region.getChunkForLocalIndex(25, 0), std::out_of_range);
  EXPECT_THROW(region.getChunkForGlobalIndex(274, 300), std::out_of_range);
}

TEST(Chunk, AddIfNotContainsComparesByIdentity) {
  Chunk chunk;
  auto a = std::make_shared<BaseObj>("X", 0.0f, 0.0f);
  // Equal in every field but a separate object, so it is added; the repeated pointer is not.
  auto twin = std::make_shared<BaseObj>("X", 0.0f, 0.0f);
  chunk.addIfNotContains(a);
  chunk.addIfNotContains(a);
  chunk.addIfNotContains(twin);
  EXPECT_EQ(chunk.objects().size(), 2u);
}

// Trees filed as plain places come out as the records the build would make, in their places
// among the other records; a lookup for another kind leaves them plain.
TEST(Chunk, PlainTreesBecomeRecordsInTheirPlaces) {
  Chunk chunk;
  chunk.appendObject(std::make_shared<BaseObj>("000000FF", 124.0f, 124.0f));
  // The third argument becomes the origin rotation, and the flag chooses a joining piece instead
  // of a tree.
  chunk.appendPlainTree(186.0f, 310.0f, 90.0f, false);
  chunk.appendObject(std::make_shared<BaseObj>("AE8CFFFF", 130.0f, 140.0f));
  chunk.appendPlainTree(-31.0f, 155.0f, 0.0f, true);

  const BaseObj* bird = chunk.findType("AE8CFFFF");
  ASSERT_NE(bird, nullptr);
  EXPECT_EQ(bird->x, 130.0f);
  EXPECT_EQ(chunk.findType("8A9949FF"), nullptr);
  // This lookup comes before the full list is asked for; the record it returns must be the very
  // one the list holds later.
  const BaseObj* join = chunk.findType("TREE_2");
  ASSERT_NE(join, nullptr);
  EXPECT_EQ(join->y, 155.0f);

  const auto& list = chunk.objects();
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0]->type, "000000FF");
  EXPECT_EQ(list[2]->type, "AE8CFFFF");
  EXPECT_EQ(list[3].get(), join);
  const BaseObj& tree = *list[1];
  EXPECT_EQ(tree.type, "008204FF");
  EXPECT_EQ(tree.x, 186.0f);
  EXPECT_EQ(tree.originY, 310.0f);
  // The turn goes to the origin rotation alone; the rotation itself stays 0.
  EXPECT_EQ(tree.rotation, 0.0f);
  EXPECT_EQ(tree.originRotation, 90.0f);
  // 186 / 124 and 310 / 124 truncate to 1 and 2; -31 / 124 truncates to 0.
  EXPECT_EQ(tree.chunkIndexX, 1);
  EXPECT_EQ(tree.chunkIndexY, 2);
  EXPECT_EQ(join->chunkIndexX, 0);
  EXPECT_EQ(join->chunkIndexY, 1);
  // Scenery that blocks paths: not picked up, never moved.
  EXPECT_FALSE(tree.isInteractable);
  EXPECT_FALSE(tree.isMovable);
  EXPECT_TRUE(tree.shouldCheckRoutingCollision);
  EXPECT_EQ(tree.alliance, Alliance::DEFAULT);
  // Made once: asking again gives the same records.
  EXPECT_EQ(chunk.objects()[1].get(), &tree);
}

TEST(RegionsCache, KeepsTheFirstRegionForAnIndex) {
  RegionsCache cache;
  auto first = std::make_shared<Region>(3, 4);
  cache.addIfNotContains(first);
  cache.addIfNotContains(std::make_shared<Region>(3, 4));
  // Column 29 is the last valid one, as index 30 throws.
  cache.addIfNotContains(std::make_shared<Region>(29, 0));
  EXPECT_EQ(cache.getCount(), 2);
  EXPECT_EQ(cache.getList()[0], first);
  EXPECT_EQ(cache.get(3, 4), first);
  EXPECT_EQ(cache.get(4, 3), nullptr);

  cache.clear();
  EXPECT_EQ(cache.getCount(), 0);
  EXPECT_EQ(cache.get(3, 4), nullptr);
}

TEST(RegionsCache, IndicesOutsideTheWorldThrow) {
  RegionsCache cache;
  EXPECT_THROW(cache.get(30, 0), std::out_of_range);
  EXPECT_THROW(cache.get(0, -1), std::out_of_range);
  // The index is checked before anything is stored, so a failed add leaves the count at 0.
  EXPECT_THROW(cache.add(std::make_shared<Region>(-1, 0)), std::out_of_range);
  EXPECT_EQ(cache.getCount(), 0);
}

TEST(RegionPixels, ReadsAndWritesClampToTheEdges) {
  RegionPixels px(std::vector<eng::Color>(50 * 50, eng::Color::clear()), 50, 50);
  px.setPixel(0, 49, eng::Color::white());
  EXPECT_EQ(px.getPixel(-5, 60), eng::Color::white());
  // Rows are stored one after another: (-5, 60) clamps to (0, 49), which is 49 * 50 + 0 = 2450.
  EXPECT_EQ(px.calcIndex(-5, 60), 49 * 50);
  px.setPixel(99, -3, eng::Color::black());
  EXPECT_EQ(px.getPixel(49, 0), eng::Color::black());
}

TEST(CoordinatePairs, EqualityAndHashing) {
  XY a = XY::create(1.5f, 2);
  XY b;
  b.copyFrom(a);
  EXPECT_TRUE(a.isSame(&b));
  EXPECT_FALSE(a.isSame(nullptr));

  XYInt k = XYInt::create(3, 4);
  EXPECT_TRUE(k.isSame(&k));
  EXPECT_FALSE(k.isSame(nullptr));
  // Only x enters the hash, so (3, 4) and (3, 5) collide and equality has to tell them apart. The
  // set below therefore keeps two keys.
  EXPECT_EQ(std::hash<XYInt>{}(k), std::hash<int>{}(3));
  std::unordered_set<XYInt> keys = {XYInt{3, 4}, XYInt{3, 5}, XYInt{3, 4}};
  EXPECT_EQ(keys.size(), 2u);

  std::unordered_set<XYInt2> buildings = {XYInt2(1, 2), XYInt2(1, 2)};
  EXPECT_EQ(buildings.size(), 1u);
  EXPECT_TRUE(XYIntStruct(5, 6) == XYIntStruct(5, 6));
  EXPECT_FALSE(XYIntStruct(5, 6) == XYIntStruct(6, 5));
}

}  // namespace
