#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Time.h"
#include "engine/platform/TaskPool.h"
#include "engine/resources/Resources.h"
#include "game/core/Instance.h"
#include "game/world/Chunk.h"
#include "game/world/Region.h"
#include "support/TempDir.h"

namespace {

// Streaming against a scene whose images are all missing: every region builds empty,
// which is all the window and request logic needs.
class StreamingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Time::reset();
    eng::Resources::setAssetsDir(assets.path().string());
    Instance::resetForTests();
    data().scene = "GameScene";
  }
  void TearDown() override {
    eng::TaskPool::shared().waitIdle();
    Instance::resetForTests();
    eng::Resources::setAssetsDir("");
  }
  GameData& data() { return Instance::GET().gameData; }
  // Advances the frame counter to the next multiple of n.
  void toFrameMultipleOf(int n) {
    do eng::Time::beginFrame(1.0f / 60.0f);
    while (eng::Time::frameCount() % n != 0);
  }
  std::vector<std::pair<int, int>> queued() {
    std::vector<std::pair<int, int>> out;
    for (const XYInt& k : data().loadingQueueSnapshot()) out.emplace_back(k.x, k.y);
    return out;
  }
  static float at(int region, float inRegion) { return static_cast<float>(region * Region::POINTS_IN_REGION) + inRegion; }

  TempDir assets;
};

TEST_F(StreamingTest, NeighbourRequestsAtEdgesAndCorners) {
  struct Row {
    float inX, inY;
    std::vector<std::pair<int, int>> expected;
  };
  const std::vector<Row> rows = {
      {100, 1550, {{10, 12}}},
      {3050, 3050, {{12, 12}, {11, 13}, {12, 13}}},
      {682, 1550, {}},
      {2418, 1550, {}},
      {1550, 100, {{11, 11}}},
      {100, 100, {{10, 12}, {11, 11}, {10, 11}}},
  };
  for (const Row& r : rows) {
    Instance::resetForTests();
    data().scene = "GameScene";
    toFrameMultipleOf(5);
    data().updateRegionsForXY(at(11, r.inX), at(12, r.inY));
    EXPECT_TRUE(data().findRegionByIndex(11, 12)) << "own region is built at once";
    EXPECT_EQ(queued(), r.expected) << r.inX << "," << r.inY;
  }
}

TEST_F(StreamingTest, NeighboursWaitForEveryFifthFrame) {
  toFrameMultipleOf(5);
  eng::Time::beginFrame(1.0f / 60.0f);
  data().updateRegionsForXY(at(11, 100), at(12, 1550));
  EXPECT_TRUE(queued().empty());
}

TEST_F(StreamingTest, TwoCallsStartOnePairOfRequests) {
  data().loadRegionIfNot(4, 4);
  data().loadRegionIfNot(4, 4);
  EXPECT_EQ(queued().size(), 1u);
  EXPECT_EQ(data().resRequestsObj.size(), 1u);
  EXPECT_EQ(data().resRequestsGround.size(), 1u);
}

TEST_F(StreamingTest, BackgroundRegionArrivesAndMarksTheWindowForRebuild) {
  data().loadRegionIfNot(4, 4);
  for (int frame = 0; frame < 600 && !data().findRegionByIndex(4, 4); ++frame) {
    eng::Time::beginFrame(1.0f / 60.0f);
    data().checkRegionsResRequests();
    eng::TaskPool::shared().waitIdle();
    data().pickLoadedRegionsIfHas();
  }
  ASSERT_TRUE(data().findRegionByIndex(4, 4));
  EXPECT_TRUE(data().needRebuildNearestAfterRegionLoaded);
  EXPECT_TRUE(queued().empty());
  EXPECT_TRUE(data().resRequestsObj.empty());
}

TEST_F(StreamingTest, RegionFarToDropUsesStrictBounds) {
  Region r(11, 12);
  const float cx = 11 * 3100 + 1550, cy = 12 * 3100 + 1550;
  EXPECT_FALSE(GameData::isRegionFarToDrop(r, cx + 2232, cy));
  EXPECT_TRUE(GameData::isRegionFarToDrop(r, cx + 2233, cy));
  EXPECT_FALSE(GameData::isRegionFarToDrop(r, cx, cy - 2232));
}

