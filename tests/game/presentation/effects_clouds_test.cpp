// Menu clouds: the first frame fills the view at 7-cell spacing on alternating sides,
// clouds drift at half the camera's speed, keep their place on screen when the camera
// wraps around its loop, and are dropped once 16 cells away.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/Resources.h"
#include "game/GameComponents.h"
#include "game/core/Instance.h"
#include "game/presentation/MenuCloudsController.h"
#include "support/EngineFixture.h"

namespace {

constexpr float kCell = 62.0f;

class CloudsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    eng::registerRenderComponents();
    registerGameComponents();
    eng::Resources::clearCache();
    startWithSeed(5);
  }
  // A fresh controller over a fresh game state, one frame in.
  void startWithSeed(uint32_t seed) {
    Instance::setSeed(seed);
    Instance::resetForTests();
    MenuCloudsController::resetCachesForTests();
    controller_ = scene().createObject("Clouds")->addComponent<MenuCloudsController>();
    frame();
  }
  void stopController() {
    eng::destroy(&controller_->gameObject());
    frame();
  }
  void TearDown() override {
    EngineFixture::TearDown();
    Instance::resetForTests();
  }

  MenuSceneCamPosition& cam() { return Instance::GET().menuCamPosition; }
  std::vector<eng::Vec2> cloudsByHeight() {
    std::vector<eng::Vec2> out;
    for (const auto& c : controller_->clouds)
      if (c && !c->isDestroying()) out.push_back(c->transform().position());
    std::sort(out.begin(), out.end(), [](eng::Vec2 a, eng::Vec2 b) { return a.y < b.y; });
    return out;
  }

  MenuCloudsController* controller_ = nullptr;
};

TEST_F(CloudsTest, InstanceIsTheLiveController) {
  EXPECT_EQ(MenuCloudsController::instance, controller_);
  eng::SceneManager::loadEmpty("next");
  EXPECT_EQ(MenuCloudsController::instance, nullptr);
}

TEST_F(CloudsTest, FirstFrameFillsTheViewOnAlternatingSides) {
  controller_->cycle();
  const std::vector<eng::Vec2> clouds = cloudsByHeight();
  ASSERT_EQ(clouds.size(), 3u);
  for (size_t i = 1; i < clouds.size(); ++i) {
    EXPECT_NEAR(clouds[i].y - clouds[i - 1].y, 7.0f * kCell, 1e-3f);
    EXPECT_NE(clouds[i].x < cam().x, clouds[i - 1].x < cam().x) << "neighbours on opposite sides";
    EXPECT_LE(std::fabs(clouds[i].x - cam().x), 6.0f * kCell);
  }
  EXPECT_GT(clouds.front().y, cam().y - 13.0f * kCell);
  EXPECT_LT(clouds.back().y, cam().y + 13.0f * kCell);
  controller_->cycle();  // full: nothing more
  EXPECT_EQ(cloudsByHeight().size(), 3u);
}

TEST_F(CloudsTest, DriftWrapAndDrop) {
  controller_->cycle();
  const std::vector<eng::Vec2> before = cloudsByHeight();
  cam().y += 10.0f;
  controller_->cycle();
  std::vector<eng::Vec2> after = cloudsByHeight();
  ASSERT_GE(after.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) EXPECT_NEAR(after[i].y, before[i].y + 5.0f, 1e-3f);

  // The camera wraps from the top of its loop to the bottom: the clouds come along.
  const std::vector<eng::Vec2> onScreen = cloudsByHeight();
  const float oldY = cam().y;
  cam().y = oldY - 2.0f * 3100.0f;
  controller_->cycle();
  const std::vector<eng::Vec2> wrapped = cloudsByHeight();
  ASSERT_EQ(wrapped.size(), onScreen.size());
  for (size_t i = 0; i < onScreen.size(); ++i) EXPECT_NEAR(wrapped[i].y - cam().y, onScreen[i].y - oldY, 1e-2f);

  // A big step up leaves the lowest cloud 17 cells below: dropped, and the top refilled.
  cam().y += 20.0f * kCell;
  controller_->cycle();
  frame();
  for (const eng::Vec2& c : cloudsByHeight()) EXPECT_LE(std::fabs(c.y - cam().y), 16.0f * kCell);
  EXPECT_GT(cloudsByHeight().back().y, cam().y + 6.0f * kCell - 1e-3f);
  EXPECT_EQ(scene().roots().size(), 1u + controller_->clouds.size());
}

}  // namespace

// The very first cloud sits 3 cells to one side of the camera, level with it or a cell lower;
// over a handful of seeds both sides and both heights come up.
TEST_F(CloudsTest, TheFirstCloudIsThreeCellsAside) {
  bool left = false, right = false, level = false, lower = false;
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    startWithSeed(seed);
    controller_->cycle();
    ASSERT_FALSE(controller_->clouds.empty());
    const eng::Vec2 first = controller_->clouds.front()->transform().position();
    const float dx = first.x - cam().x, dy = first.y - cam().y;
    EXPECT_NEAR(std::fabs(dx), 186.0f, 1e-3f) << "seed " << seed;
    EXPECT_TRUE(std::fabs(dy) < 1e-3f || std::fabs(dy + 62.0f) < 1e-3f) << "seed " << seed << " dy " << dy;
    (dx < 0 ? left : right) = true;
    (std::fabs(dy) < 1e-3f ? level : lower) = true;
    stopController();
  }
  EXPECT_TRUE(left && right && level && lower);
}

// Later clouds land on whole cells: 1 to 6 cells left of the camera after a cloud on the right,
// 0 to 5 cells right after one on the left; over many seeds every one of those places comes up.
TEST_F(CloudsTest, LaterCloudsLandSixCellsLeftToFiveRight) {
  std::set<int> offsets;
  for (uint32_t seed = 1; seed <= 80; ++seed) {
    startWithSeed(seed);
    controller_->cycle();
    for (size_t i = 1; i < controller_->clouds.size(); ++i) {
      const float cells = (controller_->clouds[i]->transform().position().x - cam().x) / kCell;
      ASSERT_NEAR(cells, std::round(cells), 1e-3f) << "seed " << seed;
      offsets.insert(static_cast<int>(std::round(cells)));
    }
    stopController();
  }
  EXPECT_EQ(offsets, (std::set<int>{-6, -5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5}));
}
