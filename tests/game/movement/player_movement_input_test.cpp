// Steering input: where a steering touch may begin, the force ramp of the virtual stick,
// one steering finger at a time, the keys over the touch, and dialogs that stop it all.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/platform/System.h"
#include "game/core/Instance.h"
#include "game/core/ScenesTracker.h"
#include "game/movement/PlayerMovementInput.h"
#include "game/movement/PlayerMovementUi.h"

namespace {

using eng::TouchPhase;

// The coordinates and distances the tests below expect at the default size are worked out from
// these two numbers, so changing either means recalculating them.
constexpr float kW = 1280.0f;
constexpr float kH = 720.0f;
// (W + H) / 20
constexpr float kMaxForceDist = 100.0f;
constexpr float kPi = 3.14159265f;

// The input under test writes its result into the shared Player as well as its own fields, so
// tests check both. gtest builds a new fixture for each test, which gives each one a fresh
// `input`; the static state has to be reset by hand.
class PlayerMovementInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Instance::resetForTests();
    PlayerMovementUi::reset();
    eng::Input::reset();
    eng::Screen::setSize(static_cast<int>(kW), static_cast<int>(kH));
  }
  // Some tests change the screen size or install queries that refer to their own local variables,
  // so both are reset before the next test can run.
  void TearDown() override {
    eng::Screen::setSize(static_cast<int>(kW), static_cast<int>(kH));
    eng::Input::reset();
    PlayerMovementUi::reset();
    Instance::resetForTests();
  }

  static Player& player() { return Instance::GET().player; }

  // One frame of input with exactly these touches.
  void cycle(std::vector<eng::Touch> touches) {
    // The order matters: the touch list is replaced, the frame is opened, and then the input reads
    // it. A finger that stays down is listed again in each call.
    eng::Input::overrideTouches(std::move(touches));
    eng::Input::beginFrame();
    input.cycle();
  }
  static eng::Touch touch(int finger, TouchPhase phase, eng::Vec2 at) {
    eng::Touch t;
    t.fingerId = finger;
    t.phase = phase;
    t.position = at;
    return t;
  }
  // Finger 0 begins at kStart, then sits `offset` away from it.
  void steer(eng::Vec2 offset) {
    // Two frames are needed, because the offset is measured from the point where the touch began.
    cycle({touch(0, TouchPhase::Began, kStart)});
    cycle({touch(0, TouchPhase::Moved, kStart + offset)});
  }

  // Lies below the side band, which starts at y = 460 on the default screen, so a touch may begin
  // here.
  static constexpr eng::Vec2 kStart{640.0f, 300.0f};
  PlayerMovementInput input;
};

struct AreaCase {
  const char* name;
  float x, y;
  PlayerMovementScreenAreas areas;
  bool inLevelsMenu;
  bool allowed;
};

// Takes the full, unscaled size and a separate scale, unlike panel(), whose size is already
// scaled.
PlayerMovementScreenAreas prompt(float x, float y, float w, float h, float scale) {
  PlayerMovementScreenAreas a;
  a.promptPossible = true;
  a.promptPos = {x, y};
  a.promptSize = {w, h};
  a.promptScaleFactor = scale;
  return a;
}

PlayerMovementScreenAreas panel(float w, float h) {
  PlayerMovementScreenAreas a;
  a.infoPanelSizeScaled = {w, h};
  return a;
}

