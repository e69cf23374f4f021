/*
 * Drives the static Input class by hand: pointer events arrive between frames, and beginFrame
 * turns them into touch phases that the tests read back. Input's state is shared by the whole
 * process, so it is reset before each test.
 */
#include "engine/core/Input.h"

#include <gtest/gtest.h>

namespace {

using eng::Input;
using eng::TouchPhase;

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::reset(); }
  // Steps one frame, so calls in a row walk a touch through its phases. The count check does not
  // stop the test, hence the second look before getTouch(0).
  TouchPhase phaseAfterFrame() {
    Input::beginFrame();
    EXPECT_EQ(Input::touchCount(), 1);
    return Input::touchCount() ? Input::getTouch(0).phase : TouchPhase::Canceled;
  }
};

TEST_F(InputTest, PointerGoesThroughEveryPhase) {
  Input::pointerDown(0, {10, 10});
  EXPECT_EQ(phaseAfterFrame(), TouchPhase::Began);
  EXPECT_EQ(phaseAfterFrame(), TouchPhase::Stationary);
  Input::pointerMove(0, {20, 15});
  EXPECT_EQ(phaseAfterFrame(), TouchPhase::Moved);
  EXPECT_EQ(Input::getTouch(0).deltaPosition, (eng::Vec2{10, 5}));
  Input::pointerUp(0, {20, 15});
  EXPECT_EQ(phaseAfterFrame(), TouchPhase::Ended);
  Input::beginFrame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TapWithinOneFrameStillBeginsThenEnds) {
  Input::pointerDown(3, {5, 5});
  Input::pointerUp(3, {5, 5});
  EXPECT_EQ(phaseAfterFrame(), TouchPhase::Began);
  EXPECT_EQ(phaseAfterFrame(), TouchPhase::Ended);
}

TEST_F(InputTest, CancelAndAxes) {
  Input::pointerDown(1, {0, 0});
  Input::beginFrame();
  Input::pointerCancel(1);
  EXPECT_EQ(phaseAfterFrame(), TouchPhase::Canceled);
  Input::setAxis("Horizontal", 3.0f);
  // 3.0 is clamped to 1, and an axis nobody set reads 0.
  EXPECT_FLOAT_EQ(Input::getAxisRaw("Horizontal"), 1.0f);
  EXPECT_FLOAT_EQ(Input::getAxisRaw("Unknown"), 0.0f);
}

}  // namespace
