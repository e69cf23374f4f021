// Background region builds racing scene switches: a build that straddles clean() must
// never reach the next scene's cache, and none may touch freed state.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/platform/TaskPool.h"
#include "game/core/Instance.h"

namespace {

class StreamingConcurrency : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Time::reset();
    Instance::resetForTests();
  }
  void TearDown() override {
    eng::TaskPool::shared().waitIdle();
    Instance::resetForTests();
  }
  GameData& data() { return Instance::GET().gameData; }
  // Polls requests as the frame loop does until every build has been dispatched; the
  // builds themselves are left running.
  void dispatchAll() {
    for (int i = 0; i < 400 && !data().resRequestsObj.empty(); ++i) {
      eng::Time::beginFrame(1.0f / 60.0f);
      data().checkRegionsResRequests();
      if (!data().resRequestsObj.empty()) eng::TaskPool::shared().waitIdle();  // image loads
    }
    ASSERT_TRUE(data().resRequestsObj.empty());
  }
};

TEST_F(StreamingConcurrency, BuildsFinishingAfterCleanAreDropped) {
  for (int round = 0; round < 20; ++round) {
    data().scene = "Levels_GameScene";  // the generated stage: real images, real work
    for (int x = 1; x <= 5; ++x) data().loadRegionIfNot(x, 3);
    dispatchAll();
    data().clean();  // the scene ends while the builds run
    data().scene = "Levels_MenuScene";
    eng::TaskPool::shared().waitIdle();
    data().pickLoadedRegionsIfHas();
    EXPECT_EQ(data().regions.getCount(), 0) << "round " << round;
    EXPECT_FALSE(data().hasLoadedRegions());
  }
}

TEST_F(StreamingConcurrency, SyncBuildWinsOverARunningBackgroundBuild) {
  data().scene = "Levels_GameScene";
  data().loadRegionIfNot(3, 3);
  dispatchAll();
  data().loadRegionIfNotSync(3, 3);
  auto first = data().findRegionByIndex(3, 3);
  eng::TaskPool::shared().waitIdle();
  data().pickLoadedRegionsIfHas();
  EXPECT_EQ(data().findRegionByIndex(3, 3), first);
  EXPECT_TRUE(data().loadingQueueSnapshot().empty());
}

TEST_F(StreamingConcurrency, InstanceGoesWhileBuildsRun) {
  data().scene = "Levels_GameScene";
  for (int x = 1; x <= 5; ++x) data().loadRegionIfNot(x, 3);
  dispatchAll();
  Instance::resetForTests();  // the workers still hold what they share with it
  eng::TaskPool::shared().waitIdle();
  // The new instance's cache gets none of the old builds, and builds its own.
  data().scene = "Levels_GameScene";
  data().pickLoadedRegionsIfHas();
  EXPECT_EQ(data().regions.getCount(), 0);
  EXPECT_FALSE(data().hasLoadedRegions());
  data().loadRegionIfNotSync(3, 3);
  EXPECT_NE(data().findRegionByIndex(3, 3), nullptr);
  EXPECT_EQ(data().regions.getCount(), 1);
}

}  // namespace