// On the 1280 x 720 screen the side band covers y from 460 to 560, that is 260 to 160 below the
// top. Within it 120 pixels at either side are closed, with x = 120 and x = 1160 themselves still
// closed. Above the band everything is closed. Most cases come in pairs, one on each side of an
// edge.
TEST_F(PlayerMovementInputTest, TouchMayBeginOnlyOutsideTheClosedAreas) {
  // Has the same place and size as an open prompt, so the flag alone must be what reopens the
  // area.
  PlayerMovementScreenAreas hiddenPrompt = prompt(640, 200, 100, 80, 1);
  hiddenPrompt.promptPossible = false;
  // The prompt at (640, 200) closes x from 527.5 to 752.5 and y from 110 to 290, and its edges are
  // open. The 300 x 400 panel closes y above 720 - 400 = 320, left of 300 and right of 1280 - 150
  // = 1130. The hub points use y = 270, below the panel, so that the hub corner alone decides
  // them.
  const AreaCase cases[] = {
      {"low on the screen", 640, 100, {}, false, true},
      {"just below the side band", 5, 459, {}, false, true},
      {"side band, between the margins", 640, 500, {}, false, true},
      {"side band, left margin", 120, 500, {}, false, false},
      {"side band, just inside the left margin", 121, 500, {}, false, true},
      {"side band, right margin", 1160, 500, {}, false, false},
      {"side band, just inside the right margin", 1159, 500, {}, false, true},
      {"top strip", 640, 561, {}, false, false},
      {"very top", 640, 719, {}, false, false},
      // Half extents: 100 x 1.5 x 0.75 = 112.5 and 80 x 1.5 x 0.75 = 90.
      {"on the prompt button", 700, 250, prompt(640, 200, 100, 80, 1.5f), false, false},
      {"beside the prompt button", 752.5f, 200, prompt(640, 200, 100, 80, 1.5f), false, true},
      {"above the prompt button", 640, 290, prompt(640, 200, 100, 80, 1.5f), false, true},
      {"where the button would be, no prompt", 640, 200, hiddenPrompt, false, true},
      {"under the info panel, left", 200, 400, panel(300, 400), false, false},
      {"under the info panel, right", 1140, 400, panel(300, 400), false, false},
      {"between the panel's parts", 640, 400, panel(300, 400), false, true},
      {"hub corner", 340, 270, panel(300, 400), true, false},
      {"same point outside the hub", 340, 270, panel(300, 400), false, true},
      {"just right of the hub corner", 346, 270, panel(300, 400), true, true},
  };
  for (const AreaCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The lambda refers to the loop variable, so each case installs its own before asking.
    PlayerMovementUi::setScreenAreasQuery([&c] { return c.areas; });
    Instance::GET().gameData.scene = c.inLevelsMenu ? ScenesTracker::LEVELS_MENU : ScenesTracker::GAME;
    EXPECT_EQ(input.isTouchInAllowedArea(c.x, c.y), c.allowed);
  }
}

// Guards against edges fixed for one screen size: the band hangs from the top and the right margin
// from the right side. For height 1080 the band starts at 1080 - 260 = 820, and for width 2400 the
// right margin starts at 2400 - 120 = 2280.
TEST_F(PlayerMovementInputTest, ClosedAreasFollowTheScreensSizeAndOrientation) {
  struct SizedCase {
    int w, h;
    float x, y;
    PlayerMovementScreenAreas areas;
    bool allowed;
  };
  const SizedCase cases[] = {
      // Portrait 720 x 1280: the band runs from 1020 to 1120, the margins end at 120 and 600.
      {720, 1280, 10, 1019, {}, true},
      {720, 1280, 100, 1020, {}, false},
      {720, 1280, 121, 1020, {}, true},
      {720, 1280, 599, 1119, {}, true},
      {720, 1280, 600, 1050, {}, false},
      {720, 1280, 300, 1120, {}, false},
      {720, 1280, 300, 1279, {}, false},
      // Its info panel (300 x 400 scaled) closes y above 880, left of 300 and right of 570.
      {720, 1280, 299, 881, panel(300, 400), false},
      {720, 1280, 300, 881, panel(300, 400), true},
      {720, 1280, 570, 881, panel(300, 400), true},
      {720, 1280, 571, 881, panel(300, 400), false},
      {720, 1280, 10, 880, panel(300, 400), true},
      // Landscape 2400 x 1080: the band runs from 820 to 920, the right margin starts at 2280.
      {2400, 1080, 2279, 900, {}, true},
      {2400, 1080, 2280, 900, {}, false},
      {2400, 1080, 2300, 819, {}, true},
      {2400, 1080, 1200, 921, {}, false},
      {2400, 1080, 1200, 919, {}, true},
  };
  for (const SizedCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " at " << c.x << "," << c.y);
    eng::Screen::setSize(c.w, c.h);
    PlayerMovementUi::setScreenAreasQuery([&c] { return c.areas; });
    EXPECT_EQ(input.isTouchInAllowedArea(c.x, c.y), c.allowed);
  }
}