// Global chunk columns of the window, read back from the chunks' regions.
std::set<int> windowColumns(GameData& data) {
  std::set<int> columns;
  for (Chunk* chunk : data.nearestChunks)
    for (const auto& region : data.regions.getList())
      for (int lx = 0; lx < Region::CHUNKS_IN_REGION; ++lx)
        for (int ly = 0; ly < Region::CHUNKS_IN_REGION; ++ly)
          if (&region->getChunkForLocalIndex(lx, ly) == chunk) columns.insert(region->globalIndexX * 25 + lx);
  return columns;
}

class ChunkWindowTest : public StreamingTest {
 protected:
  void SetUp() override {
    StreamingTest::SetUp();
    for (int rx = 3; rx <= 4; ++rx)
      for (int ry = 3; ry <= 4; ++ry) data().loadRegionIfNotSync(rx, ry);
    Instance::GET().camEdgesTracker.setRect(0, 0, 1240, 700);
  }
};

TEST_F(ChunkWindowTest, ColumnsFollowThePointInsideItsChunk) {
  data().updateChunksForXY(12379, 12379);
  std::set<int> cols = windowColumns(data());
  ASSERT_FALSE(cols.empty());
  EXPECT_EQ(*cols.begin(), 94);
  EXPECT_EQ(*cols.rbegin(), 105);

  data().updateChunksForXY(12439, 12379);  // x + 31 = 12470, 70 points into chunk 100
  cols = windowColumns(data());
  EXPECT_EQ(*cols.begin(), 95);
  EXPECT_EQ(*cols.rbegin(), 106);
}

TEST_F(ChunkWindowTest, SmallSizeChangesAndMovesInsideACellKeepTheWindow) {
  data().updateChunksForXY(12379, 12379);
  std::vector<Chunk*> before = data().nearestChunks;
  data().nearestChunks.clear();  // a rebuild would refill it
  Instance::GET().camEdgesTracker.setRect(0, 0, 1242, 700);
  data().updateChunksForXY(12380, 12379);
  EXPECT_TRUE(data().nearestChunks.empty());
  Instance::GET().camEdgesTracker.setRect(0, 0, 1243, 700);
  data().updateChunksForXY(12380, 12379);
  EXPECT_EQ(data().nearestChunks.size(), before.size());
}

TEST_F(ChunkWindowTest, ZeroWidthChangesNothing) {
  data().updateChunksForXY(12379, 12379);
  const int count = data().nearestChunksCount;
  Instance::GET().camEdgesTracker.setRect(0, 0, 0, 700);
  data().updateChunksForXY(11000, 11000);
  EXPECT_EQ(data().nearestChunksCount, count);
  EXPECT_EQ(data().centralCellXPrev, (12379 + 31) / 62);
}

TEST_F(ChunkWindowTest, LevelSceneAddsAMarginOnTheShortSide) {
  Instance::GET().camEdgesTracker.setRect(0, 0, 700, 1240);  // portrait
  data().updateChunksForXY(12379, 12379);
  const size_t openWorld = windowColumns(data()).size();
  data().scene = "Levels_GameScene";
  data().needRebuildNearestAfterRegionLoaded = true;
  data().updateChunksForXY(12379, 12379);
  EXPECT_EQ(windowColumns(data()).size(), openWorld + 2);
}

TEST_F(ChunkWindowTest, JumpAcrossRegionsDeactivatesTheChunksLeftBehind) {
  // Chunks of two regions share local indices; the chunk left behind must be the one
  // taken off, not its namesake in the other region.
  Instance::GET().camEdgesTracker.setRect(0, 0, 400, 400);
  data().updateChunksForXY(at(3, 1550), at(3, 1550));
  std::vector<Chunk*> first = data().nearestChunks;
  data().updateChunksForXY(at(4, 1550), at(3, 1550));
  for (Chunk* c : first) EXPECT_FALSE(c->isActive);
  for (Chunk* c : data().nearestChunks) EXPECT_TRUE(c->isActive);
}

}  // namespace
