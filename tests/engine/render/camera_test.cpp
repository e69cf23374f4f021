// The camera's mapping between screen pixels (origin bottom left) and world points.
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/platform/System.h"
#include "support/EngineFixture.h"

namespace {

using eng::Camera;
using eng::Vec2;

class CameraTest : public EngineFixture {
 protected:
  // Adds a new object with a camera to the fixture's scene on every call; cameras from earlier
  // calls stay until they are destroyed.
  Camera* camera(Vec2 at, float size) {
    auto* c = scene().createObject("camera")->addComponent<Camera>();
    c->transform().setPosition(at);
    c->orthographicSize = size;
    return c;
  }
};

TEST_F(CameraTest, ScreenAndWorldRoundTrip) {
  struct Case {
    int w, h;
    Vec2 at;
    float size;
  };
  // The second case sits far from the origin, where neighbouring floats are about 0.004 apart. At
  // 2 pixels per point that costs up to a few thousandths of a pixel, which the tolerance of 0.01
  // allows for.
  const Case cases[] = {{1280, 720, {0, 0}, 360}, {2000, 1000, {34200, 37300}, 250}, {720, 1280, {-50, 7}, 500}};
  for (const Case& k : cases) {
    eng::Screen::setSize(k.w, k.h);
    Camera* c = camera(k.at, k.size);
    for (Vec2 p : {Vec2{0, 0}, Vec2{17.5f, 300}, Vec2{static_cast<float>(k.w), static_cast<float>(k.h)}}) {
      Vec2 back = c->worldToScreen(c->screenToWorld(p));
      EXPECT_NEAR(back.x, p.x, 1e-2f);
      EXPECT_NEAR(back.y, p.y, 1e-2f);
    }
    Vec2 centre = c->screenToWorld({k.w / 2.0f, k.h / 2.0f});
    EXPECT_NEAR(centre.x, k.at.x, 1e-2f);
    EXPECT_NEAR(centre.y, k.at.y, 1e-2f);
    // Destruction is completed by running a frame, so the next case starts without this camera.
    eng::destroy(&c->gameObject());
    frame();
  }
}

TEST_F(CameraTest, VisibleRectIsTwiceTheSizeHighAndScreenShaped) {
  eng::Screen::setSize(2000, 1000);
  Camera* c = camera({100, 50}, 250);
  // orthographicSize is half the visible height: 2 * 250 = 500 points high, and 500 * 2000 / 1000
  // = 1000 wide. Centred on (100, 50), the lower left corner is (-400, -200), and 1000 pixels over
  // 500 points make 2 pixels per point.
  eng::Rect r = c->visibleWorldRect();
  EXPECT_FLOAT_EQ(r.width, 1000);
  EXPECT_FLOAT_EQ(r.height, 500);
  EXPECT_FLOAT_EQ(r.x, -400);
  EXPECT_FLOAT_EQ(r.y, -200);
  EXPECT_FLOAT_EQ(c->pixelsPerPoint(), 2);
  // Screen y runs up: the top edge of the screen is the top of the world view.
  EXPECT_FLOAT_EQ(c->screenToWorld({0, 1000}).y, 300);
  c->orthographicSize = 0;  // never divides by zero
  EXPECT_TRUE(std::isfinite(c->screenToWorld({0, 0}).x));
}

TEST_F(CameraTest, MainIsTheFirstEnabledCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* first = camera({0, 0}, 100);
  Camera* second = camera({0, 0}, 100);
  EXPECT_EQ(Camera::main(), first);
  first->setEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  // Enabling a camera again puts it behind those already enabled, so second stays the main one.
  first->setEnabled(true);
  EXPECT_EQ(Camera::main(), second);
  // Deactivating the object takes its camera out of the running just as disabling the component
  // does.
  second->gameObject().setActive(false);
  EXPECT_EQ(Camera::main(), first);
  eng::destroy(&first->gameObject());
  frame();
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