// Full force needs (w + h) / 20 pixels: (1080 + 1920) / 20 = 150 and (800 + 600) / 20 = 70. From
// 20 pixels on the force is distance / full distance, so it jumps from 0 to 20 / 150 = 0.133 at
// the start instead of growing from zero.
TEST_F(PlayerMovementInputTest, FullForceDistanceIsTheScreensAverageSideOverTen) {
  struct Ramp {
    int w, h;
    float distance, force, maxDist;
  };
  const Ramp ramp[] = {
      {1080, 1920, 19, 0, 150},       {1080, 1920, 20, 20.0f / 150, 150},
      {1080, 1920, 75, 0.5f, 150},    {1080, 1920, 149, 149.0f / 150, 150},
      {1080, 1920, 150, 1, 150},      {800, 600, 35, 0.5f, 70},
      {800, 600, 69, 69.0f / 70, 70}, {800, 600, 70, 1, 70},
  };
  for (const Ramp& r : ramp) {
    SCOPED_TRACE(testing::Message() << r.w << "x" << r.h << " moved " << r.distance);
    eng::Screen::setSize(r.w, r.h);
    // A new object drops the touch and the request left over from the previous case.
    input = PlayerMovementInput{};
    // The start must be open at both sizes; on 800 x 600 the band begins at 340, just above this
    // point.
    cycle({touch(0, TouchPhase::Began, {300, 300})});
    cycle({touch(0, TouchPhase::Moved, {300.0f, 300.0f + r.distance})});
    EXPECT_FLOAT_EQ(input.distToMaxForce, r.maxDist);
    EXPECT_NEAR(input.reqForce, r.force, 1e-5f);
    if (r.force > 0) {
      EXPECT_NEAR(input.reqDirection, kPi / 2, 1e-5f);
    }
  }
}

TEST_F(PlayerMovementInputTest, ATouchShowsAtOnceWhereItBegan) {
  // A single Began frame, without movement, must already publish the start point, while the force
  // stays 0 because the offset is zero.
  cycle({touch(0, TouchPhase::Began, {500.0f, 200.0f})});
  EXPECT_TRUE(input.touchStarted);
  EXPECT_TRUE(player().isTouching);
  EXPECT_FLOAT_EQ(player().touchStartX, 500.0f);
  EXPECT_FLOAT_EQ(player().touchStartY, 200.0f);
  EXPECT_FLOAT_EQ(input.reqForce, 0.0f);
  EXPECT_EQ(input.startFingerId, 0);
}

TEST_F(PlayerMovementInputTest, TouchBeganInTheTopStripNeverSteersEvenDraggedDown) {
  // The touch begins above 560, in the closed strip. The point it is dragged to would be open, so
  // this shows that the place of the beginning decides.
  cycle({touch(0, TouchPhase::Began, {640, 650})});
  cycle({touch(0, TouchPhase::Moved, {640, 200})});
  EXPECT_FALSE(input.touchStarted);
  EXPECT_FLOAT_EQ(input.reqForce, 0.0f);
  EXPECT_FALSE(player().isTouching);
}

