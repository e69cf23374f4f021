/*
 * Checks the game's timers, progress values and slow motion against an engine clock that moves
 * only when a test ticks it. The usual round is a tick, which sets the frame's length, then
 * cycle() on the object under test, then a look at its state. IntervalProgress is the exception
 * and is handed its time step directly. The clock and its time scale are global, so the fixture
 * resets them before each test.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/core/Progress.h"
#include "game/core/Tasks.h"
#include "game/core/TimeController.h"

namespace {

class TimingTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::Time::reset(); }
  // Advances the engine clock by one frame without a scene.
  void tick(float dt = 1.0f / 60.0f) { eng::Time::beginFrame(dt); }
};

// The scales move 0.05 per cycle. The world needs 0.6 / 0.05 = 12 cycles; the player would need
// four for 0.2, but in single precision the fourth sum falls just short of 1.2 and a fifth cycle
// closes the gap.
TEST_F(TimingTest, SlowMotionRampsInSinglePrecisionAndReturns) {
  TimeController tc;
  tc.setScale(0.4f, 1.2f, 3.0f);
  EXPECT_FLOAT_EQ(tc.scaleCurrent, 1.0f);  // nothing moves before the next cycle
  int worldFrames = 0, playerFrames = 0;
  for (int frame = 1; frame <= 20; ++frame) {
    tick();
    tc.cycle();
    // Exact comparison is intended: a ramp has to stop on its target, not merely near it.
    if (!worldFrames && tc.scaleCurrent == 0.4f) worldFrames = frame;
    if (!playerFrames && tc.playerScaleUnscaledCurrent == 1.2f) playerFrames = frame;
  }
  EXPECT_EQ(worldFrames, 12);
  EXPECT_EQ(playerFrames, 5);
  // The player's final scale is divided by the world's, 1.2 / 0.4 = 3, which makes up for the
  // slowed engine clock.
  EXPECT_FLOAT_EQ(tc.playerScaleFinal, 3.0f);
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.4f);
  EXPECT_FLOAT_EQ(eng::Time::fixedDeltaTime(), 0.4f * 0.02f);

  // The three seconds are real time, about 180 frames in all. Counted in slowed time they would
  // take over 400 and run past this limit.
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
  // Time is left on the counter by hand while no slowing is in progress, so cycle() must neither
  // count it down nor write the engine's scale.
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
  // Further cycles must not ramp the frozen clock back up; reset() restores both the scale and the
  // fixed step.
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

// Five ticks of 0.1 s reach the delay. The other 55 show that a finished task does not run again.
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
  // The three lengths are raise, fade and idle, in that order.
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

// Frames of 0.25 s (exact in binary), so every boundary is met exactly.
TEST_F(TimingTest, PeriodicTaskStartsOverAtEachComputationAndDropsTheExcess) {
  struct Case {
    float period, dt;
    std::vector<int> computedAt;  // frames (1-based) at whose ask the task ran, of 8
  };
  // In the second row a carried excess would show: 0.125 after frame 3 and 0.25 after frame 5
  // would make frame 6 due, since 0.25 + 0.3125 is over 0.5. Starting from zero, the task waits
  // until frame 7.
  const Case cases[] = {
      {0.5f, 0.25f, {1, 3, 5, 7}},    // due exactly at the period
      {0.5f, 0.3125f, {1, 3, 5, 7}},  // 0.3125 short, 0.625 due; the 0.125 over is dropped
      {0.75f, 0.25f, {1, 4, 7}},      // just below the period is not due
      {0.25f, 0.25f, {1, 2, 3, 4, 5, 6, 7, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.period << " " << c.dt);
    eng::Time::reset();
    int calls = 0;
    PeriodicTask<int> task([&] { return ++calls; }, c.period);
    std::vector<int> at;
    for (int frame = 1; frame <= 8; ++frame) {
      tick(c.dt);
      task.cycle();
      // Read before getResult(), because the function runs inside that call and not in cycle().
      int before = calls;
      EXPECT_EQ(task.getResult(), calls);
      if (calls != before) at.push_back(frame);
    }
    EXPECT_EQ(at, c.computedAt);
  }
}

TEST_F(TimingTest, PeriodicTaskComputesOnlyWhenAskedAndHonoursItsDelay) {
  int calls = 0;
  PeriodicTask<int> task([&] { return ++calls * 10; }, 0.5f);
  // The preset 7 is handed out until the delay is over, so the function does not run at the first
  // ask as it otherwise would.
  task.setValue(7).setDelayToNextPerform(0.25f);
  EXPECT_EQ(task.getResult(), 7) << "a quarter second still to wait";
  tick(0.125f);
  task.cycle();
  EXPECT_EQ(task.getResult(), 7);
  tick(0.125f);
  task.cycle();
  EXPECT_EQ(task.getResult(), 10);
  // Six periods go by, yet the next ask computes once, giving 20, and a second ask in the same
  // frame returns the held value.
  for (int i = 0; i < 12; ++i) {  // three seconds nobody asks
    tick(0.25f);
    task.cycle();
  }
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(task.getResult(), 20);
  EXPECT_EQ(task.getResult(), 20);
  EXPECT_EQ(calls, 2);
}

TEST_F(TimingTest, PeriodicTask2SkipsCyclesThenRunsEveryPeriod) {
  int runs = 0;
  std::vector<int> at;
  // Unlike PeriodicTask, this one runs its action from cycle(), with nobody asking for a result.
  PeriodicTask2 task([&] { ++runs; }, 0.5f);
  task.skipCycles(2);
  for (int frame = 1; frame <= 8; ++frame) {
    tick(0.25f);
    int before = runs;
    task.cycle();
    if (runs != before) at.push_back(frame);
  }
  // Frames 1 and 2 are skipped; frame 3 is the first counted one.
  EXPECT_EQ(at, (std::vector<int>{3, 5, 7}));

  // The delay replaces the first wait only: due after 0.5 s at frame 2, then a full second later
  // at frame 6.
  PeriodicTask2 delayed([&] { ++runs; }, 1.0f);
  delayed.setDelayToNextPerform(0.5f);
  runs = 0;
  at.clear();
  for (int frame = 1; frame <= 8; ++frame) {
    tick(0.25f);
    int before = runs;
    delayed.cycle();
    if (runs != before) at.push_back(frame);
  }
  EXPECT_EQ(at, (std::vector<int>{2, 6}));
}

TEST_F(TimingTest, DelayedTaskRunsAtTheFrameItsDelayIsMet) {
  // Each pair is a frame length and the first frame at which the sum reaches 0.5: three frames of
  // 0.1875 make 0.5625, while two make just 0.375. All the lengths are exact in binary, so no
  // rounding shifts the frame.
  for (auto [dt, frame] : {std::pair{0.25f, 2}, {0.1875f, 3}, {0.125f, 4}, {0.3125f, 2}, {0.0625f, 8}}) {
    int runs = 0, firstAt = 0;
    DelayedTask task([&] { ++runs; }, 0.5f);
    for (int i = 1; i <= 10; ++i) {
      tick(dt);
      task.cycle();
      if (runs && !firstAt) firstAt = i;
    }
    EXPECT_EQ(firstAt, frame) << dt;
    EXPECT_EQ(runs, 1) << dt;
  }
}

TEST_F(TimingTest, ProgressClampsToItsBounds) {
  // The value starts at 0, below the minimum: one step up of 2 * 0.25 gives 0.5. Going down, 1.0 -
  // 0.75 lands on the minimum of 0.25 and the next step stays there.
  Progress p;
  p.min = 0.25f;
  p.upSpeed = 2.0f;
  p.downSpeed = 3.0f;
  std::vector<float> seen;
  for (int i = 0; i < 3; ++i) {
    tick(0.25f);
    p.up();
    seen.push_back(p.get());
  }
  for (int i = 0; i < 2; ++i) {
    tick(0.25f);
    p.down();
    seen.push_back(p.get());
  }
  EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.0f, 1.0f, 0.25f, 0.25f}));
  p.current = 1.0f;
  p.downSpeed = 2.0f;
  tick(0.25f);
  p.down();
  EXPECT_EQ(p.get(), 0.5f) << "two per second for a quarter second";
  p.resetToZero();
  EXPECT_EQ(p.get(), 0.0f);
  tick(0.25f);
  p.down();
  EXPECT_EQ(p.get(), 0.0f) << "below the minimum, down leaves it";
  // From below, downToMin() raises the value to the minimum, which down() does not do.
  p.downToMin();
  EXPECT_EQ(p.get(), 0.25f);
}

TEST_F(TimingTest, IntervalProgressStagesOfTheirOwnLengths) {
  IntervalProgress p(2.0f, 4.0f, 1.0f);
  struct Step {
    float dt;
    int stage;
    float value;
  };
  // A stage that ends exactly on time already reports the next one, with the value at the joint.
  // Time beyond a stage's end is dropped: idle gets 1.25 of its 1.0, and the new raise still
  // starts at 0, not at 0.25 / 2.
  const Step steps[] = {
      {0.5f, IntervalProgress::STAGE_RAISE, 0.25f}, {1.5f, IntervalProgress::STAGE_FADE, 1.0f},
      {1.0f, IntervalProgress::STAGE_FADE, 0.75f},  {3.0f, IntervalProgress::STAGE_IDLE, 0.0f},
      {0.5f, IntervalProgress::STAGE_IDLE, 0.0f},   {0.75f, IntervalProgress::STAGE_RAISE, 0.0f},
      {1.0f, IntervalProgress::STAGE_RAISE, 0.5f},
  };
  for (const Step& s : steps) {
    p.cycle(s.dt);
    EXPECT_EQ(p.stage, s.stage) << s.dt;
    EXPECT_FLOAT_EQ(p.getValue(), s.value) << s.dt;
  }
  // Quarter-second stages fade as smoothly as long ones.
  IntervalProgress quick(0.25f, 0.25f, 0.25f);
  const Step quickSteps[] = {
      {0.125f, IntervalProgress::STAGE_RAISE, 0.5f},
      {0.125f, IntervalProgress::STAGE_FADE, 1.0f},
      {0.0625f, IntervalProgress::STAGE_FADE, 0.75f},
      {0.125f, IntervalProgress::STAGE_FADE, 0.25f},
  };
  for (const Step& s : quickSteps) {
    quick.cycle(s.dt);
    EXPECT_EQ(quick.stage, s.stage) << s.dt;
    EXPECT_FLOAT_EQ(quick.getValue(), s.value) << s.dt;
  }
  // Jumping ahead gives the new stage its full length, here the 4.0 of the fade.
  p.goToNextStage();
  EXPECT_EQ(p.stage, IntervalProgress::STAGE_FADE);
  EXPECT_EQ(p.stageRamains, 4.0f);
  p.reset();
  EXPECT_EQ(p.stage, IntervalProgress::STAGE_RAISE);
  EXPECT_EQ(p.stageRamains, 2.0f);
}

TEST_F(TimingTest, SlowMotionEndsWhenItsRealTimeIsUsedUp) {
  TimeController tc;
  // The ramp step is per cycle and not per second, so these quarter-second frames also move the
  // scales by 0.05 each. They turn back at 0.9 and 1.1, well short of their targets.
  tc.setScale(0.5f, 2.0f, 0.5f);
  EXPECT_EQ(tc.getPlayerScale(), 1.0f);
  std::vector<float> world, player;
  for (int i = 0; i < 4; ++i) {
    tick(0.25f);
    tc.cycle();
    world.push_back(tc.scaleCurrent);
    player.push_back(tc.playerScaleUnscaledCurrent);
  }
  // Two real quarter seconds use the 0.5 s up: the targets go back to 1 at the second frame.
  const float w[] = {0.95f, 0.9f, 0.95f, 1.0f};
  const float pl[] = {1.05f, 1.1f, 1.05f, 1.0f};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(world[i], w[i], 1e-5f) << i;
    EXPECT_NEAR(player[i], pl[i], 1e-5f) << i;
  }
  EXPECT_FLOAT_EQ(tc.getPlayerScale(), 1.0f);
  EXPECT_EQ(tc.getScale(), tc.scaleCurrent);
  // Recomputes the player's scale for a given world scale: 1 / 0.5 = 2.
  tc.udatePlayerScale(0.5f);
  EXPECT_FLOAT_EQ(tc.getPlayerScale(), 2.0f);

  // While slowed, the engine runs at the world's scale with a step to match.
  tc.setScale(0.5f, 1.0f, 10.0f);
  tick(0.25f);
  tc.cycle();
  EXPECT_NEAR(eng::Time::timeScale(), 0.95f, 1e-6f);
  EXPECT_NEAR(eng::Time::fixedDeltaTime(), 0.95f * 0.02f, 1e-7f);
  EXPECT_NEAR(tc.getPlayerScale(), 1.0f / 0.95f, 1e-5f);
}

}  // namespace
