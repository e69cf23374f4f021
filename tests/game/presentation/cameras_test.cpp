#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/System.h"
#include "engine/render/Camera.h"
#include "game/core/Instance.h"
#include "game/presentation/CamUpdater.h"
#include "game/presentation/MenuSceneCamPosition.h"
#include "support/EngineFixture.h"

namespace {

class CamerasTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Instance::resetForTests();
  }
  void TearDown() override {
    eng::Screen::setSize(1280, 720);
    Instance::resetForTests();
    EngineFixture::TearDown();
  }
};

TEST_F(CamerasTest, LongerScreenSideShowsAThousandPointsAroundThePlayer) {
  eng::Screen::setSize(2000, 1000);
  Instance& in = Instance::GET();
  in.gameData.scene = "Levels_MenuScene";
  in.player.x = 5000;
  in.player.y = 7000;
  auto* go = scene().createObject("Main Camera");
  auto* cam = go->addComponent<eng::Camera>();
  go->addComponent<CamUpdater>();
  frame();
  EXPECT_FLOAT_EQ(cam->orthographicSize, 250.0f);
  const CamEdgesTracker& edges = in.camEdgesTracker;
  EXPECT_NEAR(edges.width, 1000.0f, 0.01f);
  EXPECT_NEAR(edges.height, 500.0f, 0.01f);
  EXPECT_NEAR(edges.left, 4500.0f, 0.01f);
  EXPECT_FALSE(edges.isOnScreen(edges.left, 7000.0f));  // an edge is outside
  EXPECT_TRUE(edges.isOnScreen(edges.left + 1.0f, 7000.0f));
  EXPECT_TRUE(edges.isOnScreen(edges.left - 5.0f, 7000.0f, 6.0f));

  EXPECT_NEAR(edges.getCellInScreenSide(), 124.0f, 0.01f);  // 2000 pixels over 1000 / 62 cells

  eng::Screen::setSize(1000, 2000);
  frame();
  EXPECT_FLOAT_EQ(cam->orthographicSize, 500.0f);
  // Portrait: the height shows 1000 points, the width 500.
  EXPECT_NEAR(edges.width, 500.0f, 0.01f);
  EXPECT_NEAR(edges.height, 1000.0f, 0.01f);
  EXPECT_NEAR(edges.left, 4750.0f, 0.01f);
  EXPECT_NEAR(edges.bottom, 6500.0f, 0.01f);
  EXPECT_NEAR(edges.getCellInScreenSide(), 124.0f, 0.01f);

  eng::Screen::setSize(1280, 720);
  frame();
  EXPECT_NEAR(edges.width, 1000.0f, 0.01f);
  EXPECT_NEAR(edges.height, 562.5f, 0.01f);
  EXPECT_NEAR(edges.getCellInScreenSide(), 1280.0f / (1000.0f / 62.0f), 0.01f);

  CamEdgesTracker unset;  // no camera has set it yet: no cells on screen, not a division by 0
  EXPECT_EQ(unset.getCellInScreenSide(), 0.0f);
}

TEST_F(CamerasTest, MenuCameraWrapsAroundItsLoop) {
  MenuSceneCamPosition m;
  EXPECT_FLOAT_EQ(m.y, 3689.0f);
  EXPECT_FLOAT_EQ(MenuSceneCamPosition::Y_MAX, 9889.0f);
  m.y = MenuSceneCamPosition::Y_MAX;
  m.moveBy(10.0f);
  EXPECT_FLOAT_EQ(m.y, MenuSceneCamPosition::Y_START + 10.0f);
  m.moveBy(-20.0f);
  EXPECT_FLOAT_EQ(m.y, MenuSceneCamPosition::Y_MAX - 10.0f);
  m.y = MenuSceneCamPosition::Y_START + 10.0f;
  m.moveBy(-10.0f);
  EXPECT_FLOAT_EQ(m.y, MenuSceneCamPosition::Y_START) << "at the start exactly: no wrap";
  m.y = MenuSceneCamPosition::Y_MAX - 10.0f;
  m.moveBy(10.0f);
  EXPECT_FLOAT_EQ(m.y, MenuSceneCamPosition::Y_MAX) << "at the end exactly: no wrap";
  EXPECT_EQ(MenuSceneCamPosition::getStartRegionY(), 1);
  EXPECT_EQ(MenuSceneCamPosition::getMaxRegionY(), 3);
}