TEST_F(PlayerMovementInputTest, ForceGrowsLinearlyFromTwentyPixelsToFullAtAverageSizeOverTwenty) {
  struct Ramp {
    float distance;
    float force;
  };
  const Ramp ramp[] = {{19, 0}, {20, 0.2f}, {55, 0.55f}, {99, 0.99f}, {kMaxForceDist, 1}, {400, 1}};
  // (0.6, -0.8) has length 1, so the offset is exactly as long as the case's distance. At 400 the
  // finger ends at (880, -20), below the screen, and still gives full force.
  const float dirX = 0.6f;
  const float dirY = -0.8f;
  for (const Ramp& r : ramp) {
    SCOPED_TRACE(r.distance);
    input = PlayerMovementInput{};
    // The player outlives the replaced input, so its angle is cleared to keep the previous case's
    // value from passing the check.
    player().reqDirectionRad = 0.0f;
    steer({dirX * r.distance, dirY * r.distance});
    EXPECT_NEAR(input.reqForce, r.force, 1e-5f);
    EXPECT_FLOAT_EQ(player().reqForce, input.reqForce);
    EXPECT_FLOAT_EQ(input.distToMaxForce, kMaxForceDist);
    EXPECT_TRUE(player().isTouching);
    EXPECT_FLOAT_EQ(player().touchStartX, kStart.x);
    EXPECT_FLOAT_EQ(player().touchStartY, kStart.y);
    if (r.force > 0.0f) {
      EXPECT_NEAR(input.reqDirection, std::atan2(dirY, dirX), 1e-5f);
      EXPECT_FLOAT_EQ(player().reqDirectionRad, input.reqDirection);
    }
  }
}

// The offset of 50 out of 100 pixels gives force 0.5. Lifting clears the force and the touch but
// keeps the last direction.
TEST_F(PlayerMovementInputTest, HeldStillKeepsTheRequestAndLiftingStopsItAtOnce) {
  steer({0, 50});
  cycle({touch(0, TouchPhase::Stationary, kStart + eng::Vec2{0, 50})});
  EXPECT_FLOAT_EQ(input.reqForce, 0.5f);
  EXPECT_NEAR(input.reqDirection, kPi / 2, 1e-5f);

  cycle({touch(0, TouchPhase::Ended, kStart + eng::Vec2{0, 50})});
  EXPECT_FLOAT_EQ(input.reqForce, 0.0f);
  EXPECT_FLOAT_EQ(player().reqForce, 0.0f);
  EXPECT_NEAR(input.reqDirection, kPi / 2, 1e-5f);
  EXPECT_FALSE(input.touchStarted);
  EXPECT_FALSE(player().isTouching);
}

TEST_F(PlayerMovementInputTest, SecondFingerIsIgnoredWhileTheFirstSteers) {
  steer({50, 0});
  const eng::Vec2 first = kStart + eng::Vec2{50, 0};
  // Finger 1 begins in an open area, so its position is no reason to refuse it; it is ignored
  // because finger 0 already steers.
  cycle({touch(0, TouchPhase::Stationary, first), touch(1, TouchPhase::Began, {200, 100})});
  cycle({touch(0, TouchPhase::Stationary, first), touch(1, TouchPhase::Moved, {200, 400})});
  EXPECT_FLOAT_EQ(input.reqForce, 0.5f);
  EXPECT_NEAR(input.reqDirection, 0.0f, 1e-6f);
  // Lifting the other finger must not end the steering, so an end counts by finger id.
  cycle({touch(0, TouchPhase::Stationary, first), touch(1, TouchPhase::Ended, {200, 400})});
  EXPECT_FLOAT_EQ(input.reqForce, 0.5f);
  EXPECT_TRUE(input.touchStarted);
  EXPECT_EQ(input.startFingerId, 0);
  EXPECT_TRUE(player().isTouching);
}

