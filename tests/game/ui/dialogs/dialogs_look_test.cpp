// Draws an open message dialog over the world with floating texts and the prompt button,
// on a landscape and a phone-like portrait screen, and checks that a player can read and
// use it: the panel fits, the text is large enough, the OK button shows as a button and
// the world behind is dimmed. The frames are kept in /tmp/gt_dialogs_*.png for a look.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/ui/dialogs/dialogs_fixture.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/Camera.h"
#include "engine/resources/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/ui/dialogs/ActiveCommunications.h"
#include "game/ui/dialogs/Bubble.h"
#include "game/ui/dialogs/Bubble2.h"
#include "game/ui/dialogs/InfoDialogController2.h"
#include "game/ui/texts/Texts.h"

namespace {

// Stands in as the OK action, which this file never triggers.
void nothing() {}

struct ScreenSize {
  int width;
  int height;
};

// Runs each test once for each screen size in the suite at the end. The camera clears to kWorld,
// so the pixel checks know which colour an undimmed, uncovered spot would have.
class DialogsLookTest : public DialogsFixture, public ::testing::WithParamInterface<ScreenSize> {
 protected:
  void SetUp() override {
    DialogsFixture::SetUp();
    eng::registerPhysicsComponents();
    // Created after the base SetUp, which sets the screen to 1280 x 720; the other way round, that
    // size would be the last one set, even in the portrait run.
    backend_ = eng::HeadlessBackend::create({.headless = true, .width = GetParam().width, .height = GetParam().height});
    ASSERT_TRUE(backend_);
    auto* camera = scene().createObject("camera")->addComponent<eng::Camera>();
    camera->orthographicSize = 300.0f;
    camera->backgroundColor = kWorld;
  }
  void TearDown() override {
    DialogsFixture::TearDown();
    // The backend is released after the base TearDown, so it still exists while the fixture below
    // is taken apart.
    backend_.reset();
  }

  static constexpr eng::Color kWorld{0.35f, 0.45f, 0.3f, 1.0f};
  std::unique_ptr<eng::HeadlessBackend> backend_;
};

TEST_P(DialogsLookTest, OpenDialogIsReadableAndUsable) {
  const ScreenSize screen = GetParam();
  eng::instantiate("prefabs/tank-01", scene(), {-60.0f, -215.0f}, 90.0f);
  eng::instantiate("prefabs/Canvas Central Dialog", scene());
  // Offering a prompt brings up the central button, so the picture shows the dialog over it as it
  // would appear in play.
  Instance::GET().activeCommunications.addPossible(ActiveCommunications::LVL_BORDER_1, {0.0f, 0.0f});
  Bubble2::create(-90.0f, -170.0f, {1.0f, 0.1f, 0.0f, 1.0f}, "35", 1.0f);
  Bubble::create(70.0f, -200.0f, {0.2f, 1.0f, 0.3f, 1.0f}, "+20");
  InfoDialogController2* dialog =
      InfoDialogController2::showDialog(Texts::lvlBorderInfo1, ActiveCommunications::COMMON_INFO, nothing, true, true);
  ASSERT_NE(dialog, nullptr);
  frames(10);
  backend_->render();
  const std::string path =
      "/tmp/gt_dialogs_" + std::to_string(screen.width) + "x" + std::to_string(screen.height) + ".png";
  ASSERT_TRUE(backend_->saveScreenshot(path));
  auto image = backend_->capture();
  ASSERT_TRUE(image);

  const eng::GameObject& root = dialog->gameObject();
  // Font sizes are in canvas units, and this factor turns them into pixels. Without it the limit
  // of 20 would say nothing about how large the text really looks on the portrait screen.
  const float scale = root.getComponent<eng::ui::Canvas>()->scaleFactor();
  const eng::Rect panel = root.findChild("panel")->getComponent<eng::ui::RectTransform>()->screenRect();
  // The panel must keep at least 16 pixels of space to all four edges of the screen.
  EXPECT_GE(panel.x, 16.0f);
  EXPECT_LE(panel.xMax(), static_cast<float>(screen.width) - 16.0f);
  EXPECT_GE(panel.y, 16.0f);
  EXPECT_LE(panel.yMax(), static_cast<float>(screen.height) - 16.0f);
  EXPECT_GE(root.findChild("panel/text")->getComponent<eng::ui::Text>()->fontSize * scale, 20.0f);

  const eng::Vec2 ok = centreOf(root, "panel/buttons/ok");
  // Sampled 60 pixels left of the button's centre, since the centre itself may fall on the label's
  // letters. Green has to exceed red by more than 40.
  const eng::Color32 okPixel = image->getPixel32(static_cast<int>(ok.x) - 60, static_cast<int>(ok.y));
  EXPECT_GT(okPixel.g, okPixel.r + 40) << "OK button";
  const eng::Color32 corner = image->getPixel32(4, 4);
  // The world's green is 0.45 * 255, cut to 114, so the corner must be darker than 74. A dialog
  // without its dimming background would leave 114 there and fail.
  EXPECT_LT(corner.g, static_cast<int>(kWorld.g * 255.0f) - 40) << "dimmed world";
}

TEST_P(DialogsLookTest, PromptButtonStandsOutFromTheWorld) {
  const ScreenSize screen = GetParam();
  eng::GameObject* hud = eng::instantiate("prefabs/Canvas Central Dialog", scene());
  ASSERT_NE(hud, nullptr);
  Instance::GET().activeCommunications.addPossible(ActiveCommunications::STATION, {0.0f, 0.0f});
  frames(2);
  backend_->render();
  ASSERT_TRUE(backend_->saveScreenshot("/tmp/gt_dialogs_prompt_" + std::to_string(screen.width) + "x" +
                                       std::to_string(screen.height) + ".png"));
  auto image = backend_->capture();
  ASSERT_TRUE(image);
  const eng::Rect button =
      hud->findChild("central-dialog/dialog-btn")->getComponent<eng::ui::RectTransform>()->screenRect();
  EXPECT_GE(button.width, 48.0f) << "big enough for a thumb";
  // A point 4 pixels inside the button's corner, away from the icon. The plain world has red only
  // about 13 above blue, so a missing button cannot pass the limit of 80.
  const eng::Color32 edge = image->getPixel32(static_cast<int>(button.x) + 4, static_cast<int>(button.y) + 4);
  EXPECT_GT(edge.r, edge.b + 80) << "amber button";
  const eng::Vec2 icon = centreOf(*hud, "central-dialog/dialog-icon");
  // Taken off the icon's centre to hit the bubble's fill and not what is drawn on it. Blue above
  // 200 rules out both the amber button and the world, whose blue is about 76.
  const eng::Color32 bubble = image->getPixel32(static_cast<int>(icon.x) - 26, static_cast<int>(icon.y) + 16);
  EXPECT_GT(bubble.b, 200) << "white speech bubble";
}

INSTANTIATE_TEST_SUITE_P(Screens, DialogsLookTest, ::testing::Values(ScreenSize{1280, 720}, ScreenSize{720, 1280}),
                         [](const auto& info) {
                           // The size becomes the test's name suffix, such as 1280x720. GoogleTest
                           // accepts letters, digits and underscores there, so the separator is an
                           // "x".
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
