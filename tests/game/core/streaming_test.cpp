/*
 * Steps region streaming and the chunk window by hand, frame by frame, through the GameData of the
 * global Instance. In the first half a point near a region's edge queues its neighbours, their
 * image requests are taken up on certain frames, workers build the regions, and finished ones are
 * picked into the cache. The second half loads four regions up front and checks which chunks a
 * view of a given size and position takes in, and when that window is rebuilt. Requests depend on
 * the frame number, so those tests line the counter up before they act.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Time.h"
#include "engine/platform/log_capture.h"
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
  // The assets directory is an empty temp directory, so no image is found. The instance is
  // replaced before the scene is set, because the scene name belongs to the instance's data.
  void SetUp() override {
    eng::Time::reset();
    eng::Resources::setAssetsDir(assets.path().string());
    Instance::resetForTests();
    data().scene = "GameScene";
  }
  void TearDown() override {
    // Workers must be finished before the instance is replaced and the assets path changes under
    // them.
    eng::TaskPool::shared().waitIdle();
    Instance::resetForTests();
    eng::Resources::setAssetsDir("");
  }
  // Looked up on every call, because several tests replace the instance midway and a kept
  // reference would still mean the old one.
  GameData& data() { return Instance::GET().gameData; }
  // Advances the frame counter to the next multiple of n.
  void toFrameMultipleOf(int n) {
    // The body runs before the check, so at least one frame passes even if the counter is already
    // on a multiple: from 5 with n = 5 it goes to 10.
    do eng::Time::beginFrame(1.0f / 60.0f);
    while (eng::Time::frameCount() % n != 0);
  }
  // Keeps the queue's order, so comparing with an expected list also checks the order in which
  // neighbours were asked for.
  std::vector<std::pair<int, int>> queued() {
    std::vector<std::pair<int, int>> out;
    for (const XYInt& k : data().loadingQueueSnapshot()) out.emplace_back(k.x, k.y);
    return out;
  }
  // A region is 3100 points wide: 50 cells of 62, or 25 chunks of 124. For example at(11, 100) is
  // 34100 + 100 = 34200.
  static float at(int region, float inRegion) {
    return static_cast<float>(region * Region::POINTS_IN_REGION) + inRegion;
  }

  TempDir assets;
};

// Only the hub's own region must hold the level entrance: built empty, it is reported as
// damaged; any other region, or the same index in the open world, is not.
TEST_F(StreamingTest, OnlyTheHubsOwnRegionMustHoldTheEntrance) {
  struct Case {
    const char* scene;
    int x, y;
    bool reported;
  };
  const Case cases[] = {
      {"Levels_MenuScene", 3, 3, true},
      {"Levels_MenuScene", 2, 3, false},
      {"Levels_MenuScene", 3, 4, false},
      {"GameScene", 3, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(c.x) + "_" + std::to_string(c.y));
    // A new instance has an empty cache, so the region is really built in each case.
    Instance::resetForTests();
    data().scene = c.scene;
    // Starts after the reset and ends with the loop pass, so one case's lines cannot count for
    // another.
    test::LogCapture logs;
    data().loadRegionIfNotSync(c.x, c.y);
    bool reported = false;
    for (const std::string& line : logs.lines()) reported |= line.find(" has no ") != std::string::npos;
    EXPECT_EQ(reported, c.reported);
  }
}

TEST_F(StreamingTest, NeighbourRequestsAtEdgesAndCorners) {
  // The expected order is the x neighbour, the y neighbour, then the diagonal one. From region
  // (11, 12) the point 100,100 gives (10, 12), (11, 11), (10, 11). On the far side the limit is
  // 3100 - 682 = 2418, so 2419 is the first near point. The diagonal is asked for only when both
  // axes are near.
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
      // 11 cells (682 points) from an edge is not yet near it; 681 is.
      {681, 1550, {{10, 12}}},
      {2419, 1550, {{12, 12}}},
      {1550, 682, {}},
      {1550, 681, {{11, 11}}},
      {1550, 2418, {}},
      {1550, 2419, {{11, 13}}},
      {100, 3050, {{10, 12}, {11, 13}, {10, 13}}},
      {3050, 100, {{12, 12}, {11, 11}, {12, 11}}},
      {682, 2419, {{11, 13}}},
      {2418, 2419, {{11, 13}}},
      {2419, 2419, {{12, 12}, {11, 13}, {12, 13}}},
  };
  for (const Row& r : rows) {
    Instance::resetForTests();
    data().scene = "GameScene";
    // Neighbours are asked for on multiples of five. On another frame the queue would stay empty
    // and the rows that expect neighbours would fail.
    toFrameMultipleOf(5);
    data().updateRegionsForXY(at(11, r.inX), at(12, r.inY));
    EXPECT_TRUE(data().findRegionByIndex(11, 12)) << "own region is built at once";
    EXPECT_EQ(queued(), r.expected) << r.inX << "," << r.inY;
  }
}

TEST_F(StreamingTest, NoNeighbourIsAskedForBeyondTheWorldsEdges) {
  // Region indices run from 0 to 29. At (0, 5) with the point 100,3050 both the left neighbour and
  // the diagonal would have x = -1, so (0, 6) alone remains.
  struct Row {
    int rx, ry;
    float inX, inY;
    std::vector<std::pair<int, int>> expected;
  };
  const std::vector<Row> rows = {
      {0, 0, 100, 100, {}},        {29, 29, 3050, 3050, {}},      {0, 29, 100, 3050, {}},     {29, 0, 3050, 100, {}},
      {0, 5, 100, 3050, {{0, 6}}}, {29, 5, 3050, 100, {{29, 4}}}, {5, 0, 100, 100, {{4, 0}}},
  };
  for (const Row& r : rows) {
    Instance::resetForTests();
    data().scene = "GameScene";
    toFrameMultipleOf(5);
    data().updateRegionsForXY(at(r.rx, r.inX), at(r.ry, r.inY));
    EXPECT_EQ(queued(), r.expected) << r.rx << "," << r.ry;
    // Each queued neighbour has its own object image request, and a dropped one leaves no request
    // behind.
    EXPECT_TRUE(data().resRequestsObj.size() == r.expected.size());
  }
}

TEST_F(StreamingTest, NeighboursWaitForEveryFifthFrame) {
  toFrameMultipleOf(5);
  // One frame past the multiple. The point used next would ask for (10, 12) on the right frame, so
  // the empty queue comes from the frame number alone.
  eng::Time::beginFrame(1.0f / 60.0f);
  data().updateRegionsForXY(at(11, 100), at(12, 1550));
  EXPECT_TRUE(queued().empty());
}

TEST_F(StreamingTest, FinishedImageRequestsAreTakenUpOnEveryFourthFrame) {
  data().loadRegionIfNot(4, 4);
  toFrameMultipleOf(4);
  // Waits for both images without advancing the frame counter, so the count to the next multiple
  // of 4 stays intact. The loop is capped at 200 rounds.
  for (int i = 0; i < 200 && !(data().resRequestsObj.begin()->second->isDone() &&
                               data().resRequestsGround.begin()->second->isDone());
       ++i)
    eng::TaskPool::shared().waitIdle();
  // Both requests are finished by now, so if they stay it is because of the frame number.
  for (int frame = 1; frame <= 3; ++frame) {
    eng::Time::beginFrame(1.0f / 60.0f);
    data().checkRegionsResRequests();
    EXPECT_EQ(data().resRequestsObj.size(), 1u) << "frame " << frame << " after a multiple of 4";
  }
  eng::Time::beginFrame(1.0f / 60.0f);
  data().checkRegionsResRequests();
  EXPECT_TRUE(data().resRequestsObj.empty());
  EXPECT_TRUE(data().resRequestsGround.empty());
}

TEST_F(StreamingTest, TwoCallsStartOnePairOfRequests) {
  data().loadRegionIfNot(4, 4);
  // The region is already pending, so the second call adds neither a queue entry nor another
  // object or ground request.
  data().loadRegionIfNot(4, 4);
  EXPECT_EQ(queued().size(), 1u);
  EXPECT_EQ(data().resRequestsObj.size(), 1u);
  EXPECT_EQ(data().resRequestsGround.size(), 1u);
}

TEST_F(StreamingTest, BackgroundRegionArrivesAndMarksTheWindowForRebuild) {
  data().loadRegionIfNot(4, 4);
  // One pass stands for a frame: check the requests, let the workers finish, then pick up whatever
  // was built. Several passes are needed, since finished images are taken up on every fourth frame
  // and the build comes after that.
  for (int frame = 0; frame < 600 && !data().findRegionByIndex(4, 4); ++frame) {
    eng::Time::beginFrame(1.0f / 60.0f);
    data().checkRegionsResRequests();
    eng::TaskPool::shared().waitIdle();
    data().pickLoadedRegionsIfHas();
  }
  ASSERT_TRUE(data().findRegionByIndex(4, 4));
  // This flag makes the next updateChunksForXY() rebuild the window even when neither the cell nor
  // the view size has changed.
  EXPECT_TRUE(data().needRebuildNearestAfterRegionLoaded);
  EXPECT_TRUE(queued().empty());
  EXPECT_TRUE(data().resRequestsObj.empty());
}

// The limit is 2232 points from the centre on one axis: half a region, 1550, plus the 682 points
// within which a neighbour is asked for. Exactly 2232 still keeps the region and 2233 drops it.
TEST_F(StreamingTest, RegionFarToDropUsesStrictBounds) {
  Region r(11, 12);
  const float cx = 11 * 3100 + 1550, cy = 12 * 3100 + 1550;
  EXPECT_FALSE(GameData::isRegionFarToDrop(r, cx + 2232, cy));
  EXPECT_TRUE(GameData::isRegionFarToDrop(r, cx + 2233, cy));
  EXPECT_FALSE(GameData::isRegionFarToDrop(r, cx, cy - 2232));
}

// Global chunk columns of the window, read back from the chunks' regions.
std::set<int> windowColumns(GameData& data) {
  // Chunks are matched by address and turned into global columns: local column 5 of region 4 is 4
  // * 25 + 5 = 105. The set is sorted, so begin() and rbegin() give the window's first and last
  // column.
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
    // The base set-up comes first, as it replaces the instance that the regions are loaded into.
    StreamingTest::SetUp();
    // Regions 3 and 4 on both axes hold chunks 75 to 124, so windows around chunk 100 straddle the
    // border between regions and still find every chunk loaded.
    for (int rx = 3; rx <= 4; ++rx)
      for (int ry = 3; ry <= 4; ++ry) data().loadRegionIfNotSync(rx, ry);
    Instance::GET().camEdgesTracker.setRect(0, 0, 1240, 700);
  }
};

TEST_F(ChunkWindowTest, ColumnsFollowThePointInsideItsChunk) {
  // Half of 1240 is five whole chunks. The point is in the near half of chunk 100, so the window
  // takes six columns before it and five after: 94 to 105. In the far half this is mirrored,
  // giving 95 to 106.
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
  // Two points wider than at the last build is tolerated. The next width, 1243, differs from this
  // one by just 1 but from the built 1240 by 3, and it does rebuild: sizes are compared with the
  // last build, not the last call.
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
  // With no width the update leaves everything as it was. The new point lies in cell 11031 / 62 =
  // 177, so a stored 177 instead of 200 would give the change away.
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
  // Point and size are the same as before, so without the flag the new scene would not cause a
  // rebuild. The margin is one column on each side, taking the window from 8 columns to 10.
  data().needRebuildNearestAfterRegionLoaded = true;
  data().updateChunksForXY(12379, 12379);
  EXPECT_EQ(windowColumns(data()).size(), openWorld + 2);
}

// Global chunk rows of the window, as windowColumns.
std::set<int> windowRows(GameData& data) {
  std::set<int> rows;
  for (Chunk* chunk : data.nearestChunks)
    for (const auto& region : data.regions.getList())
      for (int lx = 0; lx < Region::CHUNKS_IN_REGION; ++lx)
        for (int ly = 0; ly < Region::CHUNKS_IN_REGION; ++ly)
          if (&region->getChunkForLocalIndex(lx, ly) == chunk) rows.insert(region->globalIndexY * 25 + ly);
  return rows;
}

TEST_F(ChunkWindowTest, WindowBoundsBySizeOrientationSceneAndPlaceInTheChunk) {
  // Each axis counts the whole chunks in half the view; what is left over decides the rest. 31 or
  // more points over add a chunk on the side away from the point's half of its chunk, more than 62
  // over add one on the near side too. Width 870 has half 435, three chunks and 63 over, so
  // columns 95 to 104.
  struct Case {
    const char* scene;
    int w, h;
    float x, y;
    int col0, col1, row0, row1;
  };
  // Point 12379 + 31 = 12410 is 10 points into chunk 100; 12431 is 62 points in, 12430 61.
  const Case cases[] = {
      {"GameScene", 1240, 700, 12379, 12379, 94, 105, 96, 103},  // half 620: 5 chunks, 0 over; half 350: 2, 102 over
      {"GameScene", 1240, 700, 12439, 12379, 95, 106, 96, 103},
      {"GameScene", 1240, 700, 12431, 12379, 95, 106, 96, 103},
      {"GameScene", 1240, 700, 12430, 12379, 94, 105, 96, 103},
      {"GameScene", 700, 1240, 12379, 12379, 96, 103, 94, 105},
      {"Levels_GameScene", 700, 1240, 12379, 12379, 95, 104, 94, 105},
      {"Levels_GameScene", 1240, 700, 12379, 12379, 94, 105, 95, 104},
      {"Levels_GameScene", 800, 800, 12379, 12379, 95, 104, 96, 103},  // square counts as portrait
      {"GameScene", 806, 700, 12379, 12379, 96, 104, 96, 103},         // 31 over: no shift
      {"GameScene", 868, 700, 12379, 12379, 96, 104, 96, 103},         // 62 over: no shift
      {"GameScene", 870, 700, 12379, 12379, 95, 104, 96, 103},         // 63 over: one more on the near side
      {"GameScene", 870, 700, 12431, 12379, 96, 105, 96, 103},
      {"GameScene", 804, 700, 12379, 12379, 96, 103, 96, 103},  // 30 over: one less on the far side
      {"GameScene", 1240, 870, 12379, 12431, 94, 105, 96, 105},
      {"GameScene", 1240, 804, 12379, 12431, 94, 105, 97, 104},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.scene << " " << c.w << "x" << c.h << " at " << c.x << "," << c.y);
    data().scene = c.scene;
    // Forces a rebuild in each case, since some neighbouring cases differ in too little to cause
    // one by themselves.
    data().needRebuildNearestAfterRegionLoaded = true;
    Instance::GET().camEdgesTracker.setRect(0, 0, static_cast<float>(c.w), static_cast<float>(c.h));
    data().updateChunksForXY(c.x, c.y);
    std::set<int> cols = windowColumns(data()), rows = windowRows(data());
    ASSERT_FALSE(cols.empty());
    EXPECT_EQ(*cols.begin(), c.col0);
    EXPECT_EQ(*cols.rbegin(), c.col1);
    EXPECT_EQ(*rows.begin(), c.row0);
    EXPECT_EQ(*rows.rbegin(), c.row1);
    // The window is a full rectangle without gaps or repeats: the first case has 12 columns by 8
    // rows, 96 chunks.
    EXPECT_EQ(data().nearestChunksCount, (c.col1 - c.col0 + 1) * (c.row1 - c.row0 + 1));
    EXPECT_EQ(data().nearestChunks.size(), static_cast<size_t>(data().nearestChunksCount));
    EXPECT_EQ(data().centralCellXPrev, static_cast<int>((c.x + 31) / 62));
    EXPECT_EQ(data().centralCellYPrev, static_cast<int>((c.y + 31) / 62));
    EXPECT_EQ(data().widthPrev, c.w);
    EXPECT_EQ(data().heightPrev, c.h);
  }
}

TEST_F(ChunkWindowTest, HeightChangesOfMoreThanTwoPointsAndNewCellsRebuild) {
  data().updateChunksForXY(12379, 12379);
  const size_t full = data().nearestChunks.size();
  struct Step {
    int w, h;
    float x, y;
    bool rebuilt;
  };
  // From cell (200, 200): x + 31 = 12399 is cell 199, 12400 cell 200, 12462 cell 201.
  const Step cells[] = {
      {1240, 700, 12368, 12379, true},  {1240, 700, 12369, 12379, true},  {1240, 700, 12430, 12379, false},
      {1240, 700, 12431, 12379, true},  {1240, 700, 12431, 12430, false}, {1240, 700, 12431, 12431, true},
      {1240, 702, 12431, 12431, false}, {1240, 698, 12431, 12431, false}, {1240, 697, 12431, 12431, true},
  };
  for (const Step& s : cells) {
    SCOPED_TRACE(testing::Message() << s.w << "x" << s.h << " at " << s.x << "," << s.y);
    data().nearestChunks.clear();  // only a rebuild refills it
    Instance::GET().camEdgesTracker.setRect(0, 0, static_cast<float>(s.w), static_cast<float>(s.h));
    data().updateChunksForXY(s.x, s.y);
    EXPECT_EQ(!data().nearestChunks.empty(), s.rebuilt);
    if (s.rebuilt) {
      // Crossing a cell may shift the window by a chunk but does not change how many it holds.
      EXPECT_EQ(data().nearestChunks.size(), full);
    }
  }
}

TEST_F(ChunkWindowTest, JumpAcrossRegionsDeactivatesTheChunksLeftBehind) {
  // Chunks of two regions share local indices; the chunk left behind must be the one
  // taken off, not its namesake in the other region.
  Instance::GET().camEdgesTracker.setRect(0, 0, 400, 400);
  data().updateChunksForXY(at(3, 1550), at(3, 1550));
  // A copy, because the next update refills nearestChunks.
  std::vector<Chunk*> first = data().nearestChunks;
  data().updateChunksForXY(at(4, 1550), at(3, 1550));
  for (Chunk* c : first) EXPECT_FALSE(c->isActive);
  for (Chunk* c : data().nearestChunks) EXPECT_TRUE(c->isActive);
}

}  // namespace
