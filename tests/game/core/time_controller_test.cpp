#include "game/core/TimeController.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/core/Progress.h"
#include "game/core/Tasks.h"

namespace {

class TimingTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::Time::reset(); }
  // Advances the engine clock by one frame without a scene.
  void tick(float dt = 1.0f / 60.0f) { eng::Time::beginFrame(dt); }
};

TEST_F(TimingTest, SlowMotionRampsInSinglePrecisionAndReturns) {
  TimeController tc;
  tc.setScale(0.4f, 1.2f, 3.0f);
  EXPECT_FLOAT_EQ(tc.scaleCurrent, 1.0f);  // nothing moves before the next cycle
  int worldFrames = 0, playerFrames = 0;
  for (int frame = 1; frame <= 20; ++frame) {
    tick();
    tc.cycle();
    if (!worldFrames && tc.scaleCurrent == 0.4f) worldFrames = frame;
    if (!playerFrames && tc.playerScaleUnscaledCurrent == 1.2f) playerFrames = frame;
  }
  EXPECT_EQ(worldFrames, 12);
  EXPECT_EQ(playerFrames, 5);
  EXPECT_FLOAT_EQ(tc.playerScaleFinal, 3.0f);
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.4f);
  EXPECT_FLOAT_EQ(eng::Time::fixedDeltaTime(), 0.4f * 0.02f);

  for (int frame = 0; frame < 200 && tc.scaleTarget != 1.0f; ++frame) {
    tick();
    tc.cycle();
  }
  EXPECT_FLOAT_EQ(tc.scaleTarget, 1.0f);
  EXPECT_FLOAT_EQ(tc.playerScaleUnscaledTarget, 1.0f);
  float before = tc.scaleCurrent;
  tick();
  tc.cycle();
  EXPECT_NEAR(tc.scaleCurrent - before, 0.05f, 1e-6f);
}

TEST_F(TimingTest, IdleCycleTouchesNothing) {
  TimeController tc;
  tc.remains = 2.0f;
  eng::Time::setTimeScale(0.7f);  // someone else's setting must survive
  tick();
  tc.cycle();
  EXPECT_FLOAT_EQ(tc.remains, 2.0f);
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.7f);
}

TEST_F(TimingTest, StopAllTimeStaysFrozenUntilReset) {
  TimeController tc;
  tc.stopAllTime();
  for (int i = 0; i < 5; ++i) {
    tick();
    tc.cycle();
  }
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.0f);
  tc.reset();
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(eng::Time::fixedDeltaTime(), 0.02f);
}

TEST_F(TimingTest, PeriodicTaskComputesOnDemandOncePerPeriod) {
  int calls = 0;
  PeriodicTask<int> task([&] { return ++calls; }, 0.2f);
  std::vector<int> seen;
  for (int i = 0; i < 30; ++i) {  // 0.5 s at 1/60
    tick();
    task.cycle();
    seen.push_back(task.getResult());
  }
  EXPECT_EQ(seen.front(), 1);
  EXPECT_EQ(calls, 3);  // at the first ask, then after each 0.2 s more
}

TEST_F(TimingTest, DelayedTaskRunsOnce) {
  int runs = 0;
  DelayedTask task([&] { ++runs; }, 0.5f);
  int firstFrame = 0;
  for (int i = 1; i <= 60; ++i) {
    tick(0.1f);
    task.cycle();
    if (runs && !firstFrame) firstFrame = i;
  }
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(firstFrame, 5);
  EXPECT_TRUE(task.isTaskDone());
}

TEST_F(TimingTest, IntervalProgressPulses) {
  IntervalProgress p(1.0f, 1.0f, 1.0f);
  p.reset();
  p.cycle(0.5f);
  EXPECT_FLOAT_EQ(p.getValue(), 0.5f);
  p.cycle(0.5f);  // into fade
  p.cycle(0.5f);
  EXPECT_FLOAT_EQ(p.getValue(), 0.5f);
  p.cycle(0.5f);  // into idle
  p.cycle(0.5f);
  EXPECT_FLOAT_EQ(p.getValue(), 0.0f);
  EXPECT_EQ(p.stage, IntervalProgress::STAGE_IDLE);
}

}  // namespace
