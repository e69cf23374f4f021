// Draws the configuration screen, and a chooser and a buy dialog over it, on a landscape
// and a phone-like portrait screen, and checks that they fit and can be read. The frames
// are kept in /tmp/gt_config_*.png for a look.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/ui/config/config_fixture.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/weapons/WeaponId.h"

namespace {

struct ScreenSize {
  int width;
  int height;
};

class ConfigLookTest : public ConfigFixture, public ::testing::WithParamInterface<ScreenSize> {
 protected:
  void SetUp() override {
    ConfigFixture::SetUp();
    eng::Screen::setSize(GetParam().width, GetParam().height);
    backend_ = eng::HeadlessBackend::create({.headless = true, .width = GetParam().width, .height = GetParam().height});
    ASSERT_TRUE(backend_);
    auto* camera = scene().createObject("camera")->addComponent<eng::Camera>();
    camera->orthographicSize = 300.0f;
    camera->backgroundColor = {0.35f, 0.45f, 0.3f, 1.0f};
  }
  void TearDown() override {
    ConfigFixture::TearDown();
    backend_.reset();
  }

  void shoot(const std::string& what) {
    frames(2);
    backend_->render();
    ASSERT_TRUE(backend_->saveScreenshot("/tmp/gt_config_" + what + "_" + std::to_string(GetParam().width) + "x" +
                                         std::to_string(GetParam().height) + ".png"));
  }
  // The element lies on the screen with a margin, and every label in it inside its
  // canvas is at least this large on the screen.
  void expectFits(const eng::GameObject& root, float minFont) {
    const float scale = root.getComponent<eng::ui::Canvas>()->scaleFactor();
    const eng::Rect panel = root.findChild("panel")->getComponent<eng::ui::RectTransform>()->screenRect();
    EXPECT_GE(panel.x, 8.0f);
    EXPECT_LE(panel.xMax(), static_cast<float>(GetParam().width) - 8.0f);
    EXPECT_GE(panel.y, 8.0f);
    EXPECT_LE(panel.yMax(), static_cast<float>(GetParam().height) - 8.0f);
    std::vector<eng::ui::Text*> texts;
    root.getComponentsInChildren(texts);
    for (const eng::ui::Text* t : texts) EXPECT_GE(t->fontSize * scale, minFont) << t->gameObject().name;
  }

  std::unique_ptr<eng::HeadlessBackend> backend_;
};

TEST_P(ConfigLookTest, ScreenChooserAndBuyDialogFitAndRead) {
  player().config.slot1 = WeaponId::DRONE_40;
  player().purchasedWeapon = {1, WeaponId::DRONE_40, WeaponId::GUN_20};
  ConfigDialogClicksListener* main = ConfigDialogClicksListener::show();
  ASSERT_NE(main, nullptr);
  shoot("main");
  expectFits(main->gameObject(), 13.0f);

  main->onSlot2Click();
  shoot("slots");
  ConfigSlotsClicksListener* slots = only<ConfigSlotsClicksListener>();
  ASSERT_NE(slots, nullptr);
  expectFits(slots->gameObject(), 12.0f);

  slots->panelObj(WeaponId::DRONE_LASER)->getComponent<eng::ui::Button>()->click();
  shoot("buy");
  BuyDialogController* buy = only<BuyDialogController>();
  ASSERT_NE(buy, nullptr);
  expectFits(buy->gameObject(), 16.0f);
}

INSTANTIATE_TEST_SUITE_P(Screens, ConfigLookTest, ::testing::Values(ScreenSize{1280, 720}, ScreenSize{720, 1280}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