TEST_F(PlayerMovementInputTest, KeysGiveFullForceAndAFingerLiftedMeanwhileStillEndsItsTouch) {
  steer({30, 0});
  // Left and up together give atan2(1, -1) = 3/4 pi, and the force is 1, not the diagonal's length
  // of 1.41. They override the touch, which alone would ask for 0.3.
  eng::Input::setAxis("Horizontal", -1.0f);
  eng::Input::setAxis("Vertical", 1.0f);
  cycle({touch(0, TouchPhase::Moved, kStart + eng::Vec2{30, 0})});
  EXPECT_FLOAT_EQ(input.reqForce, 1.0f);
  EXPECT_NEAR(input.reqDirection, 3 * kPi / 4, 1e-5f);
  EXPECT_FLOAT_EQ(player().reqDirectionRad, input.reqDirection);

  // The keys are still held here. If they hid the lifted finger, finger 0 would stay the steering
  // one and finger 3 below could not take over.
  cycle({touch(0, TouchPhase::Ended, kStart + eng::Vec2{30, 0})});
  EXPECT_FALSE(input.touchStarted);
  EXPECT_FALSE(player().isTouching);

  eng::Input::setAxis("Horizontal", 0.0f);
  eng::Input::setAxis("Vertical", 0.0f);
  cycle({touch(3, TouchPhase::Began, {300, 200})});
  cycle({touch(3, TouchPhase::Moved, {300, 100})});
  EXPECT_EQ(input.startFingerId, 3);
  EXPECT_FLOAT_EQ(input.reqForce, 1.0f);
  EXPECT_NEAR(input.reqDirection, -kPi / 2, 1e-5f);
}

TEST_F(PlayerMovementInputTest, OpenDialogStopsTheRequestAndForgetsTheTouch) {
  steer({80, 0});
  // Makes sure there is a request to stop; otherwise the zeros below would prove nothing.
  ASSERT_FLOAT_EQ(player().reqForce, 0.8f);
  bool dialogOpen = true;
  // The query reads the local flag by reference, so clearing the flag later closes the dialog
  // without a new query.
  PlayerMovementUi::setDialogOpenQuery([&dialogOpen] { return dialogOpen; });
  // A key is held as well, to show that the dialog overrides keys and touch alike.
  eng::Input::setAxis("Horizontal", 1.0f);
  cycle({touch(0, TouchPhase::Moved, kStart + eng::Vec2{90, 0})});
  EXPECT_FLOAT_EQ(input.reqForce, 0.0f);
  EXPECT_FLOAT_EQ(player().reqForce, 0.0f);
  EXPECT_FALSE(input.touchStarted);
  EXPECT_FALSE(player().isTouching);

  // Closed again: the old finger needs a new touch to steer.
  dialogOpen = false;
  eng::Input::setAxis("Horizontal", 0.0f);
  // The finger is 95 pixels from its old start, enough for force 0.95, but a Moved phase without a
  // new Began does not start a touch.
  cycle({touch(0, TouchPhase::Moved, kStart + eng::Vec2{95, 0})});
  EXPECT_FALSE(input.touchStarted);
  EXPECT_FLOAT_EQ(input.reqForce, 0.0f);
}

TEST_F(PlayerMovementInputTest, NoKeyNoAxisAndNoTouchRequestNothingEvenWithAZeroStartDistance) {
  // With a start distance of 0, an offset of length 0 is no longer below the threshold, so the
  // zero vector itself gets through to the force and the angle.
  for (float startDistance : {20.0f, 0.0f}) {
    SCOPED_TRACE(startDistance);
    input = PlayerMovementInput{};
    input.distToStartMove = startDistance;
    // A nonzero angle beforehand makes it visible whether the cycle rewrote it.
    input.reqDirection = 1.0f;
    cycle({});
    EXPECT_EQ(input.reqForce, 0.0f);
    EXPECT_EQ(player().reqForce, 0.0f);
    EXPECT_FALSE(std::isnan(input.reqDirection));
  }
  // A zero offset reads as the angle of (0, 0).
  EXPECT_EQ(input.reqDirection, 0.0f);
}

}  // namespace