TEST_F(CamerasTest, MenuCameraScrollsByItselfUnlessHeld) {
  MenuSceneCamPosition m;
  frame();  // frame time 1/60 s
  m.cycle();
  EXPECT_NEAR(m.y, 3689.0f + 111.6f / 60.0f, 1e-3f);
  eng::Input::pointerDown(2, {10, 10});
  frame();
  m.cycle();  // the touch begins: tracked
  const float held = m.y;
  frame();
  m.cycle();  // resting finger: the view stops
  EXPECT_FLOAT_EQ(m.y, held);
}

// Lifting the finger, or the system taking the touch away, lets the view scroll by itself again.
TEST_F(CamerasTest, TheMenuScrollsAgainOnceTheTouchEnds) {
  for (bool cancelled : {false, true}) {
    SCOPED_TRACE(cancelled ? "cancelled" : "lifted");
    MenuSceneCamPosition m;
    eng::Input::pointerDown(2, {10, 10});
    frame();
    m.cycle();
    if (cancelled)
      eng::Input::pointerCancel(2);
    else
      eng::Input::pointerUp(2, {10, 10});
    frame();
    m.cycle();  // the touch ends
    const float before = m.y;
    frame();
    m.cycle();
    EXPECT_NEAR(m.y, before + 111.6f / 60.0f, 1e-3f);
  }
}

TEST_F(CamerasTest, DraggingTheMenuMovesItByTheFingersWayInWorldPoints) {
  auto* go = scene().createObject("Main Camera");
  auto* cam = go->addComponent<eng::Camera>();
  cam->orthographicSize = 180.0f;  // 720 pixels high: 2 pixels a point
  MenuSceneCamPosition m;
  frame();
  m.cycle();
  eng::Input::pointerDown(2, {10, 300});
  frame();
  m.cycle();
  const float held = m.y;
  eng::Input::pointerMove(2, {10, 200});  // 100 pixels down
  frame();
  m.cycle();
  EXPECT_NEAR(m.y, held + 50.0f, 1e-3f) << "the view follows the finger, 50 points on";
}

// The finger that began the drag keeps it, the very first finger (0) included: a second one
// moving meanwhile does not move the view.
TEST_F(CamerasTest, ASecondFingerDoesNotTakeTheDragOver) {
  auto* go = scene().createObject("Main Camera");
  go->addComponent<eng::Camera>()->orthographicSize = 180.0f;  // 2 pixels a point
  MenuSceneCamPosition m;
  frame();
  m.cycle();
  eng::Input::pointerDown(0, {10, 300});
  frame();
  m.cycle();
  const float held = m.y;
  eng::Input::pointerDown(1, {400, 300});
  frame();
  m.cycle();
  eng::Input::pointerMove(1, {400, 200});
  frame();
  m.cycle();
  EXPECT_FLOAT_EQ(m.y, held);
  eng::Input::pointerMove(0, {10, 260});  // 40 pixels down
  frame();
  m.cycle();
  EXPECT_NEAR(m.y, held + 20.0f, 1e-3f);
}

TEST_F(CamerasTest, AMouseHeldFromBeforeTheTitleDoesNotDragIt) {
  auto* go = scene().createObject("Main Camera");
  auto* cam = go->addComponent<eng::Camera>();
  cam->orthographicSize = 180.0f;  // 2 pixels a point
  eng::Input::setMousePosition({10, 300});
  eng::Input::setMouseButton(0, true);
  frame();  // pressed before the camera point exists
  MenuSceneCamPosition fresh;
  EXPECT_FALSE(fresh.isMouseDown);
  eng::Input::setMousePosition({10, 200});
  frame();
  fresh.cycle();
  EXPECT_NEAR(fresh.y, 3689.0f + 111.6f / 60.0f, 1e-3f) << "scrolls by itself";

  // A drag in progress when the title starts again is dropped too.
  eng::Input::setMouseButton(0, false);
  frame();
  eng::Input::setMouseButton(0, true);
  frame();
  fresh.cycle();
  ASSERT_TRUE(fresh.isMouseDown);
  fresh.reset();
  EXPECT_FALSE(fresh.isMouseDown);
  eng::Input::setMousePosition({10, 100});
  frame();
  fresh.cycle();
  EXPECT_NEAR(fresh.y, 3689.0f + 111.6f / 60.0f, 1e-3f);
}

}  // namespace
